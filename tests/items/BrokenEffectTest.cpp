// Shattering a polygon body into shards: real bodies in a real world, cut and stepped.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "items/effects/BrokenEffect.h"
#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "platform/RecordingBackend.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"
#include "tests/support/FightStage.h"

namespace {

// Measures the vertices Box2D really stored, as a check on the area a shard claims for itself. The
// body's first fixture must be a polygon, since the cast is unchecked.
float PolygonAreaOf(b2Body* body) {
    const auto* p = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    return GameUtility::GetPolygonArea(std::vector<b2Vec2>(p->m_vertices, p->m_vertices + p->m_count));
}

class Shattering : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.started); }

    // A box body with its picture drawn over it, filter (category 0x40, mask 0x10, group -7).
    b2Body* Box(float w, float h, b2Vec2 at, float angle = 0) {
        // The helper takes half extents, hence the halving; callers of Box pass full sizes.
        b2Body* body = CorePhysicUtility::CreateRectBody(stage.physics.world, w / 2, h / 2, at, angle, 0);
        // All three values differ from Box2D's defaults (category 1, mask 0xFFFF, group 0), so a
        // shard created without copying the filter would be noticed.
        b2Filter f;
        f.categoryBits = 0x40;
        f.maskBits = COLLIDE_GROUND;
        f.groupIndex = -7;
        CorePhysicUtility::SetColisionFilter(body, f);
        return body;
    }
    // The tests hand the new sprite to an effect and never delete it themselves.
    GameSprite* Picture(float w, float h) {
        auto* s = new GameSprite(stage.Image("game_images/rdworld/rock"));
        s->width = w;
        s->height = h;
        return s;
    }

    FightStage stage;
};

// Breaks the same tilted box under 300 seeds and checks what must hold for any cut: area,
// position, speed and body count.
TEST_F(Shattering, ShardsOfABoxAddUpToItAndFlyApartFromWhereItWas) {
    const b2Vec2 at(3, 20);
    const float angle = 0.4f, side = 6, area = side * side;
    int cut = 0, most = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        // A fixed seed makes the cuts repeatable, so the seed named in a failure message brings
        // the same shards back.
        srand48(seed);
        // Counted before the box exists. After the break the world must hold exactly one body more
        // per shard, which means the box itself has left it.
        const int before = stage.physics.world->GetBodyCount();
        b2Body* box = Box(side, side, at, angle);
        BrokenEffect effect(Picture(side, side), box, &stage.physics);
        ASSERT_TRUE(effect.BreakBody(at + b2Vec2(0.3f, -0.2f)));

        float sum = 0;
        for (const BrokenEffect::StructBreakBody& piece : effect.pieces) {
            ASSERT_NE(piece.body, box) << "seed " << seed;
            EXPECT_GE(piece.area, 0.1f) << "seed " << seed;
            EXPECT_NEAR(piece.area, PolygonAreaOf(piece.body), 1e-3f) << "seed " << seed;
            // Shards keep the box's origin and angle; where a shard lies is expressed by its
            // vertices alone. That is why its boxCentre is in body coordinates and has to be
            // turned by the angle before it is compared with the velocity.
            EXPECT_LT(b2Distance(piece.body->GetPosition(), at), 1e-4f);
            EXPECT_NEAR(piece.body->GetAngle(), angle, 1e-5f);
            const b2Vec2 v = piece.body->GetLinearVelocity();
            EXPECT_LE(v.Length(), 10.001f);
            // Away from the box's centre: along the shard's own centre, turned with the box.
            EXPECT_GE(b2Dot(v, GameUtility::RotateVector(piece.boxCentre, angle)), -1e-3f) << "seed " << seed;
            EXPECT_LE(std::fabs(piece.body->GetAngularVelocity()), 2.0001f);
            sum += piece.area;
        }
        // Every cut is a chord, so shards never overlap; only slivers under 0.1 vanish.
        EXPECT_LE(sum, area + 1e-3f) << "seed " << seed;
        // Vanished slivers may cost 0.3 in all, so of the area of 36 at least 35.7 must remain.
        EXPECT_GE(sum, area - 0.3f) << "seed " << seed;
        // Three lines divide a plane into at most 1 + 1 + 2 + 3 = 7 regions.
        EXPECT_LE(effect.pieces.size(), 7u) << "seed " << seed;
        EXPECT_EQ(stage.physics.world->GetBodyCount(), before + static_cast<int>(effect.pieces.size()));
        cut += effect.pieces.size() > 1;
        most = std::max(most, static_cast<int>(effect.pieces.size()));
    }
    EXPECT_EQ(cut, 300);  // three lines through the middle always cut a box this size
    // The limit is also reached: at least one seed has all three lines crossing inside the box.
    EXPECT_EQ(most, 7);
}

