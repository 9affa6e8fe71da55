#pragma once
#include <string>

#include "platform/Host.h"

// A host with a 1280 x 720 render view and no game, for drawing benchmarks: the recording
// backend, or OpenGL ES 2.0 on the offscreen driver.
class BenchHost {
public:
    explicit BenchHost(platform::Backend backend);
    bool Started() const { return started_; }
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
