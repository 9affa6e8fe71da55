/*
 * Keeps a string with its style, renders them into a pixel buffer on demand and draws the result
 * as one tinted quad. Setters that change the bitmap (text, outline, alignment) only raise dirty_.
 * Refresh clears it and renders, and the size, texture, transform and drawing methods call it
 * first, so several changes in a row cost one rendering. Colour and placement are read at drawing
 * time. When bitmap_ is set it renders the text in place of the TrueType rasterizer.
 */
#include "platform/TextLabel.h"

#include "platform/BitmapFont.h"
#include "platform/DrawCommand.h"
#include "platform/NodeTransform.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

namespace platform {

std::unique_ptr<TextLabel> TextLabel::CreateTrueType(const std::string& fontPath, int size, bool bold, bool outline) {
    std::unique_ptr<TextLabel> label(new TextLabel());
    label->style_.fontPath = fontPath;
    label->style_.size = size;
    label->style_.bold = bold;
    label->style_.outline = outline;
    int w = 0, h = 0;
    // Measuring a letter makes the rasterizer open a font, so a missing font shows here and not
    // later as an empty label.
    if (!TextRasterizer::Measure("A", label->style_, w, h)) return nullptr;
    return label;
}

std::unique_ptr<TextLabel> TextLabel::CreateBitmap(const std::string& fntPath) {
    std::shared_ptr<const BitmapFont> font = BitmapFont::Get(fntPath);
    if (!font) return nullptr;
    std::unique_ptr<TextLabel> label(new TextLabel());
    label->bitmap_ = font;
    // FontSize then reports the line height of the bitmap font.
    label->style_.size = font->LineHeight();
    return label;
}

TextLabel::~TextLabel() = default;

void TextLabel::SetString(const char* utf8) {
    if (!utf8) utf8 = "";
    if (text_ == utf8) return;
    text_ = utf8;
    dirty_ = true;
}

void TextLabel::SetTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    color_[0] = r;
    color_[1] = g;
    color_[2] = b;
    color_[3] = a;
}

void TextLabel::EnableOutline(int size) {
    // Ignored for bitmap fonts. A size of 0 or less turns the outline off.
    if (bitmap_ || (style_.outline && style_.outlineSize == size)) return;
    style_.outline = size > 0;
    style_.outlineSize = size;
    dirty_ = true;
}

void TextLabel::DisableOutline() {
    if (!style_.outline) return;
    style_.outline = false;
    dirty_ = true;
}

void TextLabel::SetAlignment(TextAlign align) {
    if (style_.align == align) return;
    style_.align = align;
    dirty_ = true;
}

void TextLabel::SetAnchorPoint(float x, float y) {
    anchorX_ = x;
    anchorY_ = y;
}

void TextLabel::SetPosition(float x, float y) {
    x_ = x;
    y_ = y;
}

void TextLabel::SetRotation(float degrees) { rotation_ = degrees; }

void TextLabel::SetScale(float scale) { scale_ = scale; }

void TextLabel::Refresh() {
    if (!dirty_) return;
    dirty_ = false;
    if (bitmap_)
        bitmap_->Render(text_, style_.align, pixels_);
    else
        TextRasterizer::Render(text_, style_, pixels_);
    // Empty text stops here and leaves the earlier texture in place for reuse, so drawing code
    // must test the size in pixels_ as well as texture_.
    if (pixels_.width <= 0 || pixels_.height <= 0) return;
    // Updating in place keeps the same Texture object, so a pointer from GetTexture stays valid
    // across text changes.
    if (texture_)
        texture_->Update(pixels_.width, pixels_.height, pixels_.rgba.data());
    else
        texture_ = Texture::Create(pixels_.width, pixels_.height, pixels_.rgba.data());
}

float TextLabel::ContentWidth() {
    Refresh();
    return static_cast<float>(pixels_.width);
}

float TextLabel::ContentHeight() {
    Refresh();
    return static_cast<float>(pixels_.height);
}

Texture* TextLabel::GetTexture() {
    Refresh();
    return texture_.get();
}

Mat4 TextLabel::Transform(const Mat4& parent) {
    Refresh();
    NodeTransform node;
    node.contentWidth = static_cast<float>(pixels_.width);
    node.contentHeight = static_cast<float>(pixels_.height);
    node.anchorX = anchorX_;
    node.anchorY = anchorY_;
    node.scaleX = node.scaleY = scale_;
    node.x = x_;
    node.y = y_;
    node.rotation = rotation_;
    return node.ToMatrix(parent);
}

void TextLabel::Visit(const Mat4& parent) {
    Refresh();
    Renderer* renderer = Renderer::Current();
    if (!renderer || !texture_ || pixels_.width <= 0 || pixels_.height <= 0) return;
    DrawCommand c;
    c.texture = texture_.get();
    c.vertexCount = 4;
    const float w = static_cast<float>(pixels_.width), h = static_cast<float>(pixels_.height);
    // Strip: bottom-left, bottom-right, top-left, top-right; v = 0 is the top row.
    const float xy[8] = {0, 0, w, 0, 0, h, w, h};
    const float uv[8] = {0, 1, 1, 1, 0, 0, 1, 0};
    // The texture is premultiplied, so the vertex colour must be too: white at alpha 128 gives
    // about 0.502 in all four channels.
    const float a = color_[3] / 255.0f;
    for (int i = 0; i < 4; ++i) {
        c.vertices[i * 3] = xy[i * 2];
        c.vertices[i * 3 + 1] = xy[i * 2 + 1];
        c.vertices[i * 3 + 2] = 0;
        c.texCoords[i * 2] = uv[i * 2];
        c.texCoords[i * 2 + 1] = uv[i * 2 + 1];
        for (int k = 0; k < 3; ++k) c.colors[i * 4 + k] = color_[k] / 255.0f * a;
        c.colors[i * 4 + 3] = a;
    }
    c.transform = Transform(parent);
    renderer->Draw(c);
}

}  // namespace platform
