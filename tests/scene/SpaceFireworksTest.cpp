#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/Image.h"
#include "tests/scene/SpaceStage.h"

namespace {

int Wins(const SpaceStage& stage) {
    return static_cast<int>(std::count(stage.sound->played.begin(), stage.sound->played.end(), "win"));
}

// A launch sends the congratulation ship up through the stage with seven rockets in a V
// pointing up, 0.3 of the area wide; "win" sounds 70 ticks later; after 400 ticks all of
// it is gone, and a rocket's trail never holds more than about 34 sparks.
TEST(SpaceFireworks, ALaunchFliesAShipAndSevenRocketsInAV) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    stage.camera->position.x = 30;
    stage.camera->UpdateCamera();
    stage.Frame(50);  // the fanfare learns the travelled distance
    SpaceFireworks* f = stage.fireworks;
    f->SpawFirework();
    ASSERT_EQ(f->ships.size(), 1u);
    ASSERT_EQ(f->fireworks.size(), 7u);
    const float w = f->areaWidth;
    EXPECT_FLOAT_EQ(f->ships[0]->hull->position.x, 30);
    EXPECT_FLOAT_EQ(f->ships[0]->hull->position.y, 50 - 50 - 10);  // below the bottom of the stage
    for (int i = 0; i < 7; ++i) {
        const b2Vec2 p = f->fireworks[static_cast<std::size_t>(i)]->position;
        EXPECT_NEAR(p.x, 30 + (i - 3) * w / 20, 1e-3);
        EXPECT_NEAR(p.y, -10 + 15 - std::abs(i - 3) * 10, 1e-3) << "the middle rocket leads by 30";
    }
    int firstWin = -1;
    std::size_t mostSparks = 0;
    for (int frame = 1; frame <= 402; ++frame) {
        stage.Frame(50);
        if (firstWin < 0 && Wins(stage) == 1) firstWin = frame;
        for (const SpaceFirework* r : f->fireworks) mostSparks = std::max(mostSparks, r->particles.size());
        if (frame == 200) {
            EXPECT_NEAR(f->ships[0]->hull->position.y, -10 + 0.5f * (100 + 40), 0.5f) << "halfway up";
            EXPECT_FLOAT_EQ(f->ships[0]->color.a, 1);
        }
    }
    EXPECT_NEAR(firstWin, 70, 1);
    EXPECT_EQ(Wins(stage), 1);
    EXPECT_TRUE(f->ships.empty());
    EXPECT_TRUE(f->fireworks.empty());
    EXPECT_LE(mostSparks, 35u);
    EXPECT_EQ(stage.ImageFallbacks(), 0);
}

// Two launches in quick succession: two ships and fourteen rockets at once, and two
// "win" sounds.
TEST(SpaceFireworks, TwoQuickLaunchesBothPlayTheirSound) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    stage.fireworks->SpawFirework();
    for (int i = 0; i < 10; ++i) stage.Frame(0);
    stage.fireworks->SpawFirework();
    EXPECT_EQ(stage.fireworks->ships.size(), 2u);
    EXPECT_EQ(stage.fireworks->fireworks.size(), 14u);
    for (int i = 0; i < 100; ++i) stage.Frame(0);
    EXPECT_EQ(Wins(stage), 2);
}

// In slow motion the fanfare slows with the world: the sound comes 70 world ticks late
// and the flight takes 400 world ticks.
TEST(SpaceFireworks, SlowMotionSlowsTheWholeFanfare) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    WORLD_SPEED_RATIO = 0.5f;
    stage.fireworks->SpawFirework();
    int frames = 0, firstWin = -1;
    while (!stage.fireworks->ships.empty() && frames < 1000) {
        stage.Frame(0);
        ++frames;
        if (firstWin < 0 && Wins(stage) == 1) firstWin = frames;
    }
    EXPECT_NEAR(firstWin, 140, 1);
    EXPECT_NEAR(frames, 800, 2);
}

// The fanfare in the sky, kept for review: the ship with its three flames and the V of
// rockets with their trails, half-way up the view.
TEST(SpaceFireworks, AFrameOfTheFanfareIsKept) {
    SpaceStage stage;
    ASSERT_TRUE(stage.started);
    stage.BuildSky(200, 100);
    stage.fireworks->SpawFirework();
    for (int i = 0; i < 170; ++i) {
        if (i == 169) stage.CaptureNextFrame("fanfare");
        stage.Frame(0);
    }
    platform::Image shot;
    ASSERT_TRUE(shot.LoadPNG(PictureStrip::FramePath("fanfare")));
    EXPECT_EQ(shot.Width(), 1280);
    EXPECT_EQ(stage.ImageFallbacks(), 0);
}

}  // namespace