TEST_F(Shattering, ShardsKeepTheFilterAndLeaveTheWorldWithTheEffect) {
    // Taken before the box is made, so the count only returns to it if deleting the effect removes
    // every shard.
    const int before = stage.physics.world->GetBodyCount();
    auto* effect = new BrokenEffect(Picture(4, 4), Box(4, 4, b2Vec2(0, 10)), &stage.physics);
    ASSERT_TRUE(effect->BreakBody(b2Vec2(0, 10)));
    ASSERT_GT(effect->pieces.size(), 2u);
    for (const auto& piece : effect->pieces) {
        const b2Filter f = piece.body->GetFixtureList()->GetFilterData();
        EXPECT_EQ(f.categoryBits, 0x40);
        EXPECT_EQ(f.maskBits, COLLIDE_GROUND);
        EXPECT_EQ(f.groupIndex, -7);
        EXPECT_EQ(piece.body->GetType(), b2_dynamicBody);
    }
    EXPECT_FALSE(effect->BreakBody(b2Vec2(0, 10)));  // once only
    delete effect;
    EXPECT_EQ(stage.physics.world->GetBodyCount(), before);
}

TEST_F(Shattering, AnEndNearACornerSnapsOntoItAndShortChordsAreSkipped) {
    // The box spans 8 to 12 on both axes, so its lower left corner is (8, 8).
    b2Body* box = Box(4, 4, b2Vec2(10, 10));
    BrokenEffect effect(Picture(4, 4), box, &stage.physics);
    // The box is already counted here, and since SplitBody leaves it alone the two halves come on
    // top of it.
    const int before = stage.physics.world->GetBodyCount();
    // From 0.05 beside the lower left corner to the right side.
    auto halves = effect.SplitBody(box, b2Vec2(8.05f, 8), b2Vec2(12, 11));
    ASSERT_EQ(halves.size(), 2u);
    float sum = 0;
    for (const auto& half : halves) {
        sum += half.area;
        // Without the snap one half would keep both (8, 8) and (8.05, 8), an edge only 0.05 long.
        for (size_t i = 0; i < half.vertices.size(); ++i)
            for (size_t j = i + 1; j < half.vertices.size(); ++j)
                EXPECT_GT(b2Distance(half.vertices[i], half.vertices[j]), 0.1f) << "a sliver vertex";
    }
    EXPECT_NEAR(sum, 16, 1e-3f);
    // Snapped to (8, 8), the cut leaves the triangle (8, 8), (12, 8), (12, 11) of area 6 and a
    // quad of area 10. Unsnapped, the second half would have five vertices.
    EXPECT_EQ(halves[0].vertices.size() + halves[1].vertices.size(), 3u + 4u);  // a triangle and a quad
    EXPECT_EQ(stage.physics.world->GetBodyCount(), before + 2);
    EXPECT_TRUE(box->GetFixtureList() != nullptr);  // the cut body is left to the caller

    EXPECT_TRUE(effect.SplitBody(box, b2Vec2(9, 12), b2Vec2(9.05f, 12)).empty());    // 0.05 long
    EXPECT_TRUE(effect.SplitBody(box, b2Vec2(8, 8.02f), b2Vec2(8.03f, 8)).empty());  // both ends on one corner
    // The halves came straight from SplitBody and are not among the effect's pieces, so the test
    // destroys them; the box stays with the effect.
    for (auto& half : halves) B2Compat::DestroyBody(half.body);
}

