/*
 * Wraps a texture in a framebuffer and ties it to the GL context it was made in. Create notes the
 * context's generation; the other methods compare it with the current one before they rely on the
 * framebuffer. Without GL a target is only a texture and a size.
 */
#include "platform/RenderTarget.h"

#include <GLES2/gl2.h>

#include "platform/GraphicsContext.h"

namespace platform {

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height) {
    std::shared_ptr<Texture> tex = Texture::Create(width, height, nullptr);
    if (!tex) return nullptr;
    std::shared_ptr<RenderTarget> t(new RenderTarget());
    t->texture_ = tex;
    t->width_ = width;
    t->height_ = height;
    tex->SetParameters(true, false);
    if (!tex->HasGL()) return t;
    // Set before the framebuffer exists, so that the destructor also deletes it when the
    // completeness check below fails.
    t->generation_ = GraphicsContext::Generation();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &t->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->Name(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) return nullptr;
    return t;
}

RenderTarget::~RenderTarget() {
    // Framebuffer names belong to their context: in a later one the same number could name another
    // framebuffer.
    if (framebuffer_ && GraphicsContext::HasGL() && generation_ == GraphicsContext::Generation()) {
        glDeleteFramebuffers(1, &framebuffer_);
    }
}

bool RenderTarget::UsableNow() const {
    if (!texture_ || !texture_->HasGL()) return !GraphicsContext::HasGL();
    return framebuffer_ && GraphicsContext::HasGL() && generation_ == GraphicsContext::Generation();
}

bool RenderTarget::ReadPixels(std::vector<std::uint8_t>& out) const {
    out.clear();
    if (!framebuffer_ || !GraphicsContext::HasGL() || generation_ != GraphicsContext::Generation()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Four bytes a pixel, so 2 x 3 takes 24; widening first keeps the product out of int.
    out.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
