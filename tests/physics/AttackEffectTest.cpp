/*
 * The tests queue snapshots of a sprite with Add and let Draw turn them into fading copies.
 * Snapshots wait in pending until a Draw that completes a tick moves the oldest into trail and
 * resets the count; the frame factor decides how many draws make a tick. Sizes and opacities are
 * read back from the sprite and from the recorded draw calls, so the order is Add, Draw, then
 * Render where the log is needed.
 */
#include <gtest/gtest.h>

#include "physics/ragdoll/AttackEffect.h"
#include "platform/RecordingBackend.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "tests/support/FightStage.h"

namespace {

class Trail : public ::testing::Test {
protected:
    FightStage stage;
    GameSprite hand{stage.Image("game_images/skin/stick/hand")};
    AttackEffect trail;
    // Only x varies between calls, so a snapshot's x tells which Add made it.
    void Place(float x) {
        hand.position.Set(x, 0);
        hand.angle = 0.5f;
        hand.width = 2;
        hand.height = 1;
    }
};

TEST_F(Trail, KeepsTheFirstSnapshotOfEachTick) {
    // x doubles as the expected count after each Add: 1, 2, 3.
    for (float x : {1.0f, 2.0f, 3.0f}) {
        Place(x);
        trail.Add(&hand, GameColor(0, 0, 0, 0.5f));
        EXPECT_EQ(trail.GetEffectCount(), static_cast<int>(x));
    }
    trail.Draw(stage.Graphic());
    EXPECT_EQ(trail.GetEffectCount(), 0);
    ASSERT_EQ(trail.trail.size(), 1u);
    EXPECT_FLOAT_EQ(trail.trail[0].position.x, 1);
    EXPECT_FLOAT_EQ(trail.trail[0].angle, 0.5f);
}

TEST_F(Trail, AtHalfFrameFactorTicksEverySecondFrame) {
    GAME_CONTEXT->frameFactor = 0.5f;
    Place(1);
    trail.Add(&hand, GameColor(0, 0, 0, 0.5f));
    trail.Draw(stage.Graphic());
    // Half a tick has passed, so the snapshot still waits and nothing is in the trail yet.
    EXPECT_EQ(trail.GetEffectCount(), 1);
    EXPECT_TRUE(trail.trail.empty());
    Place(2);
    trail.Add(&hand, GameColor(0, 0, 0, 0.5f));
    trail.Draw(stage.Graphic());
    EXPECT_EQ(trail.GetEffectCount(), 0);
    ASSERT_EQ(trail.trail.size(), 1u);
    EXPECT_FLOAT_EQ(trail.trail[0].position.x, 1);  // the oldest pending snapshot
}

// A half-alpha part is drawn for about ten frames, growing and fading: at alpha a it is
// (1.2 - 0.5 a) times the snapshot's size at opacity 0.7 a.
TEST_F(Trail, PartsGrowFadeAndLeave) {
    Place(0);
    trail.Add(&hand, GameColor(0.2f, 0.4f, 0.6f, 0.5f));
    std::vector<float> widths, alphas;
    for (int frame = 0; frame < 20; ++frame) {
        trail.Draw(stage.Graphic());
        stage.Render();
        auto draws = stage.Log()->Draws();
        if (draws.empty()) break;
        ASSERT_EQ(draws.size(), 1u);
        // Draw leaves the drawn size in the sprite itself. The next size still comes from the
        // snapshot: 2 * 0.975 = 1.95, not 1.9 * 0.975.
        widths.push_back(hand.width);
        alphas.push_back(draws[0]->draw.colors[3]);
    }
    // Alpha falls by 0.05 a frame from 0.5, which gives ten draws; rounding may leave a sliver for
    // an eleventh.
    ASSERT_GE(widths.size(), 10u);
    ASSERT_LE(widths.size(), 11u);
    EXPECT_TRUE(trail.trail.empty());
    EXPECT_NEAR(widths[0], 2 * (1.2f - 0.25f), 1e-5);  // drawn first at alpha 0.5
    EXPECT_NEAR(alphas[0], 0.35f, 1e-5);
    EXPECT_NEAR(widths[1], 2 * (1.2f - 0.5f * 0.45f), 1e-5);
    for (size_t i = 1; i < widths.size(); ++i) {
        EXPECT_GT(widths[i], widths[i - 1]);
        EXPECT_LT(alphas[i], alphas[i - 1]);
    }
    const GameColor& c = stage.Graphic()->color;  // the drawing colour is kept
    EXPECT_EQ(c.a, 1);
}

TEST_F(Trail, AFullAlphaPartLastsTwiceAsLong) {
    Place(0);
    trail.Add(&hand, GameColor(1, 1, 1, 1));
    int frames = 0;
    // The draw that empties the trail is not counted, hence 19 or 20 for alpha 1 in steps of 0.05.
    // The limit of 40 ends the loop if a part never leaves.
    while (frames < 40) {
        trail.Draw(stage.Graphic());
        if (trail.trail.empty()) break;
        ++frames;
    }
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 20);
}

TEST_F(Trail, ForgetsForeignSprites) {
    GameSprite foreign(stage.Image("game_images/skin/stick/feet"));
    Place(0);
    // Drawn once, this part is already in the trail, while the two added below are still pending,
    // so the removal has to clear both lists.
    trail.Add(&foreign, GameColor(0, 0, 0, 0.5f));
    trail.Draw(stage.Graphic());
    trail.Add(&hand, GameColor(0, 0, 0, 0.5f));
    trail.Add(&foreign, GameColor(0, 0, 0, 0.5f));
    trail.RemovePartsNotOf({&hand});
    EXPECT_TRUE(trail.trail.empty());
    ASSERT_EQ(trail.pending.size(), 1u);
    EXPECT_EQ(trail.pending[0].sprite, &hand);
}

}  // namespace
