#include <string>

#include <gtest/gtest.h>

#include "game/TheColorPallet.h"
#include "platform/FileUtils.h"
#include "shell/GameImage.h"
#include "tests/support/base/TestFiles.h"

namespace {

// The game's own palette picture from the built GameData tree.
class BuiltPalette : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = platform::FileUtils::AssetRoot();
        platform::FileUtils::SetAssetRoot(BuiltAssetRoot());
    }
    void TearDown() override { platform::FileUtils::SetAssetRoot(oldRoot); }
    std::string oldRoot;
};

float Brightness(const GameColor& c) { return (c.r + c.g + c.b) / 3; }

TEST_F(BuiltPalette, EveryCellCentreMapsBackToItsIndex) {
    TheColorPallet palette;
    ASSERT_EQ(palette.cellSize, 24);
    for (int i = 0; i < TheColorPallet::CELL_COUNT; ++i) {
        int x = -1;
        int y = -1;
        palette.GetPixelLocation(i, x, y);
        ASSERT_EQ(palette.GetColorIndex(x, y), i) << "cell " << i << " at " << x << ", " << y;
        // the centre pixel is the cell's flat colour, not the ink between cells
        const GameColor c = palette.GetColor(i);
        EXPECT_EQ(c.a, 1.0f) << i;
        EXPECT_EQ(palette.image->GetPixel(x - 5, y + 5).r, c.r) << i;
    }
}

TEST_F(BuiltPalette, TheFirstRunIndicesAreALightBodyAndDarkEyes) {
    TheColorPallet palette;
    EXPECT_GT(Brightness(palette.GetColor(0)), 0.97f);  // the top-left cell: white
    EXPECT_GT(Brightness(palette.GetColor(8)), 0.45f);  // body and face
    EXPECT_LT(Brightness(palette.GetColor(8)), 0.8f);
    EXPECT_LT(Brightness(palette.GetColor(24)), 0.1f);  // eyes
    // the second row starts the colours: red, not grey
    const GameColor red = palette.GetColor(25 + 25 * 6);
    EXPECT_GT(red.r, red.g + 0.3f);
}

struct PixelCase {
    const char* name;
    int x, y;
    int index;
};

class PixelsOutsideTheGrid : public BuiltPalette, public ::testing::WithParamInterface<PixelCase> {};

// Outside the grid a pixel takes the nearest cell: the last cell (349) only beyond both the
// right and the bottom edge.
TEST_P(PixelsOutsideTheGrid, TakeTheNearestCell) {
    TheColorPallet palette;
    EXPECT_EQ(palette.GetColorIndex(GetParam().x, GetParam().y), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Palette, PixelsOutsideTheGrid,
                         ::testing::Values(PixelCase{"above_left", -30, -30, 0},
                                           PixelCase{"right_of_row_0", 640, 5, 24},
                                           PixelCase{"right_of_row_3", 601, 3 * 24 + 1, 3 * 25 + 24},
                                           PixelCase{"below_column_2", 50, 400, 13 * 25 + 2},
                                           PixelCase{"last_pixel", 599, 335, 349},
                                           PixelCase{"beyond_both", 100000, 100000, 349}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(BuiltPalette, IndicesOutsideThePaletteTakeTheNearestCell) {
    TheColorPallet palette;
    int x = 0, y = 0, x0 = 0, y0 = 0;
    palette.GetPixelLocation(-7, x, y);
    palette.GetPixelLocation(0, x0, y0);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    palette.GetPixelLocation(100000, x, y);
    EXPECT_EQ(palette.GetColorIndex(x, y), 349);
}

// A missing picture (reported) or one narrower than 25 pixels still answers: cells of one
// pixel, colours that are colours, no division by zero.
TEST(PaletteWithoutItsPicture, AnswersWithCellsOfOnePixel) {
    const std::string dir = FreshTestDir("palette-narrow");
    const std::string narrow = WriteTestPng(dir + "/narrow.png", 10, 3, [](int x, int) {
        return Px{static_cast<std::uint8_t>(x * 20), 0, 0, 255};
    });
    for (const std::string& path : {dir + "/missing.png", narrow}) {
        TheColorPallet palette(path);
        EXPECT_EQ(palette.cellSize, 1) << path;
        for (int i : {0, 8, 24, 25, 349, -1, 400}) {
            const GameColor c = palette.GetColor(i);
            EXPECT_EQ(c.a, 1.0f) << path << " " << i;
            EXPECT_GE(c.r, 0.0f);
            EXPECT_LE(c.r, 1.0f);
        }
        EXPECT_EQ(palette.GetColorIndex(1000, 1000), 349);
        int x = 0, y = 0;
        palette.GetPixelLocation(349, x, y);
        EXPECT_EQ(palette.GetColorIndex(x, y), 349);
    }
    // the narrow picture's colours are its own, clamped into it
    TheColorPallet palette(narrow);
    EXPECT_NEAR(palette.GetColor(9).r, 180.0f / 255, 1e-4f);
    EXPECT_NEAR(palette.GetColor(24).r, 180.0f / 255, 1e-4f);
}

}  // namespace
