/*
 * Converts between colour indices and pixels of the palette picture, both ways with the cell size
 * that the constructor derives from the picture's width; GetColor reads the pixel at a cell's
 * centre.
 */
#include "game/TheColorPallet.h"

#include <algorithm>

#include "shell/GameImage.h"
#include "shell/GameLoader.h"

TheColorPallet* COLOR_PALETTE = nullptr;

namespace {
const char* const PALETTE_PATH = "GameData/Graphic/game_images/col_palette.png";
}  // namespace

TheColorPallet::TheColorPallet() : TheColorPallet(PALETTE_PATH) {}

TheColorPallet::TheColorPallet(const std::string& path) : image(new GameImage(path, "", true)) {
    if (!image->IsLoaded()) GameLoader::ReportLoadFailure(path, image->LoadError());
    // At least 1 because GetColorIndex divides by it.
    cellSize = std::max(1, image->pixelWidth / COLUMNS);
}

TheColorPallet::~TheColorPallet() { delete image; }

GameColor TheColorPallet::GetColor(int i) const {
    int x = 0;
    int y = 0;
    GetPixelLocation(i, x, y);
    return image->GetPixel(x, y);
}

void TheColorPallet::GetPixelLocation(int i, int& x, int& y) const {
    i = std::clamp(i, 0, CELL_COUNT - 1);
    // With cells of 20 pixels, index 27 is column 2 in row 1, so its centre is pixel (50, 30).
    x = (i % columns) * cellSize + cellSize / 2;
    y = (i / columns) * cellSize + cellSize / 2;
}

int TheColorPallet::GetColorIndex(int x, int y) const {
    const int column = std::clamp(x / cellSize, 0, columns - 1);
    const int row = std::clamp(y / cellSize, 0, rows - 1);
    return column + columns * row;
}
