/*
 * Writes a tiny two-glyph font to disk, then checks parsing, glyph placement, kerning, line
 * alignment, the fallback font and the handling of bad lines. MakeFont produces the page picture
 * and the text description, Load reads them back, and the tests sample single pixels of the
 * rendered bitmap through Pixel. The expected numbers follow from the description: A advances 10,
 * B advances 7, the pair is kerned by -2, and a line is 14 high.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/BitmapFont.h"
#include "platform/Image.h"
#include "tests/support/base/TestFiles.h"

namespace {

using platform::BitmapFont;
using platform::TextAlign;
using platform::TextBitmap;

// A page of 32 x 16: 'A' is an opaque white 8 x 10 block at (0, 0), 'B' a half-transparent
// red 6 x 10 block at (10, 0).
std::string MakeFont(const std::string& dir, const std::string& extra = "") {
    // Four zero bytes a pixel: everything outside the two blocks is transparent.
    std::vector<std::uint8_t> px(32 * 16 * 4, 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &px[(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
        for (int x = 10; x < 16; ++x) {
            std::uint8_t* p = &px[(y * 32 + x) * 4];
            p[0] = 255;
            p[3] = 128;
        }
    }
    // EXPECT is used because a failing ASSERT returns without a value, which a function returning
    // a string cannot do.
    EXPECT_TRUE(platform::Image::WritePNG(dir + "/page0.png", 32, 16, px.data(), false));
    std::string fnt = dir + "/test.fnt";
    // The temporary stream closes the file at the end of this statement, so the font can be loaded
    // at once. The extra text comes last, after the valid lines.
    std::ofstream(fnt) << "info face=\"Test\" size=12 bold=0\n"
                          "common lineHeight=14 base=11 scaleW=32 scaleH=16 pages=1 packed=0\n"
                          "page id=0 file=\"page0.png\"\n"
                          "chars count=2\n"
                          "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
                          "char id=66   x=10 y=0 width=6 height=10 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15\n"
                          "kerning first=65 second=66 amount=-2\n"
                       << extra;
    return fnt;
}

// Rows run from the top, four bytes a pixel. Nothing checks the bounds, so x and y must lie inside
// the bitmap.
const std::uint8_t* Pixel(const TextBitmap& b, int x, int y) {
    return &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
}

TEST(BitmapFont, ParsesAndRendersGlyphsWithKerning) {
    std::string dir = FreshTestDir("bmfont");
    BitmapFont font;
    ASSERT_TRUE(font.Load(MakeFont(dir)));
    EXPECT_EQ(font.LineHeight(), 14);
    EXPECT_EQ(font.Base(), 11);
    ASSERT_NE(font.Find('A'), nullptr);
    EXPECT_EQ(font.Find('B')->xAdvance, 7);
    EXPECT_EQ(font.Kerning('A', 'B'), -2);

    TextBitmap b;
    ASSERT_TRUE(font.Render("AB", TextAlign::Left, b));
    EXPECT_EQ(b.width, 10 - 2 + 7);
    EXPECT_EQ(b.height, 14);
    // A is 8 x 10 at offset (1, 2), so it fills columns 1 to 8 and rows 2 to 11.
    EXPECT_EQ(Pixel(b, 0, 5)[3], 0);    // A's x offset
    EXPECT_EQ(Pixel(b, 1, 2)[3], 255);  // A's block from (1, 2)
    EXPECT_EQ(Pixel(b, 1, 1)[3], 0);
    // Kerning lets B start on A's last column, 8. Column 11 lies inside B alone, so the sample is
    // not blended with A.
    const std::uint8_t* red = Pixel(b, 8 + 3, 6);  // B starts at 10 - 2
    EXPECT_EQ(red[3], 128);
    EXPECT_EQ(red[0], 128);  // premultiplied
    EXPECT_EQ(red[1], 0);
    int w = 0, h = 0;
    font.Measure("AB\nA", w, h);
    // The widest line counts: 15 for AB against 10 for A. Two lines of 14 give 28.
    EXPECT_EQ(w, 15);
    EXPECT_EQ(h, 28);
}

TEST(BitmapFont, LinesAlignAndMissingGlyphsComeFromTheFallbackFont) {
    std::string dir = FreshTestDir("bmfont-lines");
    BitmapFont font;
    ASSERT_TRUE(font.Load(MakeFont(dir)));
    TextBitmap b;
    ASSERT_TRUE(font.Render("AAA\nA", TextAlign::Right, b));
    EXPECT_EQ(b.width, 30);
    // The short line is 10 wide in a bitmap of 30, so it starts at 20 and A's block at 21. Aligned
    // left, it would light column 1 instead.
    EXPECT_EQ(Pixel(b, 21, 14 + 5)[3], 255);  // the short line ends at the right
    EXPECT_EQ(Pixel(b, 1, 14 + 5)[3], 0);

    TextBitmap cjk;
    ASSERT_TRUE(font.Render("A\xE4\xBD\xA0\xE5\xA5\xBD", TextAlign::Left, cjk));  // A你好
    EXPECT_GT(cjk.width, 10 + 10);
    // A's own pixels end at column 8, so whatever is lit from column 12 on was drawn for the two
    // characters this font lacks.
    int lit = 0;
    for (int y = 0; y < cjk.height; ++y)
        for (int x = 12; x < cjk.width; ++x) lit += Pixel(cjk, x, y)[3] > 100;
    EXPECT_GT(lit, 20);
}

TEST(BitmapFont, RefusesWhatIsNotAFontAndGlyphsOutsideThePage) {
    std::string dir = FreshTestDir("bmfont-bad");
    BitmapFont font;
    EXPECT_FALSE(font.Load(dir + "/missing.fnt"));
    EXPECT_FALSE(font.Parse("hello world\nchar id=65\n", dir));
    EXPECT_FALSE(font.Parse("common lineHeight=0\n", dir));
    // Bad lines are dropped or limited while the font still loads. C would span columns 30 to 37
    // on a page 32 wide, D names page 3 where only page 0 exists, and the huge line height is held
    // to 4096.
    ASSERT_TRUE(font.Load(MakeFont(dir,
                                   "char id=67 x=30 y=0 width=8 height=10 xadvance=9 page=0\n"
                                   "char id=68 x=0 y=0 width=4 height=4 xadvance=5 page=3\n"
                                   "char id=-4 x=0 y=0\n"
                                   "page id=1 file=\"../../secret.png\"\n"
                                   "common lineHeight=99999999999 base=x\n")));
    EXPECT_EQ(font.Find('C'), nullptr);  // past the page's right edge
    EXPECT_EQ(font.Find('D'), nullptr);  // no such page
    EXPECT_EQ(font.LineHeight(), 4096);
    EXPECT_EQ(font.PageCount(), 1);
    TextBitmap b;
    EXPECT_TRUE(font.Render("ACD", TextAlign::Center, b));
    EXPECT_GT(b.width, 0);
    EXPECT_EQ(BitmapFont::Get(dir + "/missing.fnt"), nullptr);
}

}  // namespace
