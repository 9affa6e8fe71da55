/*
 * Gives a drawing test its own small host: the constructor launches it, sizes the globals to its
 * view and opens the drawing layer, and Render then plays out what the test queued there.
 */
#include "tests/support/DrawStage.h"

#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "shell/GameGlobals.h"
#include "tests/support/base/TestHost.h"

DrawStage::DrawStage(platform::Backend backend, int width, int height) : dir(FreshTestDir("draw-stage")) {
    host = std::make_unique<platform::Host>(TestHostConfig(backend, width, height));
    started = host->Launch(this);
    InitEnvironmentVariable(static_cast<float>(width), static_cast<float>(height), 240);
    camera.InitGameCamera(width, height, nullptr);
    graphic.InitGameGraphic(&camera);
    graphic.BeginDraw();
}

DrawStage::~DrawStage() {
    // The host is reset here, before the members are destroyed, so the pictures are released
    // first, while it still exists.
    images.clear();
    host.reset();
}

bool DrawStage::ApplicationDidFinishLaunching() { return platform::Host::Current()->CreateRenderView("draw-test"); }

platform::Renderer* DrawStage::Renderer() { return host->GetRenderer(); }

platform::RecordingBackend* DrawStage::Log() { return Renderer() ? Renderer()->Recording() : nullptr; }

GameImage* DrawStage::Image(int w, int h, const std::function<Px(int, int)>& fill, bool keepPixels) {
    // The count so far names the file, so the first picture is img0.png and the second img1.png.
    std::string path = WriteTestPng(dir + "/img" + std::to_string(images.size()) + ".png", w, h, fill);
    images.push_back(std::make_unique<GameImage>(path, "img", keepPixels));
    return images.back().get();
}

GameImage* DrawStage::Solid(int w, int h, Px p) {
    return Image(w, h, [p](int, int) { return p; });
}

void DrawStage::Render() {
    host->RunFrame(1.0f / 60);
    graphic.ResetDrawingID();
}
