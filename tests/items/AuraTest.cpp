// The spell auras, the beam and the ki ball as drawings: their geometry, their renewals
// and what they draw.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "items/abilities/KiBall.h"
#include "items/effects/AirFireAura.h"
#include "items/effects/AirItemAura.h"
#include "items/effects/AuraDrawing.h"
#include "items/effects/FireItemAura.h"
#include "items/effects/LightningFireAura.h"
#include "items/effects/LightningItemAura.h"
#include "physics/core/B2Compat.h"
#include "shell/GameActionManager.h"
#include "shell/GameSprite.h"
#include "tests/support/ItemStage.h"

namespace {

class Auras : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.started); }
    void TearDown() override { stage.context->frameFactor = 1; }
    // The draws of what draw drew, rendered as one frame.
    size_t Draws(const std::function<void(GameGraphic*)>& draw) {
        draw(stage.Graphic());
        stage.Render();
        return stage.Log()->Draws().size();
    }
    ItemStage stage;
};

// A bolt is drawn in pieces of about 6: shorter than 6 it is one piece as long as the
// bolt; 13 long it is two of 6.5. A bolt without length draws nothing.
TEST_F(Auras, ABoltIsDrawnInPiecesOfAboutSixUnits) {
    struct Case {
        float length;
        size_t pieces;
        float piece;
    };
    GameSprite sprite(stage.Image("game_images/rdworld/lightning"));
    for (Case c : {Case{0, 0, 0}, Case{4, 1, 4}, Case{13, 2, 6.5f}, Case{30, 5, 6}}) {
        const b2Vec2 a(3, 4), b = a + c.length * b2Vec2(0.6f, 0.8f);
        EXPECT_EQ(Draws([&](GameGraphic* g) { AuraDrawing::DrawBolt(g, &sprite, a, b); }), c.pieces) << c.length;
        if (c.pieces == 0) continue;
        EXPECT_NEAR(sprite.width, c.piece, 1e-4f) << c.length;
        EXPECT_NEAR(sprite.angle, std::atan2(0.8f, 0.6f), 1e-5f);
        // The last piece ends at b.
        EXPECT_LT((sprite.position + 0.5f * c.piece * b2Vec2(0.6f, 0.8f) - b).Length(), 1e-3f) << c.length;
    }
}

// The strike's zigzag never strays more than 4 from the straight line, and less than
// 0.08 x its length for bolts shorter than 50; it is renewed on every tenth update, for
// any frame factor up to 1.
TEST_F(Auras, TheStrikeZigzagStaysNearItsLineAndIsRenewedEveryTenthUpdate) {
    for (float length : {10.0f, 30.0f, 50.0f, 200.0f}) {
        const b2Vec2 start(0, 0), end(length * 0.8f, length * 0.6f);
        LightningFireAura aura(start, end);
        const b2Vec2 d(0.8f, 0.6f), n(-0.6f, 0.8f);
        const float amplitude = std::fmin(4.0f, 0.08f * length);
        for (int renewal = 0; renewal < 20; ++renewal) {
            aura.countdown = 0;
            aura.Update(start);
            for (int i = 1; i < LightningFireAura::POINT_COUNT; ++i) {
                const b2Vec2 p = aura.points[i] - 0.5f * (start + end);
                EXPECT_LE(std::fabs(b2Dot(p, n)), amplitude + 1e-4f) << length;
                EXPECT_LE(std::fabs(b2Dot(p, d)), 0.3f * length + 1e-3f) << length;
            }
        }
    }
    for (float f : {1.0f, 0.5f, 0.1f}) {
        stage.context->frameFactor = f;
        LightningItemAura aura(b2Vec2(0, 0));
        EXPECT_EQ(Draws([&](GameGraphic* g) { aura.Draw(g); }), 0u);  // nothing before the first update
        int renewals = 0;
        b2Vec2 last = aura.points[0];
        for (int update = 0; update < 40; ++update) {
            aura.Update(b2Vec2(0, 0));
            if (aura.points[0].x != last.x) ++renewals;
            last = aura.points[0];
        }
        EXPECT_EQ(renewals, 4) << f;
        EXPECT_EQ(Draws([&](GameGraphic* g) { aura.Draw(g); }), 4u);  // two bolts of two short pieces
    }
}

