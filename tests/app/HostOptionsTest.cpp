/*
 * Feeds argument lists to ParseHostOptions and checks the fields it fills, and that it returns
 * false with a message for lists it must refuse. The game itself is not run, so a failure here
 * points at the parsing alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HostOptions.h"

namespace {

TEST(HostOptions, ParsesEveryOption) {
    HostOptions o;
    std::string err;
    // The seed -7 checks that a value may begin with a dash without being taken for an option.
    // --screenshot stands with --frames because it is refused without it, as RefusesBadInput
    // checks.
    ASSERT_TRUE(ParseHostOptions({"--width", "800", "--height", "480", "--fullscreen", "--headless", "--frames", "130",
                                  "--data", "/d", "--home", "/h", "--seed", "-7", "--unpaced", "--screenshot", "s.png"},
                                 o, err))
        << err;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 130);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.homeDir, "/h");
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, -7);
    EXPECT_FALSE(o.paced);
    EXPECT_EQ(o.screenshot, "s.png");
}

TEST(HostOptions, ParsesTheDesktopBridgeOptions) {
    HostOptions o;
    std::string err;
    // The defaults are checked first, so the values after the parse can only come from the
    // arguments.
    EXPECT_TRUE(o.pickImage.empty());
    EXPECT_FALSE(o.advertStandIn);
    ASSERT_TRUE(ParseHostOptions({"--pick-image", "/p/face.png", "--advert-stand-in"}, o, err)) << err;
    EXPECT_EQ(o.pickImage, "/p/face.png");
    EXPECT_TRUE(o.advertStandIn);
    EXPECT_FALSE(ParseHostOptions({"--pick-image"}, o, err));
}

TEST(HostOptions, RefusesBadInput) {
    // Values that are missing, empty, not numbers, followed by other text or too large for an
    // integer, and plain numbers refused for their size: 0 frames, width 10.
    const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                       {"--frames", "nine"},
                                                       {"--frames", "0"},
                                                       {"--frames", "12x"},
                                                       {"--width", "10"},
                                                       {"--frames", "99999999999999999999"},
                                                       {"--seed", ""},
                                                       {"--colour"},
                                                       {"frames"},
                                                       {"--screenshot", "s.png"},
                                                       {"--frames", "3", "--screenshot"},
                                                       {"--frames", "3", "--screenshot", ""}};
    for (const auto& args : bad) {
        HostOptions o;
        std::string err;
        // Several lists begin with --frames, so this label alone does not tell which of them
        // failed.
        EXPECT_FALSE(ParseHostOptions(args, o, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

}  // namespace
