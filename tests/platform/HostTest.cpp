/*
 * Drives a platform host through its life without a visible window: launch, frames, mouse and key
 * input, focus changes, quitting and shutdown, plus a check that long runs don't grow memory. A
 * test builds an app delegate and a host, calls Launch, queues SDL events and then runs frames,
 * which carry the events to the app's listeners and hooks. The probe app stores what reaches it
 * for the test to read. Each app is declared before its host, so it outlives the callbacks that
 * capture it.
 */
#include <SDL.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DrawCommand.h"
#include "platform/Host.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "tests/support/base/TestHost.h"

namespace {

// An application that records its hooks and the touches of its scene.
class ProbeLayer : public platform::Layer {
public:
    void Update(float dt) override { ++updates; }
    void Draw() override { ++draws; }
    int updates = 0;
    int draws = 0;
};

class ProbeApp : public platform::ApplicationDelegate {
public:
    bool ApplicationDidFinishLaunching() override {
        platform::Host* host = platform::Host::Current();
        if (!host->CreateRenderView("probe")) return false;
        auto* scene = new platform::Scene();
        layer = new ProbeLayer();
        layer->ScheduleUpdate();
        scene->AddChild(layer);
        host->RunWithScene(scene);
        platform::TouchListener t;
        t.owner = this;
        t.onTouchesBegan = [this](const platform::TouchList& l) { began.insert(began.end(), l.begin(), l.end()); };
        t.onTouchesMoved = [this](const platform::TouchList& l) { moved.insert(moved.end(), l.begin(), l.end()); };
        t.onTouchesEnded = [this](const platform::TouchList& l) { ended.insert(ended.end(), l.begin(), l.end()); };
        host->Dispatcher().AddTouchListener(t);
        platform::KeyboardListener k;
        k.owner = this;
        k.onKeyPressed = [this](int code) { keys.push_back(code); };
        host->Dispatcher().AddKeyboardListener(k);
        return true;
    }
    // Stopping the animation is the app's own part in going to the background; the foreground hook
    // must start it again or updates stay frozen.
    void ApplicationDidEnterBackground() override {
        ++backgrounds;
        platform::Host::Current()->StopAnimation();
    }
    void ApplicationWillEnterForeground() override {
        ++foregrounds;
        platform::Host::Current()->StartAnimation();
    }
    ProbeLayer* layer = nullptr;
    std::vector<platform::Touch> began, moved, ended;
    std::vector<int> keys;
    int backgrounds = 0, foregrounds = 0;
};

platform::HostConfig Headless() { return TestHostConfig(platform::Backend::Headless, 320, 200); }

TEST(Host, HeadlessWindowRunsFramesAndMapsTheMouseAsTouch) {
    ProbeApp app;
    platform::Host host(Headless());
    ASSERT_TRUE(host.Launch(&app)) << host.LastError();
    EXPECT_FLOAT_EQ(host.GetVisibleSize().width, 320);
    EXPECT_FLOAT_EQ(host.GetVisibleSize().height, 200);
    EXPECT_EQ(host.GetDPI(), 240);

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 50;  // from the top
    SDL_PushEvent(&down);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&key);
    // One frame takes all three queued events and still runs exactly one update and one draw.
    host.RunFrame();
    ASSERT_EQ(app.began.size(), 1u);
    EXPECT_FLOAT_EQ(app.began[0].x, 10);
    EXPECT_FLOAT_EQ(app.began[0].y, 150);  // origin bottom-left
    EXPECT_EQ(app.ended.size(), 1u);
    // 41 is the value of SDL_SCANCODE_ESCAPE, so the listener gets the scancode and not the
    // keycode, which is 27 for Escape.
    EXPECT_EQ(app.keys, std::vector<int>{41});
    EXPECT_EQ(app.layer->updates, 1);
    EXPECT_EQ(app.layer->draws, 1);
}

std::vector<int> Ids(const std::vector<platform::Touch>& touches) {
    std::vector<int> ids;
    ids.reserve(touches.size());
    for (const platform::Touch& t : touches) ids.push_back(t.id);
    return ids;
}

// Left button = finger 0, right button = finger 1; the cursor moves the first finger while it is held.
TEST(Host, RightButtonIsASecondFinger) {
    ProbeApp app;
    platform::Host host(Headless());
    ASSERT_TRUE(host.Launch(&app)) << host.LastError();
    auto button = [](Uint32 type, Uint8 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    auto motion = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    };
    // Expected trace: the presses begin fingers 0 and 1, the move to 30 goes to finger 0, the left
    // release ends finger 0, the move to 40 then goes to finger 1, and the right release ends
    // finger 1.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 10);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 10);  // a repeated press is not a new finger
    motion(30, 10);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 10);
    motion(40, 10);  // only the right button is held now
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 40, 10);
    // The middle button has no finger, so its release adds nothing to ended.
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 40, 10);
    // All eight events are taken in this one frame, and the two moves stay separate instead of
    // merging into the last.
    host.RunFrame();
    EXPECT_EQ(Ids(app.began), (std::vector<int>{0, 1}));
    EXPECT_EQ(Ids(app.moved), (std::vector<int>{0, 1}));
    EXPECT_EQ(Ids(app.ended), (std::vector<int>{0, 1}));
    ASSERT_EQ(app.moved.size(), 2u);
    EXPECT_FLOAT_EQ(app.moved[0].x, 30);
    EXPECT_FLOAT_EQ(app.moved[1].x, 40);
}

