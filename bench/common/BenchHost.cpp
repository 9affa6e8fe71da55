/*
 * Launches a host with an unpaced 1280 by 720 view for benchmarks, and lets a benchmark skip
 * itself if that launch failed.
 */
#include "bench/common/BenchHost.h"

#include <cstdlib>

#include "shell/GameGlobals.h"

bool BenchHost::App::ApplicationDidFinishLaunching() { return platform::Host::Current()->CreateRenderView("bench"); }

platform::HostConfig BenchHost::Config(platform::Backend backend) {
    // The final 0 keeps a driver the caller already set; this runs while host_ is initialised,
    // before Launch.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::HostConfig config;
    config.backend = backend;
    config.width = 1280;
    config.height = 720;
    config.paced = false;
    return config;
}

BenchHost::BenchHost(platform::Backend backend) : host_(Config(backend)) {
    started_ = host_.Launch(&app_);
    if (started_) InitEnvironmentVariable(1280, 720, 240);
}

bool BenchHost::StartedOrSkip(benchmark::State& state) const {
    if (!started_) state.SkipWithError(host_.LastError().c_str());
    return started_;
}
