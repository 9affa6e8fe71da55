/*
 * Checks the text rasterizer by turning strings into RGBA bitmaps and comparing sizes, ink and
 * colours, mostly against a second bitmap of related text instead of stored pictures. The Render
 * helper checks that the call succeeded and that the buffer fits its size; Count and InkColumns
 * then reduce the pixels to a few numbers. The last test covers the UTF-8 decoder and encoder on
 * their own. The fonts are read from fixed system paths, so the results depend on those being
 * installed.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TextRasterizer.h"

namespace {

using platform::TextAlign;
using platform::TextBitmap;
using platform::TextRasterizer;
using platform::TextStyle;

const std::string SKETCH = "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf";
const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string DROID = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

TextStyle Style(const std::string& font, int size = 40) {
    TextStyle s;
    s.fontPath = font;
    s.size = size;
    return s;
}

TextBitmap Render(const std::string& text, const TextStyle& s) {
    TextBitmap b;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. A
    // failure is reported and the test goes on with whatever b holds.
    EXPECT_TRUE(TextRasterizer::Render(text, s, b));
    EXPECT_EQ(b.rgba.size(), static_cast<std::size_t>(b.width) * b.height * 4);
    return b;
}

// Columns [first, last] that hold any ink, -1 when none.
std::pair<int, int> InkColumns(const TextBitmap& b, int row0 = 0, int row1 = -1) {
    // The default of -1 stands for the bottom row, which is not known until the bitmap is given.
    if (row1 < 0) row1 = b.height - 1;
    int first = -1, last = -1;
    for (int x = 0; x < b.width; ++x)
        for (int y = row0; y <= row1; ++y)
            if (b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4 + 3] > 0) {
                if (first < 0) first = x;
                last = x;
                // One inked pixel is enough for a column, so the rest of it is not scanned.
                break;
            }
    return {first, last};
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
int Count(const TextBitmap& b, bool (*pred)(const std::uint8_t*)) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < b.rgba.size(); i += 4) n += pred(&b.rgba[i]);
    return n;
}

TEST(TextRasterizer, RendersWhitePremultipliedGlyphsAndMeasuresAlike) {
    TextBitmap b = Render("Tamvik 123", Style(SKETCH));
    EXPECT_GT(b.width, 100);
    EXPECT_GT(b.height, 30);
    int w = 0, h = 0;
    ASSERT_TRUE(TextRasterizer::Measure("Tamvik 123", Style(SKETCH), w, h));
    EXPECT_EQ(w, b.width);
    EXPECT_EQ(h, b.height);
    EXPECT_GT(Count(b, [](const std::uint8_t* p) { return p[3] > 128; }), 500);
    // White text, premultiplied: every channel equals the alpha.
    EXPECT_EQ(Count(b, [](const std::uint8_t* p) { return !(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]); }), 0);
}

TEST(TextRasterizer, ChineseTextFallsBackGlyphByGlyph) {
    // Four characters of three bytes each.
    const std::string chinese = "\xE5\x8D\x81\xE5\x88\x86\xE6\x84\x9F\xE8\xB0\xA2";  // 十分感谢
    TextBitmap b = Render(chinese, Style(SKETCH));
    TextBitmap direct = Render(chinese, Style(DROID));
    EXPECT_GT(b.width, 100);
    // The sketch font's result must be as wide as text set directly in the fallback font, which
    // shows the glyphs came from there and are not placeholder boxes. The ink count below allows a
    // tenth less.
    EXPECT_NEAR(b.width, direct.width, 2);
    EXPECT_GT(Count(b, [](const std::uint8_t* p) { return p[3] > 128; }),
              Count(direct, [](const std::uint8_t* p) { return p[3] > 128; }) * 9 / 10);
    // Mixed: the Latin part stays in the font's own glyphs, the rest comes from the fallback.
    TextBitmap mixed = Render("Go " + chinese, Style(SKETCH));
    int latin = 0, h = 0;
    TextRasterizer::Measure("Go ", Style(SKETCH), latin, h);
    // The mixed width is the sum of the two parts measured alone, with 3 pixels of slack. A switch
    // of the whole string to the fallback font would change the Latin part.
    EXPECT_NEAR(mixed.width, latin + direct.width, 3);
}

TEST(TextRasterizer, AMissingFontFallsBackToTheDefaultFont) {
    EXPECT_FALSE(TextRasterizer::FontOpens("GameData/Font/NoSuchFont.ttf"));
    TextBitmap missing = Render("Hello", Style("GameData/Font/NoSuchFont.ttf"));
    TextBitmap broken = Render("Hello", Style("/etc/hostname"));  // not a font at all
    TextBitmap dejavu = Render("Hello", Style(DEJAVU));
    EXPECT_GT(missing.width, 0);
    EXPECT_EQ(missing.width, dejavu.width);
    // Equal widths could be chance; equal bytes show that the default font is this one.
    EXPECT_EQ(missing.rgba, dejavu.rgba);
    EXPECT_EQ(broken.rgba, dejavu.rgba);
}

TEST(TextRasterizer, OutlineAddsABlackBorderAndBoldWidens) {
    TextStyle plain = Style(DEJAVU);
    TextStyle outlined = plain;
    outlined.outline = true;
    TextStyle bold = plain;
    bold.bold = true;
    TextBitmap p = Render("Win", plain), o = Render("Win", outlined), b = Render("Win", bold);
    // The border takes 2 pixels on each side, so both width and height grow by 4.
    EXPECT_EQ(o.width, p.width + 4);
    EXPECT_EQ(o.height, p.height + 4);
    // Opaque with no red. Plain white text cannot match, since its premultiplied red equals its
    // alpha.
    auto black = [](const std::uint8_t* px) { return px[3] == 255 && px[0] == 0; };
    EXPECT_EQ(Count(p, black), 0);
    EXPECT_GT(Count(o, black), 100);
    EXPECT_GT(Count(o, [](const std::uint8_t* px) { return px[0] == 255; }), 50);  // white inside
    EXPECT_GT(b.width, p.width);
}

TEST(TextRasterizer, LinesStackAndAlign) {
    TextStyle s = Style(DEJAVU, 30);
    TextBitmap one = Render("Wide line", s);
    struct Case {
        TextAlign align;
        int expectFirst;  // where the short line's ink starts: 0 left, 1 centre, 2 right
    } cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, 1}, {TextAlign::Right, 2}};
    for (const Case& c : cases) {
        s.align = c.align;
        TextBitmap two = Render("Wide line\ni", s);
        EXPECT_EQ(two.width, one.width);
        EXPECT_GE(two.height, 2 * one.height - 2);
        // Starts a little below the middle so that only the second line, the lone "i", is
        // measured.
        auto ink = InkColumns(two, two.height / 2 + 2, two.height - 1);
        ASSERT_GE(ink.first, 0);
        int third = two.width / 3;
        // Tells which third of the width the ink starts in. At a width of 150 a third is 50, so a
        // start at 3 gives 0, at 72 gives 1 and at 140 gives 2.
        EXPECT_EQ(ink.first / third, c.expectFirst) << ink.first << " of " << two.width;
    }
}

TEST(TextRasterizer, OddInputStaysSafe) {
    TextBitmap b;
    // Empty text counts as success and gives a bitmap of no size, not a failure.
    ASSERT_TRUE(TextRasterizer::Render("", Style(DEJAVU), b));
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, 0);
    // Mixes a byte that is never valid, a lead byte without its continuation, an encoded surrogate
    // and control characters; the rest must still render.
    TextBitmap bad = Render(std::string("a\xFF\xC3\x28\xED\xA0\x80z\r\t\n\n", 12), Style(DEJAVU));
    EXPECT_GT(bad.width, 0);
    // Both the length and the font size are far too large, so each side has to be held to the
    // limit.
    TextBitmap huge = Render(std::string(3000, 'W'), Style(DEJAVU, 100000));
    EXPECT_LE(huge.width, TextRasterizer::kMaxSide);
    EXPECT_LE(huge.height, TextRasterizer::kMaxSide);
    // A negative size is still rendered at some usable height.
    TextBitmap tiny = Render("x", Style(DEJAVU, -5));
    EXPECT_GT(tiny.height, 0);
}

TEST(TextRasterizer, DecodesUTF8AndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::vector<std::uint32_t> out;
    } cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE4\xBD\xA0", {0x4F60}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
        {"\xE4\xBD", {0xFFFD, 0xFFFD}},              // cut short
        {"\xFF", {0xFFFD}},
    };
    for (const Case& c : cases) {
        // Each malformed byte gives its own U+FFFD, so the cut-short pair E4 BD decodes to two of
        // them, not one.
        EXPECT_EQ(platform::DecodeUTF8(c.in), c.out);
        std::string back;
        for (std::uint32_t cp : c.out) platform::AppendUTF8(cp, back);
        // Encoding the code points and decoding again must return the same list. For malformed
        // input this holds because U+FFFD is itself a valid character.
        EXPECT_EQ(platform::DecodeUTF8(back), c.out);
    }
}

}  // namespace
