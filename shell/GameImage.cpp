/*
 * Turns a PNG into a texture with pixel and world sizes, and answers colour queries from the
 * decoded bytes if they were kept. Loading decodes, makes the texture and then sets the sizes,
 * returning at the first failure with a reason in loadError_, a null texture and zero sizes.
 * GetPixel asks BytesPerPixel first, so it reads no memory when no pixels were kept.
 */
#include "shell/GameImage.h"

#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/Texture.h"
#include "shell/GameGlobals.h"

GameImage::GameImage(const std::string& path, const std::string& imageName, bool keepPixels) : name(imageName) {
    auto decoded = std::make_unique<platform::Image>();
    if (!decoded->LoadPNG(platform::FileUtils::AssetPath(path))) {
        loadError_ = decoded->Error();
        return;
    }
    texture = platform::Texture::FromImage(*decoded);
    if (!texture) {
        loadError_ = "no texture could be made of it";
        return;
    }
    textureId = texture->Name();
    SetSize(texture->Width(), texture->Height());
    if (keepPixels) {
        pixelImage = std::move(decoded);
        // Read through pixelImage because the move above has left decoded null.
        pixels = pixelImage->Data();
        pixelBytes = static_cast<int>(pixelImage->ByteCount());
    }
}

GameImage::GameImage() = default;
GameImage::~GameImage() = default;

void GameImage::SetSize(int width, int height) {
    pixelWidth = width;
    pixelHeight = height;
    worldWidth = static_cast<float>(width) * WORLD_RATIO;
    worldHeight = static_cast<float>(height) * WORLD_RATIO;
}

int GameImage::BytesPerPixel() const {
    if (!pixels || pixelWidth <= 0 || pixelHeight <= 0) return 0;
    // A 64 x 32 picture holding 8192 bytes gives 8192 / 2048 = 4.
    return pixelBytes / (pixelWidth * pixelHeight);
}

GameColor GameImage::GetPixel(int x, int y) const {
    const int bpp = BytesPerPixel();
    if (bpp < 3) return GameColor(0, 0, 0, 1);
    if (x < 0) x = 0;
    if (x > pixelWidth - 1) x = pixelWidth - 1;
    if (y < 0) y = 0;
    if (y > pixelHeight - 1) y = pixelHeight - 1;
    // Rows are stored one after another: with width 10 and 4 bytes per pixel, (3, 2) starts at (3
    // + 2 * 10) * 4 = byte 92.
    const std::uint8_t* p = pixels + (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * pixelWidth) * bpp;
    const float k = 1.0f / 255.0f;
    return GameColor(p[0] * k, p[1] * k, p[2] * k, bpp == 4 ? p[3] * k : 1.0f);
}
