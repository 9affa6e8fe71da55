/*
 * Feeds screen sizes and DPI values to InitEnvironmentVariable and compares the global metrics it
 * sets with values worked out by hand, one named case per screen.
 */
#include <cmath>
#include <string>

#include <ostream>

#include <gtest/gtest.h>

#include "shell/GameGlobals.h"

namespace {

struct MetricCase {
    const char* name;
    float w, h;
    int dpi;
    // In these cases worldH is 64 times the widening factor c, worldW keeps the screen's aspect,
    // scale is 10 * worldW / w and dpiRatio is sqrt(dpi / 240). For 1024x768, c = 1.25 gives 80
    // high, 106.67 wide and a scale of 1066.7 / 1024 = 25/24.
    float worldW, worldH, scale, invScale, dpiRatio;
    friend void PrintTo(const MetricCase& c, std::ostream* os) { *os << c.name; }
};

class EnvironmentMetrics : public ::testing::TestWithParam<MetricCase> {};

TEST_P(EnvironmentMetrics, MatchScreen) {
    const MetricCase& c = GetParam();
    // Overwrites process-wide globals, which keep the last case's values afterwards.
    InitEnvironmentVariable(c.w, c.h, c.dpi);
    EXPECT_FLOAT_EQ(SCREEN_WIDTH, c.w);
    EXPECT_FLOAT_EQ(SCREEN_HEIGHT, c.h);
    EXPECT_NEAR(WORLD_WIDTH, c.worldW, 1e-4);
    EXPECT_NEAR(WORLD_HEIGHT, c.worldH, 1e-4);
    EXPECT_NEAR(WORLD_SCALE, c.scale, 1e-6);
    EXPECT_NEAR(INVERT_WORLD_SCALE, c.invScale, 1e-6);
    EXPECT_NEAR(DEVICE_DPI_RATIO, c.dpiRatio, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EnvironmentMetrics,
    ::testing::Values(
        // 4:3 is widened: c = 1.25
        MetricCase{"s1024x768", 1024, 768, 240, 320.0f / 3, 80, 25.0f / 24, 0.96f, 1},
        MetricCase{"s1920x1080", 1920, 1080, 480, 1024.0f / 9, 64, 16.0f / 27, 27.0f / 16, std::sqrt(2.0f)},
        // exactly 5:3 gives c a hair below 1, which becomes 1
        MetricCase{"s800x480", 800, 480, 240, 800.0f / 480 * 64, 64, 800.0f / 480 * 64 / 80, 80 / (800.0f / 480 * 64),
                   1},
        // a low DPI, which an integer division would turn into 0
        MetricCase{"s1280x720_dpi160", 1280, 720, 160, 1024.0f / 9, 64, 8.0f / 9, 9.0f / 8, std::sqrt(160.0f / 240)}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
