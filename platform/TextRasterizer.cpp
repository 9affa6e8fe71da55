/*
 * Turns UTF-8 text into premultiplied pixels through SDL_ttf. MakeLayout opens the fonts, decodes
 * the text and splits it into lines, and each line into runs that share one font; Measure stops at
 * the resulting size, while Render goes on to blend each run into the output. Fonts come from one
 * cache shared by all calls, and layouts only borrow them, so CloseFonts must not run while a
 * layout is in use. The next request after CloseFonts starts SDL_ttf again.
 */
#include "platform/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

#include "platform/FileUtils.h"

namespace platform {

namespace {

struct FontCache {
    // Failed files are remembered as well, so a missing font costs one disk check per key and is
    // not tried again until CloseFonts.
    std::unordered_map<std::string, TTF_Font*> fonts;  // null: the file does not open
};
// Never destroyed: open fonts stay reachable until CloseFonts.
FontCache& Cache() {
    static FontCache* cache = new FontCache();
    return *cache;
}

bool StartTTF() { return TTF_WasInit() > 0 || TTF_Init() == 0; }

// Bold and outline are set on the TTF_Font itself, so each combination needs its own handle and
// its own key: size 24, bold, outline 2 ends in "24b2" after the path and a line break. An empty
// path or a failed SDL_ttf start returns before the cache and leaves no entry.
TTF_Font* Open(const std::string& path, int size, bool bold, int outline) {
    if (path.empty() || !StartTTF()) return nullptr;
    std::string full = FileUtils::AssetPath(path);
    std::string key = full + '\n' + std::to_string(size) + (bold ? "b" : "n") + std::to_string(outline);
    auto it = Cache().fonts.find(key);
    if (it != Cache().fonts.end()) return it->second;
    TTF_Font* font = FileUtils::FileExists(full) ? TTF_OpenFont(full.c_str(), size) : nullptr;
    if (font) {
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(font, outline);
    }
    Cache().fonts.emplace(key, font);
    return font;
}

TTF_Font* OpenFallback(int size, bool bold, int outline) {
    for (const std::string& p : TextRasterizer::FallbackFontPaths())
        if (TTF_Font* f = Open(p, size, bold, outline)) return f;
    return nullptr;
}

// The style's font, or the first default that opens.
TTF_Font* OpenPrimary(const TextStyle& style, int size, int outline) {
    if (TTF_Font* f = Open(style.fontPath, size, style.bold, outline)) return f;
    for (const std::string& p : TextRasterizer::DefaultFontPaths())
        if (TTF_Font* f = Open(p, size, style.bold, outline)) return f;
    return nullptr;
}

// A stretch of one line drawn with one font. The width is filled in when the line is finished and
// leaves out the outline.
struct Run {
    bool fallback = false;
    std::string utf8;
    int width = 0;
};

// The ascent is the largest among the fonts the line uses, which gives all its runs a common
// baseline.
struct Line {
    std::vector<Run> runs;
    int width = 0;
    int height = 0;
    int ascent = 0;
};

// The outline handles stay null when no outline is asked for. The total width and height include
// the outline on both sides; those of the single lines do not.
struct Layout {
    TTF_Font* primary = nullptr;
    TTF_Font* fallback = nullptr;
    TTF_Font* primaryOutline = nullptr;
    TTF_Font* fallbackOutline = nullptr;
    int outline = 0;
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
};

// Returns false only when no primary font opens; a missing fallback font just leaves its glyphs to
// the primary one. Size and outline are clamped here, so Measure and Render agree.
bool MakeLayout(const std::string& utf8, const TextStyle& style, Layout& L) {
    int size = std::clamp(style.size, 1, TextRasterizer::kMaxSize);
    L.outline = style.outline ? std::clamp(style.outlineSize, 0, 16) : 0;
    L.primary = OpenPrimary(style, size, 0);
    if (!L.primary) return false;
    L.fallback = OpenFallback(size, style.bold, 0);
    if (L.outline > 0) {
        L.primaryOutline = OpenPrimary(style, size, L.outline);
        if (L.fallback) L.fallbackOutline = OpenFallback(size, style.bold, L.outline);
    }
    if (utf8.empty()) return true;

    Line line;
    // Measures the runs, fixes the line's height and baseline, then moves the line into the layout
    // and starts a new one.
    auto finishLine = [&] {
        // A blank line has no runs, so it counts as using the primary font and still takes up
        // height.
        bool usesPrimary = line.runs.empty(), usesFallback = false;
        for (Run& r : line.runs) {
            TTF_Font* f = r.fallback ? L.fallback : L.primary;
            int w = 0, h = 0;
            TTF_SizeUTF8(f, r.utf8.c_str(), &w, &h);
            r.width = w;
            line.width += w;
            (r.fallback ? usesFallback : usesPrimary) = true;
        }
        int descent = 0;
        for (TTF_Font* f : {usesPrimary ? L.primary : nullptr, usesFallback ? L.fallback : nullptr}) {
            if (!f) continue;
            line.ascent = std::max(line.ascent, TTF_FontAscent(f));
            // SDL_ttf gives the descent as a negative number, hence the sign change.
            descent = std::max(descent, -TTF_FontDescent(f));
        }
        // With ascent 20, descent 5 and a line skip of 28 the line is 28 high; a taller fallback
        // font can push it beyond the skip.
        line.height = std::max(line.ascent + descent, TTF_FontLineSkip(L.primary));
        L.width = std::max(L.width, line.width);
        L.height += line.height;
        L.lines.push_back(std::move(line));
        line = Line();
    };
    for (std::uint32_t cp : DecodeUTF8(utf8)) {
        if (cp == '\n') {
            finishLine();
            continue;
        }
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        // The fallback is chosen only if it really has the glyph; otherwise the primary font draws
        // its own missing-glyph mark. A Chinese character between two Latin letters thus makes
        // three runs when only the fallback has it.
        bool fb = !TTF_GlyphIsProvided32(L.primary, cp) && L.fallback && TTF_GlyphIsProvided32(L.fallback, cp);
        if (line.runs.empty() || line.runs.back().fallback != fb) line.runs.push_back(Run{fb, std::string(), 0});
        AppendUTF8(cp, line.runs.back().utf8);
    }
    // The last line has no break after it. Text ending in a line break gets a blank last line
    // here.
    finishLine();
    L.width += 2 * L.outline;
    L.height += 2 * L.outline;
    return true;
}

// Source-over of a surface of one colour (white or black) with varying alpha.
void Composite(SDL_Surface* s, bool white, int x0, int y0, TextBitmap& out) {
    if (!s) return;
    // Only the alpha of the surface is read, so one known 32-bit format is enough for both
    // colours.
    SDL_Surface* conv =
        s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return;
    if (SDL_MUSTLOCK(conv)) SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        int dy = y0 + y;
        // Pixels outside the output are dropped, which is what cuts labels larger than kMaxSide.
        if (dy < 0 || dy >= out.height) continue;
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= out.width) continue;
            unsigned a = row[x] >> 24;
            if (a == 0) continue;
            std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(dy) * out.width + dx) * 4];
            // Premultiplied blending, rounded to nearest: white at alpha 128 over opaque black
            // keeps 127/255 of the old pixel and gives colour 128 and alpha 128 + 127 = 255. The
            // sum cannot pass 255.
            unsigned keep = 255 - a;
            unsigned add = white ? a : 0;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(add + (d[c] * keep + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a + (d[3] * keep + 127) / 255);
        }
    }
    if (SDL_MUSTLOCK(conv)) SDL_UnlockSurface(conv);
    // Frees only the converted copy; the surface passed in stays the caller's.
    if (conv != s) SDL_FreeSurface(conv);
}

}  // namespace

