#pragma once
#include <string>

#include "shell/GameColor.h"

class GameImage;

// The colour palette: fighters' colours are stored everywhere (the settings, custom bots,
// network players) as an index into one picture of 25 columns x 14 rows of square flat
// colour cells. Index i is the cell in column i mod 25 and row i div 25, counted from the
// top-left corner row by row. The cell side is the picture's width / 25 (at least one
// pixel, so a missing or too narrow picture still answers: black, the colour of a picture
// without pixels). Indices outside 0 .. 349 are taken as the nearest one, and pixels outside
// the grid as the nearest cell.
//
// Ownership: owns its picture (not registered with the image manager). The main screen
// creates the one instance, COLOR_PALETTE, which lives until the process ends. Main thread
// only.
class TheColorPallet {
public:
    static constexpr int ROWS = 14;
    static constexpr int COLUMNS = 25;
    static constexpr int CELL_COUNT = ROWS * COLUMNS;

    // "GameData/Graphic/game_images/col_palette.png" with its pixels kept.
    TheColorPallet();
    // The picture at that path (packaged or absolute).
    explicit TheColorPallet(const std::string& path);
    ~TheColorPallet();
    TheColorPallet(const TheColorPallet&) = delete;
    TheColorPallet& operator=(const TheColorPallet&) = delete;

    // The colour at the centre of cell i.
    GameColor GetColor(int i) const;
    // The centre pixel of cell i, from the picture's top-left corner.
    void GetPixelLocation(int i, int& x, int& y) const;
    // The cell under the pixel; a pixel outside the grid gives the nearest cell (right of
    // the grid: the last column of its row; below it: the last row; beyond both: 349).
    int GetColorIndex(int x, int y) const;

    GameImage* image;  // owned
    int rows = ROWS;
    int columns = COLUMNS;
    int cellSize = 1;  // pixels
};

// The game's palette; null until the main screen is built, then kept for the process.
extern TheColorPallet* COLOR_PALETTE;
