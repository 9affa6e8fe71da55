// Falling rescue: a fighter fallen out of the arena on every map with somewhere to fall
// is noticed below the lowest view, waits without control until it stands again and is
// carried back by a rescue ship; the fall penalty halves health unless the fighter is
// protected; the limit itself counts as fallen.
#include <cmath>
#include <memory>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "items/worldplugins/RDWPFallingRescue.h"
#include "physics/control/RDControlAI.h"
#include "physics/control/SpeedForce.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/scene/BattleStage.h"

namespace {

// Every map with somewhere to fall (the infinite ship's deck has no end).
const SceneMapEnum kMaps[] = {MAP_FLAT_SHIP, MAP_GROUND_SHIP, MAP_ROOM_SHIP, MAP_GRASS,  MAP_GATE, MAP_CAVE,
                              MAP_FOREST,    MAP_GHOST,       MAP_PIRATE,    MAP_DESERT, MAP_CITY};

// Whether a box around the point is free of the map's bodies.
class Overlap : public b2QueryCallback {
public:
    explicit Overlap(const b2Body* anchor) : anchor_(anchor) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody() != anchor_ && !f->IsSensor() && f->GetBody()->GetType() == b2_staticBody) hit = true;
        return !hit;
    }
    bool hit = false;

private:
    const b2Body* anchor_;
};

struct RescueStage : BattleStage {
    explicit RescueStage(SceneMapEnum map = MAP_FLAT_SHIP) : BattleStage(map) {
        rescue = new RDWPFallingRescue(scene.get(), ships.get());
        ragdolls->AddRDWorldPlugin(rescue);
    }
    float Limit() const { return scene->cameraMinY - Camera()->viewWorldHeight * 0.5f - 20; }
    GameCamera* Camera() const { return context->camera; }
    // The free place nearest the start, just below the limit, where nothing of the map is:
    // beyond the end of a ship's deck, under a scenery map's ground.
    b2Vec2 FallSpot() const {
        const float y = Limit() - 2;
        for (float d = 0; d < scene->mapWidth; d += 2) {
            for (float x : {scene->startPoint.x + d, scene->startPoint.x - d}) {
                Overlap overlap(physics.anchorBody);
                b2AABB box;
                box.lowerBound.Set(x - 4, y - 6);
                box.upperBound.Set(x + 4, y + 6);
                physics.world->QueryAABB(&overlap, box);
                if (!overlap.hit) return b2Vec2(x, y);
            }
        }
        return b2Vec2(scene->groundWidth / 2 + 12, y);
    }
    // Knocked out of the arena: falling there.
    void KnockOut(Ragdoll* r) {
        r->GetBone()->Teleport(FallSpot());
        r->GetBone()->SetLinearVelocity(b2Vec2(0, -5));
    }
    // Below the limit: noticed in the next frame.
    void DropBelowLimit(Ragdoll* r) { r->GetBone()->Teleport(FallSpot()); }
    RDWPFallingRescue* rescue;  // the ragdoll world's
};

}  // namespace

TEST(FallingRescue, AFighterKnockedOutOfTheArenaIsCarriedBackOnEveryMap) {
    for (SceneMapEnum map : kMaps) {
        SCOPED_TRACE(map);
        RescueStage stage(map);
        Ragdoll* bot = BattleStage::FighterOf(stage.AddMapBot(0));
        stage.Frame(30);
        const float health = bot->GetBone()->GetHealth();
        stage.KnockOut(bot);
        // Noticed once below the lowest view: its control goes off, no penalty by default.
        stage.FrameUntil([&] { return stage.rescue->IsFallen(bot); }, 120);
        ASSERT_TRUE(stage.rescue->IsFallen(bot));
        EXPECT_LE(bot->GetPosition().y, stage.Limit());
        EXPECT_FALSE(bot->IsControlling());
        EXPECT_EQ(bot->GetBone()->GetHealth(), health);
        // It lands on the frame's floor; the rescue ship starts where it stands.
        stage.FrameUntil([&] { return stage.ships->IsOnShip(bot); }, 300);
        ASSERT_TRUE(stage.ships->IsOnShip(bot));
        EXPECT_FALSE(stage.rescue->IsFallen(bot));
        SpaceShip* ship = stage.ships->GetShip(bot);
        EXPECT_NEAR(ship->startPosition.x, bot->GetPosition().x, 1);
        EXPECT_LT(ship->startPosition.y, stage.Limit());
        EXPECT_NE(ship->startTag, 0);  // waits 40 ticks before it flies
        // Back in the arena: it jumps off the ship and stands on the deck again.
        stage.FrameUntil([&] { return !stage.ships->IsOnShip(bot); }, 300);
        EXPECT_TRUE(bot->IsControlling());
        stage.Frame(150);
        EXPECT_TRUE(bot->GetBone()->IsTouchingGround());
        EXPECT_LT(std::fabs(bot->GetPosition().x), stage.scene->groundWidth / 2);
        EXPECT_GT(bot->GetPosition().y, stage.Limit() + 10);
        EXPECT_FALSE(stage.rescue->IsFallen(bot));
    }
}

