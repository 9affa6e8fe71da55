/*
 * Creates, fills and deletes GL textures, and keeps just size and settings when there is no GL.
 * Each texture notes the context generation it was made in, and GL calls on its name are made only
 * while that generation is current. Create makes the name and leaves the upload to Update, which
 * also applies filtering and wrapping.
 */
#include "platform/Texture.h"

#include <GLES2/gl2.h>

#include <vector>

#include "platform/GraphicsContext.h"
#include "platform/Image.h"

namespace platform {

namespace {
bool IsPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

int MaxTextureSide() {
    GLint max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
    // Falls back to 2048 when the query gives no usable value.
    return max > 0 ? max : 2048;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    if (image.Empty()) return nullptr;
    std::vector<std::uint8_t> rgba;
    image.ToPremultipliedRGBA(rgba);
    return Create(image.Width(), image.Height(), rgba.data());
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->gl_ = GraphicsContext::HasGL();
    if (!t->gl_) {
        t->name_ = GraphicsContext::NextFakeName();
        t->width_ = width;
        t->height_ = height;
        return t;
    }
    // Must be set before Update, which refuses a texture of another generation.
    t->generation_ = GraphicsContext::Generation();
    glGenTextures(1, &t->name_);
    // On failure the shared_ptr destroys the object, and the destructor deletes the name.
    if (!t->name_ || !t->Update(width, height, pixels)) return nullptr;
    return t;
}

Texture::~Texture() {
    // After a context change the same number may belong to another texture, so an old name is not
    // deleted.
    if (gl_ && name_ && GraphicsContext::HasGL() && generation_ == GraphicsContext::Generation()) {
        glDeleteTextures(1, &name_);
    }
}

bool Texture::Update(int width, int height, const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) return false;
    width_ = width;
    height_ = height;
    if (!gl_) return true;
    if (!GraphicsContext::HasGL() || generation_ != GraphicsContext::Generation()) return false;
    if (width > MaxTextureSide() || height > MaxTextureSide()) return false;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> blank;
    if (!pixels) {
        blank.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        pixels = blank.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Wrapping depends on the size, so it is set again with each upload: a repeating texture going
    // from 64 x 64 to 100 x 64 switches to clamping.
    ApplyParameters();
    return glGetError() == GL_NO_ERROR;
}

void Texture::SetParameters(bool linear, bool repeat) {
    // Kept even without GL, so the getters report what was asked for.
    linear_ = linear;
    repeat_ = repeat;
    if (gl_ && GraphicsContext::HasGL() && generation_ == GraphicsContext::Generation()) {
        glBindTexture(GL_TEXTURE_2D, name_);
        ApplyParameters();
    }
}

bool Texture::IsPowerOfTwo() const { return IsPow2(width_) && IsPow2(height_); }

// Acts on the texture bound at the moment, so callers bind name_ first. The filters use no mipmaps
// because only level 0 is uploaded.
void Texture::ApplyParameters() {
    const GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat_ && IsPowerOfTwo() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace platform
