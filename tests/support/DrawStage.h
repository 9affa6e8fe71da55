#pragma once
// A drawing stage for shell-level tests: a host (recording or headless GL) with its
// renderer, a camera and a drawing layer over the whole view, and small PNG pictures made on
// the spot, kept by the stage. It sets the design size for its view. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "tests/support/base/TestFiles.h"

class DrawStage : public platform::ApplicationDelegate {
public:
    explicit DrawStage(platform::Backend backend = platform::Backend::Recording, int width = 1280, int height = 720);
    ~DrawStage() override;

    bool ApplicationDidFinishLaunching() override;
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}

    platform::Renderer* Renderer();
    platform::RecordingBackend* Log();

    // A picture of w x h pixels, kept by the stage.
    GameImage* Image(int w, int h, const std::function<Px(int, int)>& fill, bool keepPixels = false);
    GameImage* Solid(int w, int h, Px p);

    // Runs the queue as the host does after a frame, then rewinds the pools.
    void Render();

    std::string dir;
    std::unique_ptr<platform::Host> host;
    bool started = false;
    GameCamera camera;
    GameGraphic graphic;
    std::vector<std::unique_ptr<GameImage>> images;
};
