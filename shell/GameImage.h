#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "shell/GameColor.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform

// One picture as a texture, with its pixel and world sizes. File images are decoded from
// PNG; the decoded pixels are kept only when asked (for pixel hit tests). Owned by the
// image manager when registered, by a sprite when ownedBySprite is set, otherwise by
// whoever loaded it. The texture is shared with the renderer, so deleting an image in the
// middle of a frame is safe.
class GameImage {
public:
    // Decodes the PNG at path (packaged or absolute). A missing, corrupt, truncated or
    // oversized file gives an image without texture: IsLoaded() is false.
    GameImage(const std::string& path, const std::string& name, bool keepPixels);
    GameImage(const GameImage&) = delete;
    GameImage& operator=(const GameImage&) = delete;
    virtual ~GameImage();

    // An off-screen picture (GameCustomImage), stored upside down.
    bool IsCustomImage() const { return customImage_; }
    bool IsLoaded() const { return texture != nullptr; }
    // Why the file did not load ("missing", "CRC error", ...); empty when it loaded.
    const std::string& LoadError() const { return loadError_; }

    // The kept pixel at (x, y), clamped into the picture, row 0 at the top; opaque black
    // without kept pixels. Alpha is read only from 4-byte pixels, otherwise 1.
    GameColor GetPixel(int x, int y) const;
    int BytesPerPixel() const;

    unsigned textureId = 0;  // the texture's name
    bool ownedBySprite = false;
    float worldWidth = 0;  // pixel size x WORLD_RATIO
    float worldHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::string name;
    std::unique_ptr<platform::Image> pixelImage;  // the kept decoded picture, or null
    std::shared_ptr<platform::Texture> texture;
    const std::uint8_t* pixels = nullptr;  // into pixelImage, or null
    int pixelBytes = 0;

protected:
    GameImage();
    void SetSize(int width, int height);
    bool customImage_ = false;

private:
    std::string loadError_;
};
