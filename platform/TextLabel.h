#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Mat4.h"
#include "platform/TextRasterizer.h"

namespace platform {

class BitmapFont;
class Texture;

// The engine's text label: a string rendered into a texture (TrueType or bitmap font) and
// drawn as one textured quad through the renderer, placed like a scene node (anchor,
// position, clockwise rotation in degrees, scale). The bitmap is rendered again only when
// the string changes; colour and placement cost nothing. Content size is the rendered
// size in label pixels, valid right after SetString. Owns its texture (the renderer keeps
// it alive for a queued frame). Main thread only.
class TextLabel {
public:
    // Null only when no font at all opens. A missing font file falls back to the default.
    static std::unique_ptr<TextLabel> CreateTrueType(const std::string& fontPath, int size, bool bold, bool outline);
    // Null when the .fnt file does not load.
    static std::unique_ptr<TextLabel> CreateBitmap(const std::string& fntPath);

    ~TextLabel();

    // Renders again only when the text differs (no allocation for the same text).
    void SetString(const char* utf8);
    void SetString(const std::string& utf8) { SetString(utf8.c_str()); }
    const std::string& String() const { return text_; }
    // Straight-alpha bytes; the outline stays black.
    void SetTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // A black outline of size pixels, or none (TrueType only).
    void EnableOutline(int size);
    void DisableOutline();
    void SetAlignment(TextAlign align);  // of the lines against each other
    void SetAnchorPoint(float x, float y);
    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    void SetScale(float scale);

    float ContentWidth();
    float ContentHeight();
    bool IsBitmapFont() const { return bitmap_ != nullptr; }
    bool IsBold() const { return style_.bold; }
    bool HasOutline() const { return style_.outline; }
    int FontSize() const { return style_.size; }
    const std::uint8_t* Color() const { return color_; }
    float AnchorX() const { return anchorX_; }
    float AnchorY() const { return anchorY_; }
    float Rotation() const { return rotation_; }
    float Scale() const { return scale_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    TextAlign Alignment() const { return style_.align; }

    // Appends the label's quad to the current renderer (nothing for empty text).
    void Visit(const Mat4& parent = Mat4());
    // The model-view matrix of the quad (content size x anchor at the position).
    Mat4 Transform(const Mat4& parent = Mat4());
    Texture* GetTexture();

private:
    TextLabel() = default;
    void Refresh();

    TextStyle style_;
    std::shared_ptr<const BitmapFont> bitmap_;
    std::string text_;
    bool dirty_ = true;
    TextBitmap pixels_;
    std::shared_ptr<Texture> texture_;
    std::uint8_t color_[4] = {255, 255, 255, 255};
    float anchorX_ = 0, anchorY_ = 0, x_ = 0, y_ = 0, rotation_ = 0, scale_ = 1;
};

}  // namespace platform