const std::vector<std::string>& TextRasterizer::DefaultFontPaths() {
    static const std::vector<std::string> paths = {
        "GameData/Font/arial.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "GameData/Font/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
    return paths;
}

const std::vector<std::string>& TextRasterizer::FallbackFontPaths() {
    static const std::vector<std::string> paths = {
        "GameData/Font/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
    return paths;
}

std::string TextRasterizer::FallbackFontPath() {
    for (const std::string& p : FallbackFontPaths())
        if (FileUtils::FileExists(FileUtils::AssetPath(p))) return p;
    // With no fallback file present this still returns a path, so the result does not prove that
    // the file exists.
    return FallbackFontPaths().back();
}

// The probe goes through the cache, so the font stays open at size 12 until CloseFonts.
bool TextRasterizer::FontOpens(const std::string& fontPath) { return Open(fontPath, 12, false, 0) != nullptr; }

bool TextRasterizer::Measure(const std::string& utf8, const TextStyle& style, int& width, int& height) {
    Layout L;
    width = height = 0;
    if (!MakeLayout(utf8, style, L)) return false;
    if (!utf8.empty()) {
        width = std::min(L.width, kMaxSide);
        height = std::min(L.height, kMaxSide);
    }
    return true;
}

bool TextRasterizer::Render(const std::string& utf8, const TextStyle& style, TextBitmap& out) {
    // Clearing first leaves an empty bitmap on failure and for empty text.
    out.Clear();
    Layout L;
    if (!MakeLayout(utf8, style, L)) return false;
    if (utf8.empty()) return true;
    out.width = std::min(L.width, kMaxSide);
    out.height = std::min(L.height, kMaxSide);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    const SDL_Color whiteColor = {255, 255, 255, 255}, blackColor = {0, 0, 0, 255};
    int top = 0;
    for (const Line& line : L.lines) {
        // Lines are aligned inside the width without the outline. For a total of 104, outline 2
        // and a line of 60, centred text starts at 20 and right-aligned text at 40.
        int x = 0;
        if (style.align == TextAlign::Center)
            x = (L.width - 2 * L.outline - line.width) / 2;
        else if (style.align == TextAlign::Right)
            x = L.width - 2 * L.outline - line.width;
        for (const Run& r : line.runs) {
            TTF_Font* fill = r.fallback ? L.fallback : L.primary;
            // Lowers a font with a smaller ascent onto the shared baseline: line ascent 22 and
            // font ascent 18 move the run down by 4.
            int y = top + line.ascent - TTF_FontAscent(fill);
            // The outline goes first so that the fill covers its middle. Its glyphs are larger by
            // the outline on each side, so it starts at x, y and the fill is shifted inwards by
            // that amount.
            if (L.outline > 0) {
                TTF_Font* outl = r.fallback ? L.fallbackOutline : L.primaryOutline;
                if (outl) {
                    SDL_Surface* s = TTF_RenderUTF8_Blended(outl, r.utf8.c_str(), blackColor);
                    Composite(s, false, x, y, out);
                    SDL_FreeSurface(s);
                }
            }
            SDL_Surface* s = TTF_RenderUTF8_Blended(fill, r.utf8.c_str(), whiteColor);
            Composite(s, true, x + L.outline, y + L.outline, out);
            SDL_FreeSurface(s);
            x += r.width;
        }
        top += line.height;
    }
    return true;
}

void TextRasterizer::CloseFonts() {
    // Fonts must be closed before TTF_Quit, which shuts down the library they depend on.
    for (auto& entry : Cache().fonts)
        if (entry.second) TTF_CloseFont(entry.second);
    Cache().fonts.clear();
    if (TTF_WasInit() > 0) TTF_Quit();
}

std::vector<std::uint32_t> DecodeUTF8(const std::string& text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    // A bad sequence yields one U+FFFD and moves on by a single byte, so a valid character right
    // after it is still found.
    while (i < n) {
        unsigned char c = s[i];
        std::uint32_t cp = 0xFFFD;
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 1) {
            cp = c;
        } else if (len > 1 && i + len <= n) {
            // The mask keeps the payload bits of the lead byte. E4 B8 AD has length 3: E4 & 0F =
            // 4, then 4 and 38 give 138, and 138 and 2D give 4E2D (hex).
            std::uint32_t v = c & (0x7F >> len);
            bool ok = true;
            for (int k = 1; k < len; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
                v = (v << 6) | (s[i + k] & 0x3F);
            }
            // The least value for each length rejects overlong forms: C0 80 decodes to 0, below
            // 0x80, so both bytes become U+FFFD.
            static const std::uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= least[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
                cp = v;
            else
                len = 1;
        } else {
            len = 1;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Surrogates and values above 0x10FFFF are written as U+FFFD, so the output stays valid UTF-8.
void AppendUTF8(std::uint32_t cp, std::string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace platform
