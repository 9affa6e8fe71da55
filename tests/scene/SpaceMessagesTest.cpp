#include <gtest/gtest.h>

#include "platform/Image.h"
#include "tests/scene/SpaceStage.h"

namespace {

SpaceMessageText* Text(SpaceMessages* m, std::size_t i) { return static_cast<SpaceMessageText*>(m->messages[i]); }

// A message fades in over 10 world ticks (a tween's first frame only starts it), stands,
// fades out by 0.02 a frame after Clear and is dropped by the next update once it is
// gone.
TEST(SpaceMessages, AMessageFadesInStandsAndFadesOut) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    stage.messages->ShowMessage("WAVE 3", 5, GameColor(0, 0, 0, 1), b2Vec2(0, 20));
    SpaceMessageText* m = Text(stage.messages, 0);
    EXPECT_FLOAT_EQ(m->color.a, 0);
    for (int i = 0; i < 6; ++i) stage.Frame(0);
    EXPECT_NEAR(m->color.a, 0.5f, 1e-4);
    for (int i = 0; i < 5; ++i) stage.Frame(0);
    EXPECT_NEAR(m->color.a, 1, 1e-4);
    EXPECT_EQ(m->fadeInTag, 0);
    EXPECT_GT(m->height, 0) << "measured when drawn";
    EXPECT_NEAR(m->GetTop() - m->GetBottom(), m->height, 1e-4);

    stage.messages->Clear();
    int frames = 0;
    while (!stage.messages->messages.empty() && frames < 100) {
        stage.Frame(0);
        ++frames;
    }
    EXPECT_TRUE(stage.messages->messages.empty());
    EXPECT_NEAR(frames, 51, 1) << "an alpha of 1 is gone after 50 frames, dropped by the next update";
}

// Slow motion slows the fade-in with the world, but not the fade-out; Clear during the
// fade-in stops it where it is and fades out from there.
TEST(SpaceMessages, SlowMotionSlowsOnlyTheFadeIn) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    WORLD_SPEED_RATIO = 0.25f;
    stage.messages->ShowMessage("BOSS", 5, GameColor(1, 0, 0, 1), b2Vec2(0, 20));
    SpaceMessageText* m = Text(stage.messages, 0);
    for (int i = 0; i < 9; ++i) stage.Frame(0);
    EXPECT_NEAR(m->color.a, 0.2f, 1e-4) << "8 frames after the first at a quarter speed are 2 world ticks";
    stage.messages->Clear();
    EXPECT_EQ(m->fadeInTag, 0);
    stage.Frame(0);
    EXPECT_NEAR(m->color.a, 0.18f, 1e-4) << "the fade-in stopped; one plain step of 0.02 down";
    int frames = 1;
    while (!stage.messages->messages.empty() && frames < 30) {
        stage.Frame(0);
        ++frames;
    }
    EXPECT_NEAR(frames, 11, 1) << "0.2 of alpha is gone in 10 plain frames";
}

// Messages keep their place in the scene: a message that has scrolled below the limit is
// dropped in any state; one placed above the view stays, unseen, until the climb brings
// it into view; one never drawn has top = bottom = its y.
TEST(SpaceMessages, MessagesLiveInTheSceneUntilTheyScrollOut) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    stage.messages->ShowMessage("far above", 5, GameColor(0, 0, 0, 1), b2Vec2(0, 400));
    stage.messages->ShowMessage("here", 5, GameColor(0, 0, 0, 1), b2Vec2(0, 10));
    EXPECT_FLOAT_EQ(Text(stage.messages, 0)->GetTop(), 400);
    EXPECT_FLOAT_EQ(Text(stage.messages, 0)->GetBottom(), 400);
    float t = 0;
    // the limit is t - map height / 2: "here" goes once t passes about 60
    while (stage.messages->messages.size() == 2 && t < 200) stage.Frame(t += 1);
    ASSERT_EQ(stage.messages->messages.size(), 1u);
    EXPECT_NEAR(t, 60 + Text(stage.messages, 0)->height / 2, 2);
    EXPECT_EQ(Text(stage.messages, 0)->text, "far above");
    EXPECT_TRUE(Text(stage.messages, 0)->IsActive());
}

// A message in the sky, kept for review: large faint lettering over the backdrop.
TEST(SpaceMessages, AFrameWithAMessageIsKept) {
    SpaceStage stage;
    ASSERT_TRUE(stage.started);
    stage.BuildSky(200, 100);
    stage.messages->ShowMessage("第 3 波", 9, GameColor(1, 1, 1, 1), b2Vec2(0, 8));
    stage.messages->ShowMessage("WAVE 3", 6, GameColor(1, 0.8f, 0.2f, 1), b2Vec2(0, -4));
    for (int i = 0; i < 60; ++i) {
        if (i == 59) stage.CaptureNextFrame("message");
        stage.Frame(0.1f * static_cast<float>(i));
    }
    platform::Image shot;
    ASSERT_TRUE(shot.LoadPNG(PictureStrip::FramePath("message")));
    // the lettering lifts the pixels around the centre above the backdrop's night
    int lit = 0;
    for (int x = 440; x < 840; x += 2) {
        const std::uint8_t* p = shot.Data() + (static_cast<std::size_t>(shot.Height() / 2 - 60) * shot.Width() + x) * 4;
        lit += p[0] > 70;
    }
    EXPECT_GT(lit, 10);
}

}  // namespace