TEST(Host, FocusLossIsBackgroundAndStopsTheFrames) {
    ProbeApp app;
    platform::Host host(Headless());
    ASSERT_TRUE(host.Launch(&app)) << host.LastError();
    host.RunFrame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The frame that takes the focus loss already runs no update, and the next one shows that the
    // pause lasts: updates stays at the 1 from before.
    host.RunFrame();
    host.RunFrame();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_TRUE(host.IsInBackground());
    EXPECT_EQ(app.layer->updates, 1);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already away: no second hook
    host.RunFrame();
    EXPECT_EQ(app.backgrounds, 1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Regaining focus resumes within the same frame: the hook runs once and updates goes from 1 to
    // 2 in this single call.
    host.RunFrame();
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_EQ(app.layer->updates, 2);
}

TEST(Host, StopsAfterMaxFramesAndClosesOnQuit) {
    ProbeApp app;
    platform::HostConfig c = Headless();
    c.maxFrames = 5;
    platform::Host host(c);
    ASSERT_TRUE(host.Launch(&app));
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(host.FramesRun(), 5);
    EXPECT_EQ(app.backgrounds, 0) << "a frame count is not a close";

    ProbeApp app2;
    platform::Host host2(Headless());
    ASSERT_TRUE(host2.Launch(&app2));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit waits in the queue before Run starts, so it is handled ahead of the first frame and
    // FramesRun stays 0.
    SDL_PushEvent(&quit);
    EXPECT_EQ(host2.Run(), 0);
    EXPECT_EQ(host2.FramesRun(), 0);
    EXPECT_EQ(app2.backgrounds, 1) << "closing sends the game to the background first (it saves there)";
}

TEST(Host, RecordingBackendNeedsNoDisplay) {
    ProbeApp app;
    platform::HostConfig c;
    c.backend = platform::Backend::Recording;
    c.width = 1024;
    c.height = 768;
    c.dpi = 480;
    platform::Host host(c);
    ASSERT_TRUE(host.Launch(&app));
    EXPECT_FLOAT_EQ(host.GetVisibleSize().width, 1024);
    EXPECT_EQ(host.GetDPI(), 480);
    host.RunFrame(1.0f / 60);
    EXPECT_EQ(app.layer->draws, 1);
    // Shutdown clears the current host while the object is still in scope, so Current can be null
    // before the destructor runs.
    host.Shutdown();
    EXPECT_EQ(platform::Host::Current(), nullptr);
}

// A textured quad over the whole screen, every frame.
class FullScreenLayer : public platform::Layer {
public:
    void Draw() override {
        // Made on the first draw, when the render view exists, and kept for later frames, so the
        // memory test doesn't measure repeated texture creation.
        if (!texture) {
            std::vector<std::uint8_t> px(64 * 64 * 4, 160);
            texture = platform::Texture::Create(64, 64, px.data());
        }
        const platform::Size size = platform::Host::Current()->GetVisibleSize();
        platform::DrawCommand quad;
        // The command takes a bare pointer, so the layer holds the shared one to keep the texture
        // alive after Draw returns.
        quad.texture = texture.get();
        quad.vertexCount = 4;
        // Corner order is lower left, upper left, lower right, upper right: at 320 x 200, corner 1
        // is (0, 200) and corner 2 is (320, 0).
        const float x[4] = {0, 0, size.width, size.width}, y[4] = {0, size.height, 0, size.height};
        for (int i = 0; i < 4; ++i) {
            quad.vertices[i * 3] = x[i];
            quad.vertices[i * 3 + 1] = y[i];
            quad.texCoords[i * 2] = x[i] > 0 ? 1.0f : 0.0f;
            quad.texCoords[i * 2 + 1] = y[i] > 0 ? 1.0f : 0.0f;
            for (int c = 0; c < 4; ++c) quad.colors[i * 4 + c] = 0.8f;
        }
        platform::Renderer::Current()->Draw(quad);
    }
    std::shared_ptr<platform::Texture> texture;
};

class FullScreenApp : public platform::ApplicationDelegate {
public:
    bool ApplicationDidFinishLaunching() override {
        platform::Host* host = platform::Host::Current();
        if (!host->CreateRenderView("full")) return false;
        auto* scene = new platform::Scene();
        scene->AddChild(new FullScreenLayer());
        host->RunWithScene(scene);
        return true;
    }
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}
};

// The first two fields of statm are total and resident size in pages; with 4096-byte pages, 1000
// resident pages give 1000 x 4 = 4000 kilobytes. If the file can't be read the result is 0.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Headless frames run back to back leave no work queued in the driver: the offscreen
// surface's swap waits for nothing, and without a wait each full-screen frame left a few
// kilobytes (hundreds at 1280 x 720 with a busy scene) behind, for good.
TEST(Host, ThousandsOfFullScreenHeadlessFramesKeepMemoryFlat) {
#if defined(TAMVIK_SANITIZE)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: resident memory grows anyway";
#endif
    FullScreenApp app;
    platform::Host host(Headless());
    ASSERT_TRUE(host.Launch(&app)) << host.LastError();
    for (int i = 0; i < 500; ++i) host.RunFrame(1.0f / 60);  // pools and caches grow
    const long settled = ResidentKilobytes();
    for (int i = 0; i < 2500; ++i) host.RunFrame(1.0f / 60);
    // The limit works out to about 0.4 kilobytes a frame: a steady loss of 1 kilobyte a frame
    // would add 2500 and fail.
    EXPECT_LT(ResidentKilobytes() - settled, 1024) << "kilobytes grown over 2500 frames";
}

}  // namespace
