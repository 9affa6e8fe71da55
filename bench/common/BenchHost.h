#pragma once
#include <string>

#include <benchmark/benchmark.h>

#include "platform/Host.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"

// A host with a 1280 x 720 render view and no game, for drawing benchmarks: the recording
// backend, or OpenGL ES 2.0 on the offscreen driver. Once started, the game's environment
// (design size, ratios) is set for that view.
class BenchHost {
public:
    explicit BenchHost(platform::Backend backend);
    bool Started() const { return started_; }
    // False, with the benchmark skipped and the host's error, when the host did not start.
    bool StartedOrSkip(benchmark::State& state) const;
    const std::string& Error() const { return host_.LastError(); }
    platform::Host& Host() { return host_; }

private:
    class App : public platform::ApplicationDelegate {
    public:
        bool ApplicationDidFinishLaunching() override;
        void ApplicationDidEnterBackground() override {}
        void ApplicationWillEnterForeground() override {}
    };
    static platform::HostConfig Config(platform::Backend backend);
    App app_;
    platform::Host host_;
    bool started_ = false;
};

// A camera over the 1280 x 720 view and a drawing layer on it.
struct BenchCanvas {
    BenchCanvas() {
        camera.InitGameCamera(1280, 720, nullptr);
        graphic.InitGameGraphic(&camera);
    }
    GameCamera camera;
    GameGraphic graphic;
};
