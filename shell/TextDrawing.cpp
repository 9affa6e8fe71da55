/*
 * Draws strings with labels that are kept and reused. SetFont chooses the current font, the
 * setters change its sizes and style, and DrawString takes the next label from the pool that
 * matches them, making one when the pool is used up. ResetDrawingID hands the same labels out
 * again from the start; without it each string drawn would add another label. TrueType labels are
 * made at the base size and scaled to the font size when drawn.
 */
#include "shell/TextDrawing.h"

#include <cmath>
#include <cstring>

#include "platform/BitmapFont.h"
#include "platform/FileUtils.h"
#include "platform/TextLabel.h"
#include "platform/TextRasterizer.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameLoader.h"

namespace {
const char* const FONT_FOLDER = "GameData/Font/";
// Stands in for a bitmap font whose file does not load.
const char* const DEFAULT_FONT = "GameData/Font/arial.ttf";

std::uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    // The limits are dealt with first because converting a float outside the byte's range is
    // undefined. The product is cut, not rounded: 0.5 gives 127.
    return static_cast<std::uint8_t>(v * 255.0f);
}
}  // namespace

TextFontDrawing::TextFontDrawing(float base, bool b, bool o) : baseSize(base), bold(b), outline(o) {}

TextFontDrawing::~TextFontDrawing() = default;

platform::TextLabel* TextFontDrawing::GetFontDrawing(const std::string& path, FONT_TYPE fontType) {
    // Labels below count have been handed out since the last reset. If none can be made, count
    // stays put and the next call tries again.
    if (count >= static_cast<int>(labels.size())) {
        // Keeps the pixel size within 1..512 before rounding: 40.5 gives 41 and 600 gives 512.
        float b = baseSize > 1 ? (baseSize < 512 ? baseSize : 512) : 1;  // also NaN
        int pixels = static_cast<int>(std::lround(b));
        std::unique_ptr<platform::TextLabel> label;
        if (fontType == FONT_TYPE_TTF) {
            label = platform::TextLabel::CreateTrueType(path, pixels, bold, outline);
        } else {
            label = platform::TextLabel::CreateBitmap(path);
            if (!label) label = platform::TextLabel::CreateTrueType(DEFAULT_FONT, pixels, bold, outline);
        }
        if (!label) return nullptr;
        label->SetAnchorPoint(0, 1);
        label->SetAlignment(platform::TextAlign::Left);
        if (outline) label->EnableOutline(TextDrawing::OUTLINE_SIZE);
        labels.push_back(std::move(label));
    }
    return labels[static_cast<std::size_t>(count++)].get();
}

TextFont::TextFont(const char* n) : name(n ? n : "") {
    path = FONT_FOLDER + name;
    // The match is case-sensitive and may lie anywhere in the name, so "A.TTF" counts as a bitmap
    // font.
    fontType = name.find(".ttf") != std::string::npos ? FONT_TYPE_TTF : FONT_TYPE_BITMAP;
}

TextFont::~TextFont() = default;

void TextFont::SetFontSize(float size) {
    fontSize = size * INVERT_WORLD_RATIO;
    // Both sizes carry the same factor, so it cancels: size 6 on base 12 gives 0.5. Each setter
    // recomputes the scale, so they can be called in either order.
    labelScale = fontSize / baseSize;
}

void TextFont::SetFontSizeBase(float size) {
    baseSize = size * INVERT_WORLD_RATIO;
    labelScale = fontSize / baseSize;
}

platform::TextLabel* TextFont::GetFontDrawing() {
    TextFontDrawing* pool = nullptr;
    for (auto& p : pools) {
        // Base size, bold and outline are fixed when a label is made, so each combination needs
        // its own pool. Equal sizes give equal products, which makes the exact float comparison
        // work.
        if (p->baseSize == baseSize && p->bold == bold && p->outline == outline) {
            pool = p.get();
            break;
        }
    }
    if (!pool) {
        pools.push_back(std::make_unique<TextFontDrawing>(baseSize, bold, outline));
        pool = pools.back().get();
    }
    return pool->GetFontDrawing(path, fontType);
}

