// Strips of a shattering rock picture and of the two bomb bursts, drawn through the
// headless GL backend to tests/frames/ under the build tree.
#include <gtest/gtest.h>

#include "items/effects/BrokenEffect.h"
#include "items/effects/FrozenEffect.h"
#include "items/effects/RDExploreEffect.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "platform/Host.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "tests/support/FightStage.h"
#include "tests/support/StageFilm.h"

namespace {

// Both tests draw an effect tick by tick, keep some of the frames as a strip, write the strip out
// and then judge it by counting pixels of a given colour. The camera is set before the first
// frame, and a count's frame number refers to the kept frames, not to ticks.
constexpr int kW = 360, kH = 240;

TEST(EffectFrames, ARockPictureShattersIntoItsOwnPieces) {
    FightStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    StageFilm strip(stage, kW, kH);
    stage.Camera()->zoom = 8;
    stage.Camera()->position.Set(0, 3);

    // The rock's outline in its picture's pixels, as the thrown rock builds it.
    auto* sprite = new GameSprite(stage.Image("game_images/rdworld/rock"));
    sprite->SetScale(0.3f);
    sprite->position.Set(0, 3);
    const b2Vec2 px[] = {{20, 22}, {63, 11}, {91, 51}, {51, 89}, {13, 64}};
    std::vector<b2Vec2> outline;
    // Moves the picture's centre (50, 50) to the body's origin and turns y upwards: pixel (20, 22)
    // becomes (-0.9, 0.84).
    for (b2Vec2 p : px) outline.push_back(0.03f * b2Vec2(p.x - 50, 50 - p.y));
    b2Body* body = CorePhysicUtility::CreatePolygonBody(stage.physics.world, outline, sprite->position, 0, 0);
    ASSERT_NE(body, nullptr);
    // This is a copy of the fixture's filter, so the changed mask has no effect until it is handed
    // back below.
    b2Filter f = body->GetFixtureList()->GetFilterData();
    f.maskBits = COLLIDE_NOTHING;
    CorePhysicUtility::SetColisionFilter(body, f);
    BrokenEffect effect(sprite, body, &stage.physics);
    effect.pieceSprites.push_back(new GameSprite(stage.Image("game_images/rdworld/rock")));
    effect.pieceSprites.back()->SetScale(0.3f);

    float alpha = 1;
    for (int tick = 0; tick <= 36; ++tick) {
        // Breaking at tick 1 leaves tick 0 to show the whole rock, the baseline for the later
        // counts.
        if (tick == 1) {
            ASSERT_TRUE(effect.BreakBody(b2Vec2(0, 3)));
            EXPECT_GT(effect.pieces.size(), 1u);
        }
        if (tick > 1) {
            stage.physics.Update();
            // Ticks 2 to 36 take 35 steps of 0.025, so the last frame is drawn at alpha 0.125.
            alpha -= 0.025f;
        }
        strip.Frame(
            [&](GameGraphic* g) {
                g->SetColor(1, 1, 1, alpha);
                effect.Draw(g);
            },
            tick == 0 || tick == 2 || tick % 6 == 0);
    }
    ASSERT_TRUE(strip.Write("rock_shatter"));
    // The whole rock and its first shards show grey stone; the last frame is nearly clear.
    auto stone = [](const std::uint8_t* p) { return p[0] < 190 && p[2] < 215 && p[2] >= p[0] && p[2] - p[0] < 60; };
    const int whole = strip.Count(0, stone);
    EXPECT_GT(whole, 400);
    // Kept frames are ticks 0, 2, 6, 12 and so on to 36, so frame 1 is tick 2, one physics step
    // after the break.
    EXPECT_GT(strip.Count(1, stone), whole / 3);
    EXPECT_LT(strip.Count(strip.Kept() - 1, stone), whole / 4);
}

TEST(EffectFrames, BombBurstsSwellAndFade) {
    FightStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    StageFilm strip(stage, kW, kH);
    stage.Camera()->zoom = 1.4f;
    stage.Camera()->position.Set(0, 8);
    RDExploreEffect orange;
    FrozenEffect cyan;
    orange.Explore(b2Vec2(-15, 2));
    cyan.Explore(b2Vec2(15, 2));
    for (int tick = 0; tick < 46; ++tick) {
        // Drawing comes before updating, so the frame of tick 6 shows six updates.
        strip.Frame(
            [&](GameGraphic* g) {
                orange.Draw(g);
                cyan.Draw(g);
            },
            tick % 6 == 0);
        orange.Update();
        cyan.Update();
    }
    ASSERT_TRUE(strip.Write("bomb_bursts"));
    auto warm = [](const std::uint8_t* p) { return p[0] > 200 && p[2] < 150; };
    // Red below 150 here and above 200 in the warm test means no pixel counts for both bursts.
    auto icy = [](const std::uint8_t* p) { return p[0] < 150 && p[1] > 200 && p[2] > 200; };
    EXPECT_GT(strip.Count(1, warm), 300);
    EXPECT_GT(strip.Count(1, icy), 300);
    // The last kept frame is tick 42, the highest multiple of 6 below 46.
    EXPECT_EQ(strip.Count(strip.Kept() - 1, warm), 0);
}

}  // namespace
