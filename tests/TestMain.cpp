#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Headless by default; a developer can still point the tests at a real display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
