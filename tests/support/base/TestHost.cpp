/*
 * Builds a host configuration with pacing off and other fields at their defaults, and puts window
 * events on SDL's own queue, where they wait until events are next polled.
 */
#include "tests/support/base/TestHost.h"

#include <SDL.h>

platform::HostConfig TestHostConfig(platform::Backend backend, int width, int height) {
    platform::HostConfig config;
    config.backend = backend;
    config.width = width;
    config.height = height;
    config.paced = false;
    return config;
}

void PushWindowEvent(int kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(kind);
    SDL_PushEvent(&e);
}
