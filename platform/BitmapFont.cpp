/*
 * Loads fonts made of a text description and PNG pages, and draws UTF-8 text with them into a
 * premultiplied RGBA bitmap. Parse fills the glyph, kerning and page tables and drops glyphs that
 * cannot be drawn. Layout turns text into lines of pieces, each a font glyph or a run of
 * characters the font lacks, which TextRasterizer draws instead. Measure and Render both go
 * through Layout, so their sizes agree. Get shares loaded fonts by path.
 */
#include "platform/BitmapFont.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/FileUtils.h"

namespace platform {

namespace {

constexpr std::size_t kMaxFntBytes = 4u * 1024u * 1024u;
// Limits what a font file can claim, so that sums of a few metrics stay far inside an int.
constexpr int kMaxMetric = 4096;

// key=value and key="quoted value" pairs after the tag.
std::map<std::string, std::string> Fields(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> out;
    std::size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    std::size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    tag = line.substr(start, i - start);
    // The line "char id=65 x=3" gives the tag char and the fields id and x. A word without an
    // equals sign is skipped, and the next pass starts behind it.
    while (i < n) {
        skipSpace();
        start = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(start, i - start);
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            // Quotes let a value contain spaces. If the closing quote is missing, the rest of the
            // line is the value.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) close = n;
            value = line.substr(i + 1, close - i - 1);
            i = close < n ? close + 1 : n;
        } else {
            start = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(start, i - start);
        }
        // A repeated key keeps its last value.
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// A missing key or a text that starts with no number gives the fallback, which is not clamped.
// Trailing text is ignored, so "12px" reads as 12.
int Int(const std::map<std::string, std::string>& f, const char* key, int lo, int hi, int fallback = 0) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str()) return fallback;
    // Clamped while still a long, so a value too big for an int lands on the limit instead of
    // wrapping.
    return static_cast<int>(std::clamp<long>(v, lo, hi));
}

// Keeps page files at or below the font's folder. The test is blunt: even a name like "a..b.png"
// is refused.
bool SafePageName(const std::string& name) {
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
}

// Premultiplied source over destination, with 127 added for rounding. A source of 128 at alpha 128
// over 200 keeps 127/255 of the 200, which is 100, and gives 228. No colour may exceed its alpha,
// or the sum could pass 255.
void BlendOver(std::uint8_t* d, const std::uint8_t s[4]) {
    unsigned keep = 255 - s[3];
    for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>(s[c] + (d[c] * keep + 127) / 255);
}

}  // namespace

bool BitmapFont::Load(const std::string& path) {
    std::string full = FileUtils::AssetPath(path);
    std::string text;
    if (!FileUtils::ReadFile(full, text, kMaxFntBytes)) return false;
    // The pages are looked for in the folder of the description file.
    std::size_t slash = full.find_last_of('/');
    return Parse(text, slash == std::string::npos ? std::string(".") : full.substr(0, slash));
}

