#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Texture.h"

namespace platform {

// An off-screen picture that drawing can be directed into (a framebuffer with a colour
// texture). The texture holds its rows bottom-up, as GL renders them. Shared like
// Texture: the renderer keeps a target alive while a queued command names it.
class RenderTarget {
public:
    // Null when a side is not positive or too large, or GL cannot make the framebuffer.
    static std::shared_ptr<RenderTarget> Create(int width, int height);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned Framebuffer() const { return framebuffer_; }
    // Whether drawing into it works now: a GL target while the context it was made in
    // lives, a target without GL while no context is open. A target that outlived its
    // context has no framebuffer any more (drawing into it would reach the screen).
    bool UsableNow() const;

    // Reads the pixels now, bottom row first, premultiplied RGBA. False without GL. Call it
    // outside the frame's drawing (after the queue has run) to see what was drawn.
    bool ReadPixels(std::vector<std::uint8_t>& out) const;

private:
    RenderTarget() = default;

    std::shared_ptr<Texture> texture_;
    unsigned framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    int generation_ = 0;
};

}  // namespace platform
