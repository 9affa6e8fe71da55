/*
 * Runs the whole game headless for a fixed number of frames and checks the PNG it leaves, then
 * checks that a screenshot that cannot be written makes the run fail. The first test builds its
 * own small data tree of flat colours, so a pixel's colour tells which picture was drawn there.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/HostOptions.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "tests/support/base/TestFiles.h"

namespace {

// A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
void Png(const std::string& path, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    ASSERT_TRUE(platform::Image::WritePNG(path, w, h, px.data(), false));
}

TEST(Screenshot, AHeadlessRunWritesTheLoadingScreen) {
    const std::string data = FreshTestDir("shot-data");
    const std::string graphic = data + "/GameData/Graphic/";
    platform::FileUtils::MakeDirectories(graphic + "game_images");
    platform::FileUtils::WriteFileAtomic(graphic + "image_data.dat", "");
    platform::FileUtils::MakeDirectories(data + "/GameData/Sound");
    for (const char* list : {"sound_data.dat", "loopsound_data.dat", "music_data.dat"})  // empty lists: whole
        platform::FileUtils::WriteFileAtomic(data + "/GameData/Sound/" + list, "");
    // 32 x 18 has the same 16:9 shape as the 640 x 360 screen, so the door can cover it without
    // being distorted.
    Png(graphic + "game_images/door_bg.png", 32, 18, 40, 90, 160);
    Png(graphic + "game_images/logo.png", 30, 10, 240, 200, 20);

    HostOptions o;
    o.headless = true;
    o.paced = false;
    o.frames = 30;
    o.width = 640;
    o.height = 360;
    o.dataDir = data;
    o.homeDir = FreshTestDir("shot-home");
    o.screenshot = FreshTestDir("shot-out") + "/shot.png";
    std::string summary, error;
    ASSERT_EQ(RunGame(o, summary, error), 0) << error;
    EXPECT_NE(summary.find("frames=30"), std::string::npos);

    platform::Image shot;
    ASSERT_TRUE(shot.LoadPNG(o.screenshot));
    ASSERT_EQ(shot.Width(), 640);
    ASSERT_EQ(shot.Height(), 360);
    auto px = [&](int x, int y) { return shot.Data() + (y * 640 + x) * shot.Channels(); };
    EXPECT_NEAR(px(10, 10)[2], 160, 2);  // the door fills the screen
    EXPECT_NEAR(px(630, 350)[1], 90, 2);
    EXPECT_NEAR(px(320, 180)[0], 240, 2);  // the logo: 30 of the screen's 113.8 units, centred
    // 640 / 113.8 is about 5.6 pixels a unit, so the logo reaches 15 x 5.6 = 84 pixels from the
    // centre: 80 is still inside, 100 is door again.
    EXPECT_NEAR(px(320 + 80, 180)[0], 240, 2);
    EXPECT_NEAR(px(320 + 100, 180)[0], 40, 2);
}

TEST(Screenshot, AnUnwritablePathIsAnError) {
    HostOptions o;
    o.headless = true;
    o.paced = false;
    o.frames = 2;
    o.width = 160;
    o.height = 96;
    o.homeDir = FreshTestDir("shot-home2");
    // A plain file as the parent makes the write fail whatever the user's rights, even for root.
    const std::string blocker = FreshTestDir("shot-blocked") + "/file";
    platform::FileUtils::WriteFileAtomic(blocker, "x");
    o.screenshot = blocker + "/shot.png";  // a folder inside a plain file
    std::string summary, error;
    EXPECT_NE(RunGame(o, summary, error), 0);
    // The status alone could come from another failure; the text ties it to the screenshot.
    EXPECT_NE(error.find("screenshot"), std::string::npos) << error;
}

}  // namespace