TEST(FallingRescue, TheFallPenaltyHalvesHealthUnlessTheFighterIsProtected) {
    enum Guard { NONE, REVIVED, KI_POWER, SPEED_FORCE, DEAD };
    struct Case {
        const char* what;
        float health;
        Guard guard;
        float after;
    } cases[] = {
        {"301 health", 301, NONE, 150},
        {"1 health", 1, NONE, 1},
        {"revived 100 ticks ago", 400, REVIVED, 400},
        {"bending with the ki skill", 400, KI_POWER, 400},
        {"in the speed force", 400, SPEED_FORCE, 400},
        {"dead", 0, DEAD, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RescueStage stage;
        stage.rescue->fallPenalty = true;
        Ragdoll* player = stage.AddMapStill(0);
        player->SetType(RAGDOLL_PLAYER);
        stage.rescue->HelloRagdoll(player);  // added before its type was set
        std::unique_ptr<SpeedForce> force;
        stage.Frame(5);
        player->GetBone()->SetHealthMax(1000);
        player->GetBone()->SetHealth(c.health);
        if (c.guard == REVIVED) {
            player->GetBone()->SetHealth(0);
            stage.Frame(1);
            player->GetBone()->SetHealth(c.health);
            stage.Frame(100);
        } else if (c.guard == KI_POWER) {
            auto* ki = new LogSkill(nullptr, SKILL_KI);
            player->SetSkill(ki);
            ki->active = true;
        } else if (c.guard == SPEED_FORCE) {
            force = std::make_unique<SpeedForce>(stage.scene->CreateClonePhysicWorld(), player);
            force->EnterSpeedForce();
        } else if (c.guard == DEAD) {
            player->ForceDead(5000);
        }
        stage.DropBelowLimit(player);
        for (int i = 0; i < 3 && !stage.rescue->IsFallen(player); ++i) {
            stage.Frame();
            if (force) force->Update();
        }
        ASSERT_TRUE(stage.rescue->IsFallen(player));
        EXPECT_EQ(player->GetBone()->GetHealth(), c.after);
        if (force) force->OutSpeedForce();
    }
}

TEST(FallingRescue, AStunnedFighterWaitsAndTheLimitItselfCountsAsFallen) {
    RescueStage stage;
    Ragdoll* bot = stage.AddMapStill(0);
    stage.Frame(5);
    // A hair above the limit is in play; on it is fallen.
    const float limit = stage.Limit();
    bot->GetBone()->Teleport(b2Vec2(80, limit + 0.01f));
    stage.rescue->CheckRagdollFall();
    EXPECT_FALSE(stage.rescue->IsFallen(bot));
    bot->GetBone()->Teleport(b2Vec2(80, limit));
    stage.rescue->CheckRagdollFall();
    EXPECT_TRUE(stage.rescue->IsFallen(bot));

    // Stunned on landing: the ship is called only once the stun is over.
    stage.FrameUntil([&] { return bot->GetBone()->IsTouchingGround(); }, 200);
    bot->GetBone()->BeAttacked(nullptr, 0, 100, b2Vec2(0, 0), HIT_PUSH, nullptr);
    ASSERT_TRUE(bot->GetBone()->IsHurting());
    stage.Frame(60);
    EXPECT_FALSE(stage.ships->IsOnShip(bot));
    EXPECT_TRUE(stage.rescue->IsFallen(bot));
    stage.FrameUntil([&] { return stage.ships->IsOnShip(bot); }, 200);
    EXPECT_FALSE(bot->GetBone()->IsHurting());
    EXPECT_TRUE(stage.ships->IsOnShip(bot));

    // A fighter carried by a ship is never marked, however low.
    bot->GetBone()->Teleport(b2Vec2(80, limit - 30));
    stage.rescue->CheckRagdollFall();
    EXPECT_FALSE(stage.rescue->IsFallen(bot));
    // One removed from the world leaves the list.
    Ragdoll* other = stage.AddMapStill(10);
    other->GetBone()->Teleport(b2Vec2(80, limit - 1));
    stage.rescue->CheckRagdollFall();
    ASSERT_TRUE(stage.rescue->IsFallen(other));
    other->ForceDead(0);
    stage.Frame(2);
    EXPECT_FALSE(stage.rescue->IsFallen(other));
}
