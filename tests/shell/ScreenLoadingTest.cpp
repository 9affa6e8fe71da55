/*
 * Runs the game on a temporary data folder and checks what the loading screen shows, first as
 * geometry in recorded draw commands, then as pixels in saved screenshots. Each test creates the
 * pictures it wants before it builds the GameHarness, because the game looks for them under the
 * redirected asset root. The door and the logo are plain colours, so one pixel is enough to tell
 * them apart.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "platform/Host.h"
#include "platform/Image.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "shell/EntryGameScene.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameController.h"
#include "shell/GameScreen.h"
#include "tests/support/base/TestFiles.h"
#include "tests/support/game/GameHarness.h"

namespace {

const Px kDoor{150, 75, 30, 255};
const Px kLogo{250, 220, 0, 255};

// A data folder holding only the two loading pictures (no image list).
class LoadingPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is shared by the whole process, so it is kept here for TearDown to put
        // back; later tests would otherwise look for their files in this folder.
        oldRoot = platform::FileUtils::AssetRoot();
        root = FreshTestDir("loading-data");
        platform::FileUtils::MakeDirectories(root + "/GameData/Graphic/game_images");
        platform::FileUtils::SetAssetRoot(root);
    }
    void TearDown() override { platform::FileUtils::SetAssetRoot(oldRoot); }
    void Door() {
        WriteTestPng(root + "/GameData/Graphic/game_images/door_bg.png", 64, 36, [](int, int) { return kDoor; });
    }
    // 60 x 20 with a transparent frame of 2 pixels
    void Logo() {
        WriteTestPng(root + "/GameData/Graphic/game_images/logo.png", 60, 20, [](int x, int y) {
            return x < 2 || y < 2 || x >= 58 || y >= 18 ? Px{0, 0, 0, 0} : kLogo;
        });
    }
    std::string oldRoot, root;
};

b2Vec2 Corner(const platform::RecordedCommand* c, int i) {
    // Vertices are stored as x, y, z triples, hence the step of 3. Corners 0 and 3 lie diagonally
    // opposite, so these two give the whole rectangle.
    float x, y, z;
    c->draw.transform.Apply(c->draw.vertices[i * 3], c->draw.vertices[i * 3 + 1], 0, x, y, z);
    return b2Vec2(x, y);
}

TEST_F(LoadingPictures, DrawsTheDoorOverTheScreenAndTheLogo30UnitsWide) {
    Door();
    Logo();
    GameHarness game(1280, 720);
    game.RunFrames(1);
    auto draws = game.Host().GetRenderer()->Recording()->Draws();
    ASSERT_EQ(draws.size(), 2u);
    // the door covers the screen exactly
    EXPECT_NEAR(Corner(draws[0], 0).x, 0, 1e-2f);
    EXPECT_NEAR(Corner(draws[0], 0).y, 0, 1e-2f);
    EXPECT_NEAR(Corner(draws[0], 3).x, 1280, 1e-2f);
    EXPECT_NEAR(Corner(draws[0], 3).y, 720, 1e-2f);
    // the logo: 30 world units wide, 10 high (its picture's aspect), centred
    const float scale = GAME_CONTEXT->camera->scale;
    EXPECT_NEAR(Corner(draws[1], 3).x - Corner(draws[1], 0).x, 30 * scale, 1e-2f);
    // The height follows from the full picture, 30 * 20 / 60 = 10. Measured without the
    // transparent frame, 56 x 16 would give about 8.6.
    EXPECT_NEAR(Corner(draws[1], 3).y - Corner(draws[1], 0).y, 10 * scale, 1e-2f);
    // Left plus right edge equal to 1280 puts the middle at 640.
    EXPECT_NEAR(Corner(draws[1], 0).x + Corner(draws[1], 3).x, 1280, 1e-2f);
    EXPECT_NE(draws[0]->texture, draws[1]->texture);
    // Frames 1 to 61 belong to the loading screen; frame 62 brings screen 1.
    game.RunFrames(60);  // the same two every frame until the main screen takes over
    EXPECT_EQ(game.Host().GetRenderer()->Recording()->Draws().size(), 2u);
    game.RunFrames(1);
    EXPECT_EQ(game.Root()->controller->CurrentScreenId(), 1);
}

TEST_F(LoadingPictures, AMissingOrBrokenPictureIsLeftOut) {
    Logo();
    platform::FileUtils::WriteFileAtomic(root + "/GameData/Graphic/game_images/door_bg.png", "not a picture");
    GameHarness game(1280, 720);
    game.RunFrames(3);
    EXPECT_EQ(game.Host().GetRenderer()->Recording()->Draws().size(), 1u);
    // 63 frames in all, one past the switch at frame 62, so a broken picture does not hold the
    // loading up.
    game.RunFrames(60);
    EXPECT_EQ(game.Root()->controller->CurrentScreenId(), 1);
}

TEST_F(LoadingPictures, ScreenshotsAreNumberedAndShowTheScreen) {
    Door();
    Logo();
    GameHarness game(320, 180, platform::Backend::Headless);
    ASSERT_TRUE(game.Started()) << game.Host().LastError();
    game.RunFrames(1);
    GameScreen* screen = game.Root()->controller->currentScreen;
    ASSERT_NE(screen, nullptr);
    // Both requests are made before a frame runs, and each must still get its own number and file.
    screen->TakeScreenShoot();
    screen->TakeScreenShoot();
    game.RunFrames(1);  // the saves run with the frame's queue
    const std::string dir = platform::FileUtils::WritablePath() + "screenshots/";
    for (const char* name : {"screen_shot_1.png", "screen_shot_2.png"}) {
        platform::Image shot;
        ASSERT_TRUE(shot.LoadPNG(dir + name)) << name;
        ASSERT_EQ(shot.Width(), 320);
        ASSERT_EQ(shot.Height(), 180);
        // Pixels lie row by row: (5, 5) is pixel 5 * 320 + 5 = 1605, times the channels per pixel.
        auto px = [&](int x, int y) { return shot.Data() + (y * 320 + x) * shot.Channels(); };
        EXPECT_NEAR(px(5, 5)[0], kDoor.r, 2) << name;     // the door in the corner
        EXPECT_NEAR(px(160, 90)[1], kLogo.g, 2) << name;  // the logo in the middle
        EXPECT_EQ(px(5, 5)[3], 255);
    }
}

}  // namespace