TEST_F(Shattering, EightVerticesMakeTwoBodiesSharingAnEdgeAndSmallPiecesVanish) {
    BrokenEffect effect(Picture(4, 4), Box(4, 4, b2Vec2(0, 0)), &stage.physics);
    // A regular octagon of radius 3, with a vertex every 45 degrees (0.785398 radians).
    std::vector<b2Vec2> octagon(8);
    for (int i = 0; i < 8; ++i) octagon[i] = 3.f * GameUtility::RotToVec(i * 0.785398f);
    auto made = effect.CreateSliceBody(octagon, b2Vec2(1, 2), 0.3f);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(made[0].area + made[1].area, GameUtility::GetPolygonArea(octagon), 1e-3f);
    for (const auto& m : made) {
        EXPECT_LT(b2Distance(m.body->GetPosition(), b2Vec2(1, 2)), 1e-5f);
        EXPECT_NEAR(m.body->GetAngle(), 0.3f, 1e-6f);
        // Compares with a tolerance and in any order, because a body's vertices need not start
        // where the octagon's do. They are body coordinates, so the position (1, 2) and the angle
        // do not enter.
        auto has = [&m](b2Vec2 p) {
            for (const b2Vec2& v : m.vertices)
                if (b2Distance(v, p) < 1e-4f) return true;
            return false;
        };
        EXPECT_TRUE(has(octagon[0]) && has(octagon[4]));  // the shared edge
    }
    // The cut from vertex 0 to vertex 4 puts both of its ends in each body: 8 + 2 = 10 vertices,
    // five apiece.
    EXPECT_EQ(made[0].vertices.size(), 5u);
    EXPECT_EQ(made[1].vertices.size(), 5u);

    // Base 1 times height 0.19, halved, is 0.095: just under the limit of 0.1.
    const std::vector<b2Vec2> sliver = {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(0.5f, 0.19f)};  // area 0.095
    EXPECT_TRUE(effect.CreateSliceBody(sliver, b2Vec2(0, 0), 0).empty());
    for (auto& m : made) B2Compat::DestroyBody(m.body);
}

TEST_F(Shattering, AnUncutBodyFliesWholeAndAPieceSpriteKeepsItsArea) {
    // Broken far from the point: no line meets it, so it is the only shard.
    for (int seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        b2Body* bar = Box(4, 1, b2Vec2(0, 30));
        BrokenEffect effect(Picture(4, 1), bar, &stage.physics);
        // Added before the break, as the only choice, so the shard must carry exactly this sprite.
        effect.pieceSprites.push_back(Picture(4, 1));
        // The bar reaches only from -2 to 2 across, 58 short of this point. BreakBody still
        // succeeds, and the one shard is the original body rather than a new one.
        ASSERT_TRUE(effect.BreakBody(b2Vec2(60, 30)));
        ASSERT_EQ(effect.pieces.size(), 1u);
        const auto& shard = effect.pieces[0];
        EXPECT_EQ(shard.body, bar);
        EXPECT_EQ(shard.sprite, effect.pieceSprites[0]);
        EXPECT_NEAR(shard.area, 4, 1e-4f);
        // The 4 x 1 box becomes squarer (short side 0.5 to 0.75 of the long) and keeps area 4.
        const float w = std::fmax(shard.boxSize.x, shard.boxSize.y), h = std::fmin(shard.boxSize.x, shard.boxSize.y);
        // With area 4 and a short side r times the long one, the long side is sqrt(4 / r) and the
        // short one sqrt(4 r). For r = 0.5 that gives 2.83 and 1.41, for r = 0.75 it gives 2.31
        // and 1.73, which are the bounds below.
        EXPECT_NEAR(w * h, 4, 1e-3f);
        EXPECT_GE(w, 2.31f);
        EXPECT_LE(w, 2.83f);
        EXPECT_GE(h, 1.41f);
        EXPECT_LE(h, 1.74f);
        EXPECT_NEAR(b2Dot(shard.boxCentre, shard.boxCentre), 0, 1e-6f);
        // A centre at the origin has no direction to normalise. A velocity of NaN would fail this
        // comparison too.
        EXPECT_LT(bar->GetLinearVelocity().Length(), 1e-6f);  // centred on the origin: nowhere to fly
    }
}