void TextFont::DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v,
                          const std::uint8_t color[4], GameCamera* camera) {
    if (!text || !camera) return;
    platform::TextLabel* label = GetFontDrawing();
    if (!label) return;
    currentLabel = label;
    // A reused label still holds the settings of its previous string, so they are all set again
    // here.
    label->SetTextColor(color[0], color[1], color[2], color[3]);
    if (outline) label->EnableOutline(TextDrawing::OUTLINE_SIZE);
    // From world to view: pos (10, 5) with scale 2 and offset (4, 0) gives (16, 10).
    b2Vec2 p = camera->scale * pos - camera->offset;
    label->SetString(text);
    label->SetPosition(p.x, p.y);
    // The anchor is the point of the label that lands on pos: left and top give (0, 1), right and
    // bottom (1, 0), and other alignments keep 0.5.
    float ax = 0.5f, ay = 0.5f;
    platform::TextAlign align = platform::TextAlign::Center;
    if (h == TEXT_HALIGN_LEFT) {
        ax = 0;
        align = platform::TextAlign::Left;
    } else if (h == TEXT_HALIGN_RIGHT) {
        ax = 1;
        align = platform::TextAlign::Right;
    }
    if (v == TEXT_VALIGN_TOP)
        ay = 1;
    else if (v == TEXT_VALIGN_BOTTOM)
        ay = 0;
    label->SetAlignment(align);
    label->SetAnchorPoint(ax, ay);
    label->SetRotation(-(ANGLE_RATIO * angle));
    label->SetScale(labelScale * camera->scale * WORLD_RATIO);
    label->Visit();
    // Leaves out the camera's scale, so the measured size does not change with the zoom. A call
    // that returns early keeps the previous string's values.
    latestTextWidth = labelScale * label->ContentWidth() * WORLD_RATIO;
    latestTextHeight = labelScale * label->ContentHeight() * WORLD_RATIO;
}

TextDrawing::~TextDrawing() = default;

void TextDrawing::SetFont(const char* name) {
    if (!name) return;
    for (int i = static_cast<int>(fonts.size()) - 1; i >= 0; --i) {
        if (fonts[static_cast<std::size_t>(i)]->name == name) {
            currentFont = fonts[static_cast<std::size_t>(i)].get();
            return;
        }
    }
    fonts.push_back(std::make_unique<TextFont>(name));
    currentFont = fonts.back().get();
    // Reached once for each name, as later calls return from the loop. A font that fails still
    // stays in the list and current, so its failure is not reported again.
    CheckFontFile(*currentFont);
}

void TextDrawing::CheckFontFile(const TextFont& font) {
    const bool opens = font.fontType == FONT_TYPE_TTF ? platform::TextRasterizer::FontOpens(font.path)
                                                      : platform::BitmapFont::Get(font.path) != nullptr;
    if (opens) return;
    const bool exists = platform::FileUtils::FileExists(platform::FileUtils::AssetPath(font.path));
    GameLoader::ReportLoadFailure(font.path, !exists                          ? "missing"
                                             : font.fontType == FONT_TYPE_TTF ? "not a font SDL_ttf opens"
                                                                              : "not a bitmap font");
    ++failedFonts_;
}

// The setters do nothing before the first SetFont. Sizes and style belong to each font, so
// switching back to one restores them.
void TextDrawing::SetFontSize(float size) {
    if (currentFont) currentFont->SetFontSize(size);
}

void TextDrawing::SetFontSizeBase(float size) {
    if (currentFont) currentFont->SetFontSizeBase(size);
}

void TextDrawing::SetFontBold(bool bold) {
    if (currentFont) currentFont->bold = bold;
}

void TextDrawing::SetFontOutline(bool outline) {
    if (currentFont) currentFont->outline = outline;
}

float TextDrawing::GetFontSize() const { return currentFont ? currentFont->fontSize * WORLD_RATIO : 6.0f; }

float TextDrawing::GetFontSizeBase() const { return currentFont ? currentFont->baseSize * WORLD_RATIO : 6.0f; }

bool TextDrawing::IsFontBold() const { return currentFont && currentFont->bold; }

bool TextDrawing::IsOutline() const { return currentFont && currentFont->outline; }

void TextDrawing::DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v) {
    if (currentFont) currentFont->DrawString(text, pos, angle, h, v, color, camera);
}

void TextDrawing::ResetDrawingID() {
    for (auto& f : fonts)
        for (auto& p : f->pools) p->count = 0;
}

void TextDrawing::SetDrawColor(const GameColor& c) {
    color[0] = ToByte(c.r);
    color[1] = ToByte(c.g);
    color[2] = ToByte(c.b);
    color[3] = ToByte(c.a);
}
