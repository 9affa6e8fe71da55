#pragma once
// The whole game started on a host, as the executable starts it, for tests that drive
// frames by hand. The recording backend needs no display and no GL. Main thread only; one
// harness at a time (the game keeps its state in globals).
#include <memory>

#include "platform/Host.h"
#include "shell/AppDelegate.h"

class EntryGameScene;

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
