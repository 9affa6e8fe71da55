/*
 * Fronts the polygon and text drawing with one shared drawing state: colour, target stack, effect
 * and font. Images and polygons go to polygonDrawing, which is told of colour and effect as they
 * change, while text receives the colour at each DrawString. Colours and targets nest through
 * stacks, so each push or backup needs its matching pop or restore.
 */
#include "shell/GameGraphic.h"

#include "shell/GameCustomImage.h"
#include "shell/GameEffect.h"

void GameGraphic::InitGameGraphic(GameCamera* cam) {
    camera = cam;
    polygonDrawing.SetCamera(cam);
    textDrawing.camera = cam;
}

void GameGraphic::ResetDrawingID() {
    polygonDrawing.ResetDrawingID();
    textDrawing.ResetDrawingID();
}

// Resets only the colour; saved colours, targets and the effect carry over.
void GameGraphic::BeginDraw() { SetColor(1, 1, 1, 1); }

void GameGraphic::EndDraw() {}

void GameGraphic::SetColor(float r, float g, float b, float a) {
    color = GameColor(r, g, b, a);
    polygonDrawing.SetColor(r, g, b, a);
}

void GameGraphic::BackupColor() { colorStack.push_back(color); }

void GameGraphic::RestoreColor() {
    if (colorStack.empty()) return;
    const GameColor c = colorStack.back();
    // Goes through SetColor so that polygonDrawing gets the restored colour too, not just the copy
    // kept here.
    SetColor(c.r, c.g, c.b, c.a);
    colorStack.pop_back();
}

void GameGraphic::Draw(GameImage* image, b2Vec2 pos, float angle, float width, float height, float tileWidth,
                       float tileHeight, float depth, FlipEnum flip) {
    polygonDrawing.DrawTile(image, pos, angle, width, height, tileWidth, tileHeight, depth, flip);
}

void GameGraphic::DrawPolygon(GameImage* image, const std::vector<b2Vec2>& points, b2Vec2 pos, float width,
                              float height, float angle, b2Vec2 anchor, float depth) {
    polygonDrawing.DrawPolygon(image, points, pos, width, height, angle, anchor, depth);
}

void GameGraphic::PushTargetDraw(GameCustomImage* target) {
    if (!target) return;
    // Only one target is open at a time, so the outer one is ended before the new one begins,
    // cleared.
    if (!targetStack.empty()) targetStack.back()->EndDraw();
    target->BecomeTargetDraw(true);
    targetStack.push_back(target);
}

void GameGraphic::PopTargetDraw() {
    if (targetStack.empty()) return;
    targetStack.back()->EndDraw();
    targetStack.pop_back();
    // Reopens the outer target without clearing, or what was drawn into it before the inner push
    // would be lost. After push A, push B, pop, drawing continues on top of A's earlier content.
    if (!targetStack.empty()) targetStack.back()->BecomeTargetDraw(false);
}

void GameGraphic::SetDrawEffect(GameEffect* effect) {
    drawEffect = effect;
    // An effect whose program is not built gives null here, the same as no effect.
    polygonDrawing.ApplyEffect(effect ? effect->GetProgram() : nullptr);
}

void GameGraphic::SetFont(const char* name, float size) {
    textDrawing.SetFont(name);
    textDrawing.SetFontSize(size);
}

void GameGraphic::DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v) {
    textDrawing.SetDrawColor(color);
    textDrawing.DrawString(text, pos, angle, h, v);
}

namespace {
// The current font's settings, put back exactly after a call that changes them.
struct SavedFont {
    // Must be constructed before the settings are changed. Without a current font it holds null
    // and Restore does nothing.
    explicit SavedFont(TextDrawing& text) : font(text.currentFont) {
        if (!font) return;
        baseSize = font->baseSize;
        labelScale = font->labelScale;
        bold = font->bold;
        outline = font->outline;
    }
    void Restore() const {
        if (!font) return;
        font->baseSize = baseSize;
        font->labelScale = labelScale;
        font->bold = bold;
        font->outline = outline;
    }
    // Not owned; Restore writes to this very font, so it must outlive the saved copy.
    TextFont* font;
    float baseSize = 0, labelScale = 1;
    bool bold = false, outline = false;
};
}  // namespace

void GameGraphic::DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v, bool bold,
                             bool outline, bool plainSize) {
    SavedFont saved(textDrawing);
    textDrawing.SetFontBold(bold);
    textDrawing.SetFontOutline(outline);
    // Renders at the font's own size instead of its base size: with size 4 and base size 30, the
    // base becomes 4 for this call. A base size of 0 is left alone.
    if (plainSize && textDrawing.GetFontSizeBase() > 0) textDrawing.SetFontSizeBase(textDrawing.GetFontSize());
    DrawString(text, pos, angle, h, v);
    saved.Restore();
}

void GameGraphic::DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v,
                             float baseSize, bool bold, bool outline) {
    // A font without a base size ignores the baseSize argument and is drawn with bold and outline
    // only; the other overload does its own saving and restoring.
    if (!(textDrawing.GetFontSizeBase() > 0)) {
        DrawString(text, pos, angle, h, v, bold, outline, false);
        return;
    }
    SavedFont saved(textDrawing);
    textDrawing.SetFontSizeBase(baseSize);
    textDrawing.SetFontBold(bold);
    textDrawing.SetFontOutline(outline);
    DrawString(text, pos, angle, h, v);
    saved.Restore();
}

// The measure is kept in the font, so read it before another font becomes current; without a font
// it is 0.
float GameGraphic::GetLatestTextWidth() const {
    return textDrawing.currentFont ? textDrawing.currentFont->latestTextWidth : 0.0f;
}

float GameGraphic::GetLatestTextHeight() const {
    return textDrawing.currentFont ? textDrawing.currentFont->latestTextHeight : 0.0f;
}