// A fire aura keeps 15 sparks while it lies or is held and grows to 20, one per update,
// once the fireball flies.
TEST_F(Auras, AFireAuraGrowsFromFifteenToTwentySparksOnceFlying) {
    FireItemAura aura;
    for (int i = 0; i < 40; ++i) aura.Update(b2Vec2(0, 0));
    EXPECT_EQ(aura.particles.size(), 15u);
    aura.flying = true;
    for (size_t n = 16; n <= 20; ++n) {
        aura.Update(b2Vec2(1.6f * n, 0));
        EXPECT_EQ(aura.particles.size(), n);
    }
    aura.Update(b2Vec2(40, 0));
    EXPECT_EQ(aura.particles.size(), 20u);
    for (const StructFireParticle& p : aura.particles) EXPECT_TRUE(B2Compat::IsFinite(p.position));
    EXPECT_EQ(Draws([&](GameGraphic* g) { aura.Draw(g); }), 21u);  // the glow and every spark
}

// An air stream lies along the wind, widest at the back and centred on its origin; moving
// it grows and spins it, standing still keeps its size and angle. A stream without length
// (or without direction) keeps every swirl at the origin instead of dividing by zero.
TEST_F(Auras, AnAirStreamGrowsAndSpinsOnlyAsItMoves) {
    AirFireAura stream(15, 10, b2Vec2(5, 5), b2Vec2(1, 0));
    ASSERT_EQ(stream.particles.size(), 18u);
    const StructAirParticle& front = stream.particles.front();
    const StructAirParticle& back = stream.particles.back();
    EXPECT_GT(front.position.x, back.position.x);
    EXPECT_LT(front.size, back.size);
    EXPECT_NEAR(0.5f * (front.position.x + back.position.x), 5, 1e-4f);
    const float size = back.size, angle = back.angle;
    stream.Update(b2Vec2(5, 5));
    EXPECT_EQ(back.size, size);
    EXPECT_EQ(back.angle, angle);
    stream.Update(b2Vec2(6.65f, 5));
    EXPECT_NEAR(back.size, size + 0.007f, 1e-5f);
    EXPECT_NEAR(back.angle, angle + 0.12f, 1e-5f);
    EXPECT_NEAR(back.position.x, 5 - 0.5f * (front.position.x - back.position.x) + 1.65f, 1e-3f);

    for (b2Vec2 direction : {b2Vec2(1, 0), b2Vec2(0, 0)}) {
        const float length = direction.x > 0 ? 0 : 15;
        AirFireAura still(length, 10, b2Vec2(2, 3), direction);
        for (const StructAirParticle& p : still.particles) {
            EXPECT_TRUE(B2Compat::IsFinite(p.position));
            EXPECT_LT((p.position - b2Vec2(2, 3)).Length(), 1e-5f);
        }
    }
}

// The air item's trail: a swirl born every second frame lives about 23 frames, so about a
// dozen are alive; the oldest sits on the item, the others trail behind it.
TEST_F(Auras, TheAirTrailKeepsAboutADozenSwirls) {
    AirItemAura aura;
    for (int i = 0; i < 100; ++i) aura.Update(b2Vec2(0.5f * i, 0));
    EXPECT_GE(aura.particles.size(), 11u);
    EXPECT_LE(aura.particles.size(), 12u);
    EXPECT_EQ(aura.particles.front().position, b2Vec2(49.5f, 0));
    for (const StructAirParticle& p : aura.particles) {
        EXPECT_LE(p.position.x, 49.5f + 1e-4f);
        EXPECT_GT(p.position.x, 40);
        EXPECT_GT(p.size, 0);
    }
}

// The ki ball wobbles between 4 and 5 in the hand, grows to 10 over 8 frames once fired
// (and flies only then), and its burst swells to 80 as it fades from 0.6 to 0.
TEST_F(Auras, AKiBallWobblesGrowsAndBursts) {
    KiBall ball(b2Vec2(0, 0), 4);
    for (int i = 0; i < 30; ++i) {
        ball.Update(b2Vec2(0, 0));
        EXPECT_GE(ball.sprite->width, 4);
        EXPECT_LE(ball.sprite->width, 5);
    }
    ball.Fire(10);
    int frames = 0;
    while (!ball.IsFirring() && frames < 20) {
        GameActionManager::Process();
        ball.Update(b2Vec2(0, 0));
        ++frames;
    }
    EXPECT_NEAR(frames, 8, 1);  // a tween's first step starts it
    EXPECT_NEAR(ball.sprite->width, 10, 1e-3f);
    ball.Explore();
    float width = 0;
    frames = 0;
    while (ball.IsActive() && frames < 40) {
        ball.Update(b2Vec2(0, 0));
        EXPECT_GE(ball.sprite->width, width);
        width = ball.sprite->width;
        ++frames;
    }
    EXPECT_NEAR(width, 80, 1e-3f);
    EXPECT_NEAR(frames, 0.6f / 0.09f + 2, 1);
    EXPECT_EQ(Draws([&](GameGraphic* g) { ball.Draw(g); }), 0u);
}

}  // namespace
