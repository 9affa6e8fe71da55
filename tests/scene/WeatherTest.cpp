// Rain, snow, falling leaves, clouds, the sun and grass: how they move and wrap over the
// camera's view and the world's speed.
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "scene/entities/CloudEntity.h"
#include "scene/entities/FallingLeafEntity.h"
#include "scene/entities/GrassEntity.h"
#include "scene/entities/RainEntity.h"
#include "scene/entities/SnowEntity.h"
#include "scene/entities/SunEntity.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "tests/support/DrawStage.h"
#include "tests/support/PictureContext.h"

namespace {

// The game's screen metrics (113.8 x 64 world units at zoom 1) and pictures of known sizes;
// the camera at the origin, world speed 1, the same random numbers every run.
class Weather : public ::testing::Test {
protected:
    Weather() : pictures_({{"blank", 16, 16}, {"square", 100, 100}}) {
        InitEnvironmentVariable(1280, 720, 240);
        srand48(5);
        WORLD_SPEED_RATIO = 1;
    }
    ~Weather() override { WORLD_SPEED_RATIO = 1; }

    // A sprite of the 10 x 10 picture drawn w x h at the point, turned by angle.
    static GameSprite* Sprite(float w, float h, b2Vec2 at = b2Vec2(0, 0), float angle = 0) {
        auto* s = new GameSprite(GAME_CONTEXT->imageManager->GetImageByName("square"));
        s->width = w;
        s->height = h;
        s->position = at;
        s->angle = angle;
        return s;
    }
    GameCamera* Camera() { return GAME_CONTEXT->camera; }
    template <class E>
    static void Run(E& e, int ticks) {
        for (int i = 0; i < ticks; ++i) e.Update();
    }