// Starts from an empty font, so nothing of an earlier parse remains. Only a missing or zero line
// height makes it fail; bad pages and glyphs are left out.
bool BitmapFont::Parse(const std::string& text, const std::string& folder) {
    *this = BitmapFont();
    std::istringstream in(text);
    bool common = false;
    std::vector<std::string> pageFiles;
    for (std::string line; std::getline(in, line);) {
        std::string tag;
        auto f = Fields(line, tag);
        if (tag == "common") {
            lineHeight_ = Int(f, "lineHeight", 0, kMaxMetric, 0);
            // Falls back to the line height, which must therefore be read first.
            base_ = Int(f, "base", 0, kMaxMetric, lineHeight_);
            common = lineHeight_ > 0;
        } else if (tag == "page") {
            // The upper limit is one past the last valid id, so an id that is too large is
            // recognised and skipped below instead of being clamped onto the last page.
            int id = Int(f, "id", -1, kMaxPages, -1);
            auto file = f.find("file");
            if (id < 0 || id >= kMaxPages || file == f.end() || !SafePageName(file->second)) continue;
            // Pages may come in any order. A gap stays an empty name and becomes an empty page,
            // whose glyphs are dropped later.
            if (static_cast<int>(pageFiles.size()) <= id) pageFiles.resize(static_cast<std::size_t>(id) + 1);
            pageFiles[static_cast<std::size_t>(id)] = file->second;
        } else if (tag == "char") {
            // Once the table is full, a line that would replace an existing glyph is skipped as
            // well.
            if (static_cast<int>(glyphs_.size()) >= kMaxGlyphs) continue;
            // 0x10FFFF is the highest Unicode code point; a missing or negative id becomes -1 and
            // is skipped.
            int id = Int(f, "id", -1, 0x10FFFF, -1);
            if (id < 0) continue;
            Glyph g;
            g.x = Int(f, "x", 0, kMaxMetric * 4);
            g.y = Int(f, "y", 0, kMaxMetric * 4);
            g.width = Int(f, "width", 0, kMaxMetric);
            g.height = Int(f, "height", 0, kMaxMetric);
            g.xOffset = Int(f, "xoffset", -kMaxMetric, kMaxMetric);
            g.yOffset = Int(f, "yoffset", -kMaxMetric, kMaxMetric);
            g.xAdvance = Int(f, "xadvance", -kMaxMetric, kMaxMetric);
            g.page = Int(f, "page", 0, kMaxPages - 1);
            glyphs_[static_cast<std::uint32_t>(id)] = g;
        } else if (tag == "kerning") {
            int a = Int(f, "first", -1, 0x10FFFF, -1), b = Int(f, "second", -1, 0x10FFFF, -1);
            if (a >= 0 && b >= 0 && kerning_.size() < static_cast<std::size_t>(kMaxGlyphs))
                kerning_[{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)}] =
                    Int(f, "amount", -kMaxMetric, kMaxMetric);
        }
    }
    if (!common) {
        *this = BitmapFont();
        return false;
    }
    // A page that fails to load does not fail the font.
    pages_.resize(pageFiles.size());
    for (std::size_t i = 0; i < pageFiles.size(); ++i)
        if (!pageFiles[i].empty()) pages_[i].LoadPNG(folder + "/" + pageFiles[i]);
    // Glyphs must lie inside a loaded page; the others are treated as missing.
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        const Glyph& g = it->second;
        bool ok = g.page < static_cast<int>(pages_.size()) && !pages_[static_cast<std::size_t>(g.page)].Empty();
        if (ok) {
            const Image& p = pages_[static_cast<std::size_t>(g.page)];
            // Render reads page pixels without a check of its own and relies on this one. On a
            // page 256 wide, a glyph at x 250 with width 10 would reach 260 and is dropped.
            ok = g.x + g.width <= p.Width() && g.y + g.height <= p.Height();
        }
        it = ok ? std::next(it) : glyphs_.erase(it);
    }
    return true;
}

