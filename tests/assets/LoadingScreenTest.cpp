#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/Image.h"
#include "tests/support/base/TestFiles.h"

namespace {

const std::string kData = std::string(TAMVIK_BINARY_DIR) + "/app/GameData";
const std::string kGame = std::string(TAMVIK_BINARY_DIR) + "/app/tamvik";

std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    status = pclose(p);
    return out;
}

const std::uint8_t* Pixel(const platform::Image& img, int x, int y) {
    return img.Data() + (static_cast<std::size_t>(y) * img.Width() + x) * img.Channels();
}

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
    return d;
}

// The real game, headless, with the built GameData: after 30 frames of the loading screen
// the screen shows the whole door picture with the logo 30 world units wide in its middle,
// and no picture was asked for by a name the image list lacks.
TEST(LoadingScreenPictures, ShowTheDoorAndTheLogoFromTheBuiltTree) {
    std::string dir = FreshTestDir("loading-shot");
    std::string shot = dir + "/shot.png";
    int status = 0;
    std::string out = RunCommand(kGame + " --headless --unpaced --frames 30 --width 1280 --height 720 --screenshot " +
                                     shot + " --home " + dir + "/home",
                                 status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("frames=30 screen=0"), std::string::npos) << out;
    EXPECT_NE(out.find("imageFallbacks=0"), std::string::npos) << out;

    platform::Image screen, door, logo;
    ASSERT_TRUE(screen.LoadPNG(shot));
    ASSERT_TRUE(door.LoadPNG(kData + "/Graphic/game_images/door_bg.png"));
    ASSERT_TRUE(logo.LoadPNG(kData + "/Graphic/game_images/logo.png"));
    ASSERT_EQ(screen.Width(), 1280);
    ASSERT_EQ(screen.Height(), 720);
    ASSERT_EQ(door.Width(), 1280);
    ASSERT_EQ(door.Height(), 720);

    // the door fills the screen: away from the logo the screen is the door picture
    int doorChecked = 0, doorOff = 0;
    for (int y = 4; y < 720; y += 37)
        for (int x = 4; x < 1280; x += 41) {
            if (x > 440 && x < 840 && y > 280 && y < 440) continue;  // under the logo
            ++doorChecked;
            if (Distance(Pixel(screen, x, y), Pixel(door, x, y)) > 12) ++doorOff;
        }
    EXPECT_LE(doorOff * 50, doorChecked) << doorOff << " of " << doorChecked << " door samples differ";

    // the logo: 30 of the screen's 113.8 world units wide, centred, its aspect kept
    double w = 1280.0 * 30.0 / (64.0 * 1280.0 / 720.0);
    double scale = w / logo.Width();
    double h = logo.Height() * scale;
    int logoChecked = 0, logoOff = 0;
    for (int ly = 2; ly < logo.Height(); ly += 5)
        for (int lx = 2; lx < logo.Width(); lx += 7) {
            const std::uint8_t* l = Pixel(logo, lx, ly);
            if (logo.Channels() != 4 || l[3] != 255) continue;
            // only where the logo is flat over a few pixels, so scaling does not blur it
            const std::uint8_t* r = Pixel(logo, std::min(lx + 3, logo.Width() - 1), ly);
            const std::uint8_t* d = Pixel(logo, lx, std::min(ly + 3, logo.Height() - 1));
            if (Distance(l, r) > 4 || Distance(l, d) > 4) continue;
            int sx = static_cast<int>(640 - w / 2 + (lx + 0.5) * scale);
            int sy = static_cast<int>(360 - h / 2 + (ly + 0.5) * scale);
            ++logoChecked;
            if (Distance(Pixel(screen, sx, sy), l) > 40) ++logoOff;
        }
    ASSERT_GT(logoChecked, 100);
    EXPECT_LE(logoOff * 10, logoChecked) << logoOff << " of " << logoChecked << " logo samples differ";

    // the logo's shape is centred in its picture, so that it sits in the middle of the screen
    ASSERT_EQ(logo.Channels(), 4);
    int left = logo.Width(), right = -1, top = logo.Height(), bottom = -1;
    for (int y = 0; y < logo.Height(); ++y)
        for (int x = 0; x < logo.Width(); ++x)
            if (Pixel(logo, x, y)[3] > 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(left, logo.Width() - 1 - right, 2) << "left " << left << ", right " << right;
    EXPECT_NEAR(top, logo.Height() - 1 - bottom, 2) << "top " << top << ", bottom " << bottom;
}

}  // namespace
