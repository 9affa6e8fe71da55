// Benchmarks run headless (the offscreen video driver) unless the caller chose a driver.
#include <cstdlib>

namespace {
const bool kHeadless = setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0;
}