    PictureContext pictures_;
};

TEST_F(Weather, RainFillsOneDropATickAndStandsStillWithoutWorldSpeed) {
    RainEntity rain(ENTITY_RAIN, Sprite(0.3f, 2), 0);
    EXPECT_EQ(rain.activeCount, 0);
    for (int t = 1; t <= 15; ++t) {
        rain.Update();
        EXPECT_EQ(rain.activeCount, t);
    }
    Run(rain, 10);
    EXPECT_EQ(rain.activeCount, 15);

    RainEntity still(ENTITY_RAIN, Sprite(0.3f, 2), 0);
    Run(still, 5);
    WORLD_SPEED_RATIO = 0;
    const b2Vec2 at = still.drops[0].position;
    Run(still, 50);
    EXPECT_EQ(still.activeCount, 5);
    EXPECT_EQ(still.drops[0].position, at);
}

// A rain body turned by 0.5 makes every drop fall 0.5 off vertical (give or take 0.1), drawn
// along its way.
TEST_F(Weather, RainFallsAtTheBodysAngleOffVertical) {
    RainEntity rain(ENTITY_RAIN, Sprite(0.3f, 2), 0.5f);
    Run(rain, 15);
    for (const StructRain& drop : rain.drops) {
        const float direction = std::atan2(drop.velocity.y, drop.velocity.x);
        EXPECT_NEAR(direction, 0.5f - 1.5708f, 0.1001f);
        EXPECT_EQ(drop.angle, 0.5f);
        EXPECT_NEAR(drop.length, 1.5f * drop.velocity.Length(), 1e-4f);
    }
}

// Rain and snow follow the camera: a drop that leaves the view at the left comes in at the
// right at the same height, and wherever the camera goes every drop and flake stays over
// its view, between a little above its top and a little below its bottom.
TEST_F(Weather, RainAndSnowWrapAroundTheView) {
    RainEntity rain(ENTITY_RAIN, Sprite(0.3f, 2), 0);
    Run(rain, 15);
    const float side = rain.halfWidth + 0.15f;
    StructRain& drop = rain.drops[3];
    drop.position = b2Vec2(-side + 0.01f, 5);
    drop.velocity = b2Vec2(-0.5f, -1);
    rain.Update();
    EXPECT_FLOAT_EQ(drop.position.x, side);
    EXPECT_FLOAT_EQ(drop.position.y, 4);

    SnowEntity snow(ENTITY_SNOW, Sprite(1, 1));
    Camera()->position = b2Vec2(500, 300);  // far above: all of it starts again at the view's top
    Camera()->zoom = 2;
    for (int t = 0; t < 3000; ++t) {
        rain.Update();
        snow.Update();
    }
    const b2Vec2 c = Camera()->position;
    const float halfW = WORLD_WIDTH / 4, halfH = WORLD_HEIGHT / 4;
    for (const StructRain& d : rain.drops) {
        EXPECT_LE(std::fabs(d.position.x - c.x), halfW + 0.15f);
        EXPECT_LT(d.position.y, c.y + halfH + 4);
        EXPECT_GT(d.position.y, c.y - halfH - 1);
    }
    for (const StructSnow& f : snow.flakes) {
        EXPECT_LE(std::fabs(f.position.x - c.x), halfW + 0.5f);
        EXPECT_LT(f.position.y, c.y + halfH + 2);
        EXPECT_GT(f.position.y, c.y - halfH - 1);
    }
}

// Leaves: the first falls at once, three at most at a time, each fading in over 20 ticks and
// out over 200 while it falls; a fourth waits until one of the first three has gone.
TEST_F(Weather, LeavesFallThreeAtATimeFadingInAndOut) {
    FallingLeafEntity tree(ENTITY_FALLING_LEAF, Sprite(12, 2, b2Vec2(5, 10)));
    tree.Update();
    ASSERT_TRUE(tree.leaves[0].active);
    EXPECT_FALSE(tree.leaves[1].active);
    EXPECT_LE(std::fabs(tree.leaves[0].position.x - 5), 6.1f);
    EXPECT_GE(tree.leaves[0].size, 1.5f);
    EXPECT_LE(tree.leaves[0].size, 2);
    Run(tree, 19);
    EXPECT_FLOAT_EQ(tree.leaves[0].alpha, 1);
    const b2Vec2 falling = tree.leaves[0].position;
    Run(tree, 10);
    EXPECT_LT(tree.leaves[0].position.y, falling.y);

    int most = 0, firstGone = -1, fourth = -1;
    for (int t = 30; t < 600; ++t) {
        const bool wasActive = tree.leaves[0].active;
        tree.Update();
        int active = 0;
        for (const StructLeaf& leaf : tree.leaves) active += leaf.active ? 1 : 0;
        most = std::max(most, active);
        if (wasActive && !tree.leaves[0].active && firstGone < 0) firstGone = t + 1;  // updates so far
        if (firstGone >= 0 && fourth < 0 && tree.leaves[0].active) fourth = t;
    }
    EXPECT_EQ(most, 3);
    EXPECT_NEAR(firstGone, 220, 2);  // 20 ticks in, 200 out
    EXPECT_GT(fourth, firstGone);
}

// A cloud on a layer 200 wide (R = 100), 20 wide itself, drifts left, shows a copy 200
// further right while it overlaps the left edge, and comes back round at x = 90.
TEST_F(Weather, ACloudDriftsLeftRoundItsLayer) {
    DrawStage stage;
    stage.camera.zoom = 0.25f;  // the whole layer in view: nothing is culled
    stage.camera.UpdateCamera();
    CloudEntity cloud(ENTITY_CLOUD, Sprite(20, 10, b2Vec2(-80, 0)), 100);
    cloud.sprite->SetImage(stage.Solid(16, 16, Px{255, 255, 255, 255}));
    cloud.sprite->width = 20;
    cloud.sprite->height = 10;
    auto drawsAt = [&](float x) {
        cloud.sprite->position.x = x;
        const int before = stage.graphic.polygonDrawing.UsedCommands();
        cloud.Draw(&stage.graphic);
        return stage.graphic.polygonDrawing.UsedCommands() - before;
    };
    EXPECT_EQ(drawsAt(-80), 1);
    EXPECT_EQ(drawsAt(-95), 2);
    EXPECT_EQ(drawsAt(-110), 1);
    EXPECT_FLOAT_EQ(cloud.sprite->position.x, 90);
    cloud.sprite->position.x = -80;
    Run(cloud, 100);
    EXPECT_NEAR(cloud.sprite->position.x, -83, 1e-3f);
}

// The sun turns and breathes: 60 ticks growing by 0.02 a tick on each side, 60 shrinking.
TEST_F(Weather, TheSunTurnsAndBreathes) {
    SunEntity sun(ENTITY_SUN, Sprite(10, 10));
    Run(sun, 60);
    EXPECT_NEAR(sun.sprite->width, 11.2f, 1e-3f);
    EXPECT_NEAR(sun.sprite->height, 11.2f, 1e-3f);
    Run(sun, 60);
    EXPECT_NEAR(sun.sprite->width, 10, 1e-3f);
    EXPECT_NEAR(sun.sprite->angle, 0.6f, 1e-4f);
}

// Grass sways within 0.2 of its angle and between three quarters and one and a half of its
// size on each axis, for ever, also when both axes reach their bounds in the same update.
TEST_F(Weather, GrassSwaysWithinItsBounds) {
    GrassEntity grass(ENTITY_GRASS, Sprite(4, 3, b2Vec2(0, 0), 0.1f));
    const b2Vec2 s0 = grass.scale;
    auto checkBounded = [&](int ticks) {
        for (int t = 0; t < ticks; ++t) {
            grass.Update();
            const b2Vec2 s = grass.sprite->GetScale();
            ASSERT_GE(s.x, 0.75f * s0.x - 0.002f);
            ASSERT_LE(s.x, 1.5f * s0.x + 0.002f);
            ASSERT_GE(s.y, 0.75f * s0.y - 0.002f);
            ASSERT_LE(s.y, 1.5f * s0.y + 0.002f);
            ASSERT_LE(std::fabs(grass.sprite->angle - 0.1f), 0.2f + 1e-5f);
        }
    };
    checkBounded(20000);
    // Both axes one half step from their bounds, heading out of them.
    const float v = std::fabs(grass.scaleVelocity.x);
    grass.scaleVelocity = b2Vec2(v, -v);
    grass.scale = b2Vec2(grass.upperScale.x - v / 2, grass.lowerScale.y + v / 2);
    checkBounded(5000);
}

}  // namespace
