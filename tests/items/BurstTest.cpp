// The orange and cyan particle bursts of the bombs.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "items/effects/FrozenEffect.h"
#include "items/effects/RDExploreEffect.h"
#include "platform/RecordingBackend.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"
#include "tests/support/FightStage.h"

namespace {

// gtest makes a new fixture object for each test, so the stage is fresh each time; what outlives
// it is the global WORLD_SPEED_RATIO, which TearDown puts back to 1.
class Bursts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.started); }
    void TearDown() override { WORLD_SPEED_RATIO = 1; }
    FightStage stage;
};

// Puff i must lie in sector i, 1.0472 radians (60 degrees) wide: puff 2 heads between 2.0944 and
// 3.1416. Both bursts go through a base reference, so the cyan one is held to the same rules with
// its own distances and speeds.
TEST_F(Bursts, SixPuffsOnePerSectorDriftOutwardAndSlowDown) {
    struct Case {
        const char* what;
        std::unique_ptr<RDExploreEffect> burst;
        float nearest, farthest, slowest, fastest;
    } cases[] = {
        {"orange", std::make_unique<RDExploreEffect>(), 0.5f, 0.5f, 0.7f, 0.7f},
        {"cyan", std::make_unique<FrozenEffect>(), 2, 3, 0.8f, 1},
    };
    const b2Vec2 centre(4, -2);
    for (Case& c : cases) {
        RDExploreEffect& e = *c.burst;
        EXPECT_FALSE(e.active) << c.what;
        e.Update();  // nothing happens before the burst
        EXPECT_TRUE(e.particles.empty());
        e.Explore(centre);
        EXPECT_TRUE(e.active);
        ASSERT_EQ(e.particles.size(), 6u) << c.what;
        for (int i = 0; i < 6; ++i) {
            const StructFireParticle& p = e.particles[i];
            const b2Vec2 offset = p.position - centre;
            float heading = std::atan2(offset.y, offset.x);
            // atan2 answers from -pi to pi, but the sectors run from 0 to 2 pi. A heading of -0.5
            // becomes 5.78, inside sector 5 (5.236 to 6.283).
            if (heading < 0) heading += 6.2832f;
            EXPECT_GE(heading, i * 1.0472f - 1e-3f) << c.what << " " << i;
            EXPECT_LE(heading, (i + 1) * 1.0472f + 1e-3f) << c.what << " " << i;
            EXPECT_GE(offset.Length(), c.nearest - 1e-4f);
            EXPECT_LE(offset.Length(), c.farthest + 1e-4f);
            EXPECT_GE(p.velocity.Length(), c.slowest - 1e-4f);
            EXPECT_LE(p.velocity.Length(), c.fastest + 1e-4f);
            EXPECT_NEAR(b2Cross(p.velocity, offset), 0, 1e-4f);  // straight outward
            // The zero cross product would also hold for a puff flying straight at the centre; a
            // positive dot product rules that out.
            EXPECT_GT(b2Dot(p.velocity, offset), 0);
            EXPECT_EQ(p.life, 1);
        }
        // Copied, not referenced, because Update changes the particle in place.
        const StructFireParticle before = e.particles[0];
        e.Update();
        // The step uses the speed from before the slowdown. Slowing first would leave an orange
        // puff, at 0.7, short by 0.07, far beyond the tolerance.
        EXPECT_LT(b2Distance(e.particles[0].position, before.position + before.velocity), 1e-5f);
        EXPECT_NEAR(e.particles[0].velocity.Length(), 0.9f * before.velocity.Length(), 1e-5f);
        e.Explore(centre + b2Vec2(10, 0));  // a second burst adds six more
        EXPECT_EQ(e.particles.size(), 12u);
        EXPECT_EQ(e.centre, centre + b2Vec2(10, 0));
    }
}

TEST_F(Bursts, ABurstLastsLongerWhenFrozenAndShorterAtHigherWorldSpeed) {
    struct Case {
        bool frozen;
        float worldSpeed;
        // The call on which the burst must end: at 40 it is still active after 39 updates and
        // inactive after the next. Doubling the world speed does not halve the count: 40 becomes
        // 25 and 45 becomes 29.
        int updates;
    } cases[] = {{false, 1, 40}, {false, 2, 25}, {true, 1, 45}, {true, 2, 29}};
    for (const Case& c : cases) {
        WORLD_SPEED_RATIO = c.worldSpeed;
        std::unique_ptr<RDExploreEffect> e(c.frozen ? new FrozenEffect() : new RDExploreEffect());
        e->Explore(b2Vec2(0, 0));
        for (int i = 1; i < c.updates; ++i) e->Update();
        EXPECT_TRUE(e->active) << c.frozen << " at " << c.worldSpeed;
        e->Update();
        EXPECT_FALSE(e->active) << c.frozen << " at " << c.worldSpeed;
        for (const StructFireParticle& p : e->particles) EXPECT_LE(p.life, 0);
    }
}

TEST_F(Bursts, PuffsAreTintedSwellAndKeepTheDrawingColour) {
    stage.Camera()->position.Set(0, 0);
    stage.Camera()->UpdateCamera();
    struct Case {
        std::unique_ptr<RDExploreEffect> burst;
        // The tint before alpha is multiplied in, which the checks do: orange's green must come
        // out as 0.5 * 0.5 = 0.25. size is the width of a fresh puff.
        float r, g, b, alpha, size;
    } cases[] = {
        {std::make_unique<RDExploreEffect>(), 1, 0.5f, 0.07f, 0.5f, 5},
        {std::make_unique<FrozenEffect>(), 0, 1, 1, 0.3f, 15},
    };
    for (Case& c : cases) {
        c.burst->Draw(stage.Graphic());  // inactive: nothing
        c.burst->Explore(b2Vec2(0, 0));
        // A colour unlike either tint, so that one left behind by Draw would show in the blue
        // check below.
        stage.Graphic()->SetColor(0.2f, 0.3f, 0.4f, 0.9f);
        c.burst->Draw(stage.Graphic());
        stage.Render();
        auto draws = stage.Log()->Draws();
        ASSERT_EQ(draws.size(), 6u);
        for (const auto* d : draws) {
            EXPECT_EQ(d->texture, stage.Image("game_images/rdworld/smoke")->textureId);
            const float* col = d->draw.colors;  // premultiplied
            EXPECT_NEAR(col[3], c.alpha, 1e-3f);
            EXPECT_NEAR(col[0], c.r * c.alpha, 1e-3f);
            EXPECT_NEAR(col[1], c.g * c.alpha, 1e-3f);
            EXPECT_NEAR(col[2], c.b * c.alpha, 1e-3f);
        }
        EXPECT_NEAR(c.burst->sprite->width, c.size, 1e-4f);
        EXPECT_EQ(stage.Graphic()->color.b, 0.4f);
        // Half-way through its life a puff is larger (and, orange, darker).
        while (c.burst->particles[0].life > 0.5f) c.burst->Update();
        c.burst->Draw(stage.Graphic());
        EXPECT_GT(c.burst->sprite->width, c.size + 5);
        // Sends out the half-life puffs so that the next case counts its own six draws alone.
        stage.Render();
    }
}

}  // namespace
