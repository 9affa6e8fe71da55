#pragma once
#include <memory>
#include <string>

#include "platform/Host.h"
#include "shell/AppDelegate.h"

class EntryGameScene;

// The whole game started on a host, as the executable starts it, for tests that drive
// frames by hand. The recording backend needs no display and no GL.
class GameHarness {
public:
    explicit GameHarness(int width = 1280, int height = 720, platform::Backend backend = platform::Backend::Recording,
                         int dpi = 240);
    ~GameHarness();

    bool Started() const { return started_; }
    // Frames with a fixed dt (seconds).
    void RunFrames(int count, float dt = 1.0f / 60.0f);
    platform::Host& Host() { return *host_; }
    EntryGameScene* Root() const;

private:
    AppDelegate app_;
    std::unique_ptr<platform::Host> host_;
    bool started_ = false;
};

// A host of that backend and size whose frames run back to back (no pacing).
platform::HostConfig TestHostConfig(platform::Backend backend, int width, int height);

// A fresh, empty directory under the build tree for one test.
std::string FreshTestDir(const std::string& name);

// A fresh asset root holding only "GameData/Font/Chalkduster.ttf" (a copy of Cabin Sketch Bold).
std::string FontAssetRoot(const std::string& name);

// Queues a window event (an SDL_WINDOWEVENT_* kind) for the host's next frame.
void PushWindowEvent(int kind);

// Writes a 16-bit mono 22050 Hz WAV of the given length (a quiet tone); creates the folders.
bool WriteTestWav(const std::string& path, int milliseconds);
