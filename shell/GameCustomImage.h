#pragma once
#include <functional>
#include <memory>
#include <string>

#include "shell/GameImage.h"

namespace platform {
class RenderTarget;
}

// An off-screen image: drawing can be directed into it (through GameGraphic's target
// stack) and it can be drawn like any image. Its texture holds its rows bottom-up, which
// the drawing layer undoes. Owned by the sprite that shows it (ownedBySprite) or its
// maker; the render target is shared with the renderer, so it may be deleted in the same
// frame it was drawn into or saved.
class GameCustomImage : public GameImage {
public:
    GameCustomImage(int width, int height);
    ~GameCustomImage() override;

    // Whether drawing into it works now (false once the GL context it was made in is gone).
    bool IsUsable() const;

    // Begins drawing into the image, cleared to transparent black when clear.
    void BecomeTargetDraw(bool clear);
    void EndDraw();
    // Queues a save of what the image holds at this point of the frame as a PNG with
    // alpha; path relative to the writable directory (or absolute). done(ok) is optional.
    void SaveToFile(const std::string& path, std::function<void(bool)> done = {});

    std::shared_ptr<platform::RenderTarget> renderTexture;
};
