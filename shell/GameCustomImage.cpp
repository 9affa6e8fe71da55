/*
 * Wraps a render target as an image, so that what is drawn into it can be drawn like a loaded
 * picture. Drawing and saving go through the current renderer, and without one they draw and save
 * nothing.
 */
#include "shell/GameCustomImage.h"

#include "platform/FileUtils.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

GameCustomImage::GameCustomImage(int width, int height) {
    ownedBySprite = true;
    customImage_ = true;
    renderTexture = platform::RenderTarget::Create(width, height);
    // Without a target the image keeps no texture or size, and IsUsable stays false.
    if (!renderTexture) return;
    texture = renderTexture->GetTexture();
    texture->SetParameters(true, false);
    textureId = texture->Name();
    SetSize(width, height);
}

GameCustomImage::~GameCustomImage() = default;

bool GameCustomImage::IsUsable() const { return renderTexture && renderTexture->UsableNow(); }

void GameCustomImage::BecomeTargetDraw(bool clear) {
    if (platform::Renderer* r = platform::Renderer::Current()) r->BeginTarget(renderTexture, clear);
}

void GameCustomImage::EndDraw() {
    if (platform::Renderer* r = platform::Renderer::Current()) r->EndTarget(renderTexture);
}

void GameCustomImage::SaveToFile(const std::string& path, std::function<void(bool)> done) {
    platform::Renderer* r = platform::Renderer::Current();
    if (!r || !renderTexture) {
        // On this path done runs before SaveToFile returns; otherwise it is handed to the renderer
        // with the save.
        if (done) done(false);
        return;
    }
    r->SaveTarget(renderTexture, platform::FileUtils::WritableFile(path), std::move(done));
}