// The pointer leads into the glyph table, so layout pieces that hold it must not outlive the font
// or a new Parse.
const BitmapFont::Glyph* BitmapFont::Find(std::uint32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::Kerning(std::uint32_t first, std::uint32_t second) const {
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

TextStyle BitmapFont::FallbackStyle() const {
    TextStyle s;
    s.fontPath = TextRasterizer::FallbackFontPath();
    // Four fifths of the line height: 20 gives 16. The minimum of 1 matters for a line height of
    // 1, which would give 0.
    s.size = std::max(1, lineHeight_ * 4 / 5);
    return s;
}

// There is at least one line, and a newline at the end adds an empty one. Only the reported size
// is capped; pieces may lie beyond it, and Render clips them.
void BitmapFont::Layout(const std::string& utf8, std::vector<Line>& lines, int& width, int& height) const {
    lines.assign(1, Line());
    std::uint32_t prev = 0;
    // A fallback run is measured as a whole, once no more characters can join it. This must happen
    // before a glyph follows, at a newline and at the end of the text, or the line width would
    // lack the run.
    auto endFallback = [&](Line& line) {
        if (line.pieces.empty() || line.pieces.back().glyph || line.pieces.back().fallback.empty()) return;
        Piece& p = line.pieces.back();
        int w = 0, h = 0;
        TextRasterizer::Measure(p.fallback, FallbackStyle(), w, h);
        p.width = w;
        line.width = p.x + w;
    };
    for (std::uint32_t cp : DecodeUTF8(utf8)) {
        Line& line = lines.back();
        if (cp == '\n') {
            endFallback(line);
            lines.emplace_back();
            prev = 0;
            continue;
        }
        // Skipped without touching the previous character, so CR LF acts like a plain newline.
        if (cp == '\r') continue;
        if (const Glyph* g = Find(cp)) {
            endFallback(line);
            Piece p;
            p.glyph = g;
            // With a line width of 20, a kerning of -2 and an advance of 10, the glyph starts at
            // 18 and the line becomes 28 wide. The first character of a line has no kerning.
            p.x = line.width + (prev ? Kerning(prev, cp) : 0);
            p.width = g->xAdvance;
            // Negative advances are allowed in the font, but the line width must not fall below 0.
            line.width = std::max(0, p.x + g->xAdvance);
            line.pieces.push_back(p);
        } else {
            // Neighbouring missing characters share one piece, so the rasterizer gets them as one
            // string.
            if (line.pieces.empty() || line.pieces.back().glyph) {
                Piece p;
                p.x = line.width;
                line.pieces.push_back(p);
            }
            AppendUTF8(cp, line.pieces.back().fallback);
        }
        prev = cp;
    }
    endFallback(lines.back());
    width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    width = std::min(width, TextRasterizer::kMaxSide);
    height = std::min(lineHeight_ * static_cast<int>(lines.size()), TextRasterizer::kMaxSide);
}

void BitmapFont::Measure(const std::string& utf8, int& width, int& height) const {
    width = height = 0;
    if (utf8.empty() || lineHeight_ <= 0) return;
    std::vector<Line> lines;
    Layout(utf8, lines, width, height);
}

// False means a font without a line height. Empty text or text without any area succeeds with an
// empty bitmap.
bool BitmapFont::Render(const std::string& utf8, TextAlign align, TextBitmap& out) const {
    out.Clear();
    if (lineHeight_ <= 0) return false;
    if (utf8.empty()) return true;
    std::vector<Line> lines;
    Layout(utf8, lines, out.width, out.height);
    if (out.width <= 0 || out.height <= 0) {
        out.Clear();
        return true;
    }
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    int top = 0;
    for (const Line& line : lines) {
        // In a bitmap 100 wide, a line of 60 is shifted by 20 when centred and by 40 when
        // right-aligned. If the width was capped, the shift can be negative, and the tests on dx
        // cut off the left part.
        int shift = align == TextAlign::Center  ? (out.width - line.width) / 2
                    : align == TextAlign::Right ? out.width - line.width
                                                : 0;
        for (const Piece& p : line.pieces) {
            if (p.glyph) {
                const Glyph& g = *p.glyph;
                const Image& page = pages_[static_cast<std::size_t>(g.page)];
                int ch = page.Channels();
                for (int y = 0; y < g.height; ++y) {
                    int dy = top + g.yOffset + y;
                    // Glyph offsets can push pixels outside the bitmap; these are dropped, as the
                    // bitmap does not grow for them.
                    if (dy < 0 || dy >= out.height) continue;
                    for (int x = 0; x < g.width; ++x) {
                        int dx = shift + p.x + g.xOffset + x;
                        if (dx < 0 || dx >= out.width) continue;
                        const std::uint8_t* s =
                            page.Data() + (static_cast<std::size_t>(g.y + y) * page.Width() + g.x + x) * ch;
                        // A page without an alpha channel supplies its mean brightness as
                        // coverage.
                        unsigned a = ch == 4 ? s[3] : (s[0] + s[1] + s[2]) / 3;
                        // Multiplied by alpha because BlendOver expects it: a red of 200 at alpha
                        // 128 becomes 100.
                        std::uint8_t pm[4] = {static_cast<std::uint8_t>(s[0] * a / 255),
                                              static_cast<std::uint8_t>(s[1] * a / 255),
                                              static_cast<std::uint8_t>(s[2] * a / 255), static_cast<std::uint8_t>(a)};
                        // Without an alpha channel the glyph is drawn white, so each colour equals
                        // the coverage.
                        if (ch != 4) pm[0] = pm[1] = pm[2] = static_cast<std::uint8_t>(a);
                        BlendOver(&out.rgba[(static_cast<std::size_t>(dy) * out.width + dx) * 4], pm);
                    }
                }
            } else if (!p.fallback.empty()) {
                TextBitmap fb;
                TextRasterizer::Render(p.fallback, FallbackStyle(), fb);
                // The run sits on the bottom of the line, not on the font's base: a bitmap 32 high
                // in a line of 40 starts 8 below the top.
                int y0 = top + lineHeight_ - fb.height;
                for (int y = 0; y < fb.height; ++y) {
                    int dy = y0 + y;
                    if (dy < 0 || dy >= out.height) continue;
                    for (int x = 0; x < fb.width; ++x) {
                        int dx = shift + p.x + x;
                        if (dx < 0 || dx >= out.width) continue;
                        // Blended as it is, so the rasterizer's pixels have to be premultiplied
                        // already.
                        BlendOver(&out.rgba[(static_cast<std::size_t>(dy) * out.width + dx) * 4],
                                  &fb.rgba[(static_cast<std::size_t>(y) * fb.width + x) * 4]);
                    }
                }
            }
        }
        top += lineHeight_;
    }
    return true;
}

namespace {
// The map is never destroyed, so it can still be used while other static objects are torn down at
// exit.
std::unordered_map<std::string, std::shared_ptr<const BitmapFont>>& FontCacheMap() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<const BitmapFont>>();
    return *cache;
}
}  // namespace

// A failed load is cached as null and not tried again until ClearCache. There is no lock, so calls
// from several threads must not overlap.
std::shared_ptr<const BitmapFont> BitmapFont::Get(const std::string& path) {
    auto& cache = FontCacheMap();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto font = std::make_shared<BitmapFont>();
    std::shared_ptr<const BitmapFont> result;
    if (font->Load(path)) result = font;
    cache.emplace(path, result);
    return result;
}

// Fonts still held elsewhere live on through their shared pointers; only the cache lets go of
// them.
void BitmapFont::ClearCache() { FontCacheMap().clear(); }

}  // namespace platform