// A refused break must change nothing: the world keeps its bodies and the effect still holds the
// body as its single piece, to draw and finally destroy.
TEST_F(Shattering, ABodyThatIsNotOneConvexPolygonIsRefusedAndKept) {
    struct Case {
        const char* what;
        b2Body* body;
    } cases[] = {
        {"circle", CorePhysicUtility::CreateCircleBody(stage.physics.world, 1, b2Vec2(0, 5), 0, 0)},
        {"two boxes", Box(2, 2, b2Vec2(5, 5))},
        {"no fixture", B2Compat::CreateBody(stage.physics.world, b2BodyDef())},
    };
    // Turns the second case into a body with two fixtures. It has to follow the table, because the
    // box is created there.
    b2PolygonShape extra;
    ASSERT_TRUE(B2Compat::SafeBox(0.5f, 0.5f, b2Vec2(2, 0), 0, extra));
    ASSERT_TRUE(B2Compat::CreateFixture(cases[1].body, &extra, 1));
    for (const Case& c : cases) {
        // Counted afresh for each case, as every deleted effect takes one body out of the world.
        const int before = stage.physics.world->GetBodyCount();
        auto* effect = new BrokenEffect(Picture(2, 2), c.body, &stage.physics);
        EXPECT_FALSE(effect->IsBreakable()) << c.what;
        EXPECT_FALSE(effect->BreakBody(c.body->GetPosition())) << c.what;
        EXPECT_EQ(stage.physics.world->GetBodyCount(), before) << c.what;
        ASSERT_EQ(effect->pieces.size(), 1u);
        EXPECT_EQ(effect->pieces[0].body, c.body);
        stage.Graphic()->SetColor(1, 1, 1, 1);
        effect->Draw(stage.Graphic());  // drawn whole
        delete effect;
        EXPECT_EQ(stage.physics.world->GetBodyCount(), before - 1) << c.what;  // owned, so destroyed
    }
    // With no body at all, breaking is refused, and drawing and destruction must still get
    // through.
    BrokenEffect none(Picture(2, 2), nullptr, &stage.physics);
    EXPECT_FALSE(none.BreakBody(b2Vec2(0, 0)));
    none.Draw(stage.Graphic());
}

TEST_F(Shattering, ShardsDrawTheirPartOfThePictureAtTheFadedColour) {
    // The camera is centred on the box, at (0, 10), before anything is drawn.
    stage.Camera()->position.Set(0, 10);
    stage.Camera()->UpdateCamera();
    BrokenEffect effect(Picture(6, 6), Box(6, 6, b2Vec2(0, 10)), &stage.physics);
    ASSERT_TRUE(effect.BreakBody(b2Vec2(0, 10)));
    stage.Graphic()->SetColor(1, 1, 1, 0.5f);
    effect.Draw(stage.Graphic());
    stage.Render();
    auto draws = stage.Log()->Draws();
    // One draw per shard, in the order of the pieces, which is what lets the loop compare them by
    // index.
    ASSERT_EQ(draws.size(), effect.pieces.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i]->draw.vertexCount, static_cast<int>(effect.pieces[i].vertices.size()));
        EXPECT_EQ(draws[i]->texture, stage.Image("game_images/rdworld/rock")->textureId);
        // The owner's alpha of 0.5 must reach the vertices unchanged.
        EXPECT_NEAR(draws[i]->draw.colors[3], 0.5f, 1e-3f);
    }
    EXPECT_EQ(stage.Graphic()->color.a, 0.5f);  // the colour is put back
}

}  // namespace
