#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Image.h"
#include "platform/TextRasterizer.h"

namespace platform {

// A bitmap font in the BMFont text format (".fnt": lines of a tag and key=value pairs,
// with page images beside it) rendered into label bitmaps like TrueType text: premultiplied
// RGBA taken from the page pixels, "\n" line breaks, line alignment. A glyph the font lacks
// is drawn from Droid Sans Fallback at the font's size. Packaged data, but read with
// care: rectangles outside their page, absurd sizes and page names that leave the font's
// folder are refused. Main thread only.
class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    static constexpr int kMaxPages = 16;
    static constexpr int kMaxGlyphs = 65536;

    // Reads the .fnt file (packaged or absolute) and its pages. False when it is missing or
    // is no BMFont text.
    bool Load(const std::string& path);
    // Parses the text; pages are read from folder.
    bool Parse(const std::string& text, const std::string& folder);

    bool Render(const std::string& utf8, TextAlign align, TextBitmap& out) const;
    void Measure(const std::string& utf8, int& width, int& height) const;

    const Glyph* Find(std::uint32_t codePoint) const;
    int Kerning(std::uint32_t first, std::uint32_t second) const;
    int LineHeight() const { return lineHeight_; }
    int Base() const { return base_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // The font of that file, loaded once and kept; null when it does not load.
    static std::shared_ptr<const BitmapFont> Get(const std::string& path);
    static void ClearCache();

private:
    struct Piece {  // one glyph or one fallback run placed on a line
        const Glyph* glyph = nullptr;
        std::string fallback;
        int x = 0, width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };
    void Layout(const std::string& utf8, std::vector<Line>& lines, int& width, int& height) const;
    TextStyle FallbackStyle() const;

    int lineHeight_ = 0;
    int base_ = 0;
    std::vector<Image> pages_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kerning_;
};

}  // namespace platform
