#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class TextAlign { Left, Center, Right };

// How a text label is rendered. fontPath is a packaged or absolute TrueType file; size is
// in label pixels.
struct TextStyle {
    std::string fontPath;
    int size = 60;
    bool bold = false;
    bool outline = false;  // a black outline of outlineSize pixels around the glyphs
    int outlineSize = 2;
    TextAlign align = TextAlign::Left;  // of the lines against each other
};

// A rendered label: premultiplied RGBA rows, top row first. The glyphs are white and the
// outline black, so a colour multiplied in when drawing tints the text and leaves the
// outline black. Empty text gives 0 x 0.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    void Clear() {
        width = height = 0;
        rgba.clear();
    }
};

// TrueType text over SDL_ttf: UTF-8 with "\n" line breaks, bold, outline and line
// alignment. A glyph the font lacks is taken from Droid Sans Fallback (CJK), so Chinese
// text renders in any font; a font file that cannot be opened is replaced by the default
// font rather than hiding the text. Fonts stay open, one per (file, size, bold, outline),
// until CloseFonts. Main thread only.
class TextRasterizer {
public:
    TextRasterizer() = delete;

    static constexpr int kMaxSide = 4096;  // larger labels are cut
    static constexpr int kMaxSize = 512;   // label pixels; sizes are clamped to 1..kMaxSize

    // False only when no font at all can be opened (out is then empty).
    static bool Render(const std::string& utf8, const TextStyle& style, TextBitmap& out);
    // The size Render would give, without rendering.
    static bool Measure(const std::string& utf8, const TextStyle& style, int& width, int& height);

    // The files tried, in order, when a font cannot be opened, and for the per-glyph
    // fallback (the packaged copy first, then the system's).
    static const std::vector<std::string>& DefaultFontPaths();
    static const std::vector<std::string>& FallbackFontPaths();
    // The first fallback file that exists.
    static std::string FallbackFontPath();
    // True when the style's own font file opens (false means a default stands in).
    static bool FontOpens(const std::string& fontPath);
    static void CloseFonts();
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUTF8(const std::string& text);
void AppendUTF8(std::uint32_t codePoint, std::string& out);

}  // namespace platform
