#pragma once
// A drawing stage for tests: a host (recording or headless GL) with its renderer, a
// camera and a drawing layer, and small PNG pictures made on the spot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/Image.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "tests/common/TestFixtures.h"

struct Px {
    std::uint8_t r, g, b, a;
};

// Writes a w x h RGBA PNG whose pixel (x, y from the top) is fill(x, y); returns its path.
inline std::string WriteTestPng(const std::string& path, int w, int h, const std::function<Px(int, int)>& fill) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Px p = fill(x, y);
            std::uint8_t* d = &rgba[static_cast<std::size_t>(y * w + x) * 4];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            d[3] = p.a;
        }
    platform::Image::WritePNG(path, w, h, rgba.data(), false);
    return path;
}

class DrawStage : public platform::ApplicationDelegate {
public:
    explicit DrawStage(platform::Backend backend = platform::Backend::Recording, int width = 1280, int height = 720)
        : dir(FreshTestDir("draw-stage")) {
        host = std::make_unique<platform::Host>(TestHostConfig(backend, width, height));
        started = host->Launch(this);
        InitEnvironmentVariable(static_cast<float>(width), static_cast<float>(height), 240);
        camera.InitGameCamera(width, height, nullptr);
        graphic.InitGameGraphic(&camera);
        graphic.BeginDraw();
    }
    ~DrawStage() override {
        images.clear();
        host.reset();
    }
    bool ApplicationDidFinishLaunching() override { return platform::Host::Current()->CreateRenderView("draw-test"); }
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}

    platform::Renderer* Renderer() { return host->GetRenderer(); }
    platform::RecordingBackend* Log() { return Renderer() ? Renderer()->Recording() : nullptr; }

    // A picture of w x h pixels, kept by the stage.
    GameImage* Image(int w, int h, const std::function<Px(int, int)>& fill, bool keepPixels = false) {
        std::string path = WriteTestPng(dir + "/img" + std::to_string(images.size()) + ".png", w, h, fill);
        images.push_back(std::make_unique<GameImage>(path, "img", keepPixels));
        return images.back().get();
    }
    GameImage* Solid(int w, int h, Px p) {
        return Image(w, h, [p](int, int) { return p; });
    }

    // Runs the queue as the host does after a frame, then rewinds the pools.
    void Render() {
        host->RunFrame(1.0f / 60);
        graphic.ResetDrawingID();
    }

    std::string dir;
    std::unique_ptr<platform::Host> host;
    bool started = false;
    GameCamera camera;
    GameGraphic graphic;
    std::vector<std::unique_ptr<GameImage>> images;
};
