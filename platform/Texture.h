#pragma once
#include <cstdint>
#include <memory>

namespace platform {

class Image;

// A texture of premultiplied RGBA pixels. Shared: the owner holds it through a
// shared_ptr, and the renderer keeps a reference while a queued command uses it, so it
// may be dropped at any time in a frame. Without GL (recording) it has a made-up name and
// no pixels. Main thread only.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // From a decoded picture, premultiplied on upload; null when the picture is empty.
    static std::shared_ptr<Texture> FromImage(const Image& image);
    // width x height from premultiplied RGBA rows (top row first), or cleared to
    // transparent when pixels is null. Null when a side is not positive or too large.
    static std::shared_ptr<Texture> Create(int width, int height, const std::uint8_t* premultipliedRGBA);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Replaces the content (and size) at once; queued commands of this frame draw the new
    // content. For pictures that change at run time, such as text labels.
    bool Update(int width, int height, const std::uint8_t* premultipliedRGBA);

    // Linear or nearest filtering; repeat or clamp-to-edge wrapping. A repeating texture
    // whose sides are not powers of two keeps clamping in GL (OpenGL ES 2.0 allows no
    // more) and the renderer wraps its coordinates in the shader instead.
    void SetParameters(bool linear, bool repeat);
    bool Linear() const { return linear_; }
    bool Repeat() const { return repeat_; }
    bool IsPowerOfTwo() const;
    // Repeat asked for but not possible in GL: the shader wraps.
    bool NeedsShaderWrap() const { return repeat_ && !IsPowerOfTwo(); }

    unsigned Name() const { return name_; }  // GL texture name, or the made-up one
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasGL() const { return gl_; }

private:
    friend class Renderer;
    Texture() = default;
    void ApplyParameters();

    std::uint64_t queueNumber_ = 0;  // the renderer's queue that last took a reference

    unsigned name_ = 0;
    int width_ = 0;
    int height_ = 0;
    int generation_ = 0;
    bool gl_ = false;
    bool linear_ = true;
    bool repeat_ = false;
};

}  // namespace platform
