// Delivery ships: where they start and land, bringing a bot down onto every map until it
// jumps off towards the middle, letting go at a hit or a removal, carrying only their own
// fighter on the deck, standing still while paused, and never touching a physics world that
// has gone (the speed force's world rebuilt or dropped, the battle world deleted first).
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "physics/control/RDControlAI.h"
#include "physics/control/SpeedForce.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "scene/ShipController.h"
#include "scene/SpaceShip.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "shell/GameUtility.h"
#include "tests/support/scene/BattleStage.h"

namespace {

// The twelve maps: the ships built in code and the scenery maps read from their files.
const SceneMapEnum kMaps[] = {MAP_FLAT_SHIP, MAP_GROUND_SHIP, MAP_ROOM_SHIP, MAP_INFINITE_SHIP, MAP_GRASS,  MAP_GATE,
                              MAP_CAVE,      MAP_FOREST,      MAP_GHOST,     MAP_PIRATE,        MAP_DESERT, MAP_CITY};

void Punch(Ragdoll* r) {
    r->GetBone()->BeAttacked(r->GetBone()->GetBody(BODY_HEAD), 1, 10, b2Vec2(1, 0), HIT_PUSH, nullptr);
}

}  // namespace

TEST(ShipController, ShipsStartAndLandWithinTheMap) {
    BattleStage stage(MAP_FLAT_SHIP);
    ShipController& ships = *stage.ships;
    struct Case {
        float groundWidth, mapWidth, x;
        float spawnLo, spawnHi, landLo, landHi;
    } cases[] = {
        {98, 200, 0, -100, 100, -30, 30},
        {98, 200, 100, -100, 100, -19, 41},  // the right edge: both windows slide left
        {98, 200, -30, -100, 100, -41, 19},  // the left end of the deck: the landing slides right
        {1e6f, 1e6f, 5000, 4900, 5100, 4970, 5030},
        {40, 200, 0, -100, 100, -12, 12},  // a deck narrower than the window: all of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        stage.scene->groundWidth = c.groundWidth;
        stage.scene->mapWidth = c.mapWidth;
        float lo, hi;
        ships.GetSpawRange(c.x, lo, hi);
        EXPECT_FLOAT_EQ(lo, c.spawnLo);
        EXPECT_FLOAT_EQ(hi, c.spawnHi);
        ships.GetTargetRange(c.x, lo, hi);
        EXPECT_FLOAT_EQ(lo, c.landLo);
        EXPECT_FLOAT_EQ(hi, c.landHi);
    }
}

TEST(ShipController, LandingPointsKeepApartAndTheTenthDrawIsTakenWhenNoneDoes) {
    BattleStage stage(MAP_FLAT_SHIP);
    ShipController& ships = *stage.ships;
    // Four fighters sent to one spot in one frame land at least 15 apart.
    for (int i = 0; i < 4; ++i) ships.AddShip(stage.AddMapStill(0), b2Vec2(0, -30), 0);
    ASSERT_EQ(ships.ships.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const b2Vec2 p = ships.ships[i]->landingPosition;
        EXPECT_GE(p.x, -30);
        EXPECT_LE(p.x, 30);
        EXPECT_GE(p.y, -20);
        EXPECT_LE(p.y, 0);
        for (size_t j = 0; j < i; ++j) EXPECT_GE(b2Distance(p, ships.ships[j]->landingPosition), 15);
    }
    // A spot crowded all over: ten draws, the last one kept.
    float lo = -0.25f, hi = 0.25f;
    ships.ships[0]->landingPosition.Set(0, -20);
    ships.ships[1]->landingPosition.Set(0, -5);
    srand48(7);
    b2Vec2 tenth;
    for (int i = 0; i < 10; ++i) tenth.Set(GameUtility::RandomFloat(lo, hi), -30 + GameUtility::RandomFloat(10, 30));
    srand48(7);
    EXPECT_EQ(ships.FindBestLandingLocation(lo, hi), tenth);
}

TEST(ShipController, AShipBringsABotDownOnEveryMapAndItJumpsOffTowardsTheMiddle) {
    for (SceneMapEnum map : kMaps) {
        SCOPED_TRACE(map);
        BattleStage stage(map);
        const float x = map == MAP_INFINITE_SHIP ? 25 : 18;
        Ragdoll* bot = BattleStage::FighterOf(stage.AddMapBot(x));
        ASSERT_NE(bot, nullptr);
        stage.ships->AddShip(bot, b2Vec2(x, stage.scene->startPoint.y), 0);
        SpaceShip* ship = stage.ships->GetShip(bot);
        ASSERT_NE(ship, nullptr);
        EXPECT_FALSE(bot->IsControlling());
        // Held on board just above the map's top edge, its lowest point on the deck line.
        EXPECT_NEAR(ship->position.y, stage.scene->mapHeight / 2 + 10, 1e-4f);
        b2Vec2 lower, upper;
        bot->GetBone()->GetFullBound(lower, upper);
        EXPECT_NEAR(lower.y, ship->position.y, 0.01f);

        // Down to the landing point in 60 ticks, still held.
        const b2Vec2 landing = ship->landingPosition;
        const int flight = stage.FrameUntil([&] { return ship->flyTag == 0 && ship->startTag == 0; }, 200);
        EXPECT_NEAR(flight, 61, 2);
        EXPECT_NEAR(b2Distance(ship->position, landing), 0, 1e-3f);
        EXPECT_TRUE(stage.ships->IsOnShip(bot));
        // Standing on the deck by physics for 30 ticks, then the jump.
        stage.Frame(10);
        ASSERT_NE(ship->deck, nullptr);
        EXPECT_NEAR(bot->GetPosition().x, landing.x, 1.5f);
        EXPECT_GT(bot->GetPosition().y, landing.y);
        EXPECT_LT(bot->GetPosition().y, landing.y + FightStage::HEIGHT);
        const int jump = stage.FrameUntil([&] { return !stage.ships->IsOnShip(bot); }, 60);
        EXPECT_NEAR(10 + jump, 30, 2);
        EXPECT_TRUE(bot->IsControlling());
        const b2Vec2 v = bot->GetBody(BODY_HIP)->GetLinearVelocity();
        EXPECT_FLOAT_EQ(v.y, 40);
        EXPECT_LE(std::fabs(v.x), 10);
        EXPECT_LE(v.x * bot->GetPosition().x, 0);  // towards x = 0

        // The empty ship flies off to the mirror of its start and is gone.
        stage.Frame(2);
        EXPECT_EQ(ship->deck, nullptr);
        stage.Frame(30);
        EXPECT_GT(ship->position.y, landing.y);
        const int gone = stage.FrameUntil([&] { return stage.ships->ships.empty(); }, 60);
        EXPECT_LT(gone, 35);
        // The bot stands in the arena.
        stage.Frame(150);
        EXPECT_TRUE(bot->GetBone()->IsTouchingGround());
        EXPECT_LT(std::fabs(bot->GetPosition().x), stage.scene->groundWidth / 2);
        EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
    }
}

TEST(ShipController, AHitLetsTheFighterGoWhileWaitingOrFlyingAndTheEmptyShipLeaves) {
    for (bool flying : {false, true}) {
        SCOPED_TRACE(flying);
        BattleStage stage(MAP_FLAT_SHIP);
        Ragdoll* bot = stage.AddMapStill(10);
        stage.ships->AddShip(bot, b2Vec2(10, -30), flying ? 0 : 50);
        SpaceShip* ship = stage.ships->GetShip(bot);
        stage.Frame(20);
        EXPECT_EQ(ship->flyTag != 0, flying);
        const float y = bot->GetPosition().y;
        Punch(bot);
        EXPECT_FALSE(stage.ships->IsOnShip(bot));
        EXPECT_TRUE(bot->IsControlling());
        stage.Frame(20);
        EXPECT_LT(bot->GetPosition().y, y - 1);  // falling, no longer held
        EXPECT_NE(ship->leaveTag, 0);
        // The flight is over; the ship heads for the mirror of its start.
        const b2Vec2 from = ship->position;
        stage.Frame(10);
        const b2Vec2 to(-ship->startPosition.x, ship->startPosition.y);
        EXPECT_LT(b2Distance(ship->position, to), b2Distance(from, to));
        stage.FrameUntil([&] { return stage.ships->ships.empty(); }, 80);
        EXPECT_TRUE(stage.ships->ships.empty());
        stage.Frame(60);  // the timers of the old flight find nobody
        EXPECT_FALSE(stage.ships->IsOnShip(bot));
    }
}

TEST(ShipController, OnlyTheCarriedFighterStandsOnTheDeck) {
    BattleStage stage(MAP_FLAT_SHIP);
    Ragdoll* carried = stage.AddMapStill(0);
    stage.ships->AddShip(carried, b2Vec2(0, -30), 0);
    SpaceShip* ship = stage.ships->GetShip(carried);
    stage.FrameUntil([&] { return ship->deck != nullptr; }, 200);
    // Keep it landed: no jump.
    ship->actionManager->RemoveActionWithTag(ship->jumpOutTag);
    ship->jumpOutTag = 0;
    const b2Vec2 deck = ship->position;
    // A fighter dropped onto the ship falls through its deck onto the map's.
    Ragdoll* other = stage.AddMapStill(deck.x + 6);
    other->GetBone()->Teleport(deck + b2Vec2(6, 8));
    stage.Frame(120);
    EXPECT_NEAR(other->GetPosition().y, stage.DeckY(deck.x + 6, deck.y - 1) + 4.4f, 1.5f);
    EXPECT_GT(carried->GetPosition().y, deck.y);
    EXPECT_LT(carried->GetPosition().y, deck.y + FightStage::HEIGHT);
    EXPECT_TRUE(stage.ships->IsOnShip(carried));
}

TEST(ShipController, ShipsStandStillWhileThePauseLastsAndReleaseARemovedFighter) {
    BattleStage stage(MAP_FLAT_SHIP);
    Ragdoll* bot = stage.AddMapStill(0);
    stage.ships->AddShip(bot, b2Vec2(0, -30), 0);
    SpaceShip* ship = stage.ships->GetShip(bot);
    stage.Frame(20);
    const b2Vec2 at = ship->position;
    stage.context->paused = true;
    stage.Frame(200);
    EXPECT_EQ(ship->position, at);
    EXPECT_NE(ship->flyTag, 0);
    stage.context->paused = false;
    stage.Frame(5);
    EXPECT_NE(ship->position, at);

    // A fighter removed from the world is dropped by its ship before it is deleted.
    bot->ForceDead(0);
    stage.Frame(2);
    ASSERT_EQ(stage.screen.goodbyes.size(), 1u);
    EXPECT_EQ(ship->passenger, nullptr);
    EXPECT_FALSE(stage.ships->IsOnShip(bot));
    stage.FrameUntil([&] { return stage.ships->ships.empty(); }, 100);
    EXPECT_TRUE(stage.ships->ships.empty());
}

TEST(ShipController, TheDeckFollowsItsFighterIntoTheSpeedForceAndNeverTouchesAWorldThatWent) {
    BattleStage stage(MAP_FLAT_SHIP);
    Ragdoll* player = stage.AddMapStill(0);
    stage.ships->AddShip(player, b2Vec2(0, -30), 0);
    SpaceShip* ship = stage.ships->GetShip(player);
    stage.FrameUntil([&] { return ship->deck != nullptr; }, 200);
    ship->actionManager->RemoveActionWithTag(ship->jumpOutTag);
    ship->jumpOutTag = 0;
    EXPECT_EQ(ship->deck->GetWorld(), stage.physics.world);

    // Into the speed force: the deck is built again in the player's new world.
    auto force = std::make_unique<SpeedForce>(stage.scene->CreateClonePhysicWorld(), player);
    force->EnterSpeedForce();
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            stage.Frame();
            if (force) force->Update();
        }
    };
    step(2);
    ASSERT_NE(ship->deck, nullptr);
    EXPECT_EQ(ship->deck->GetWorld(), force->world->world);
    EXPECT_EQ(ship->world, force->world);
    // The speed force's world rebuilt (a map change) while the deck is in it.
    force->SetWorld(stage.scene->CreateClonePhysicWorld());
    step(2);
    ASSERT_NE(ship->deck, nullptr);
    EXPECT_EQ(ship->deck->GetWorld(), force->world->world);
    // The speed force dropped with its world: back on a deck in the battle world.
    force.reset();
    step(2);
    ASSERT_NE(ship->deck, nullptr);
    EXPECT_EQ(ship->deck->GetWorld(), stage.physics.world);
    EXPECT_TRUE(stage.ships->IsOnShip(player));
    step(60);
    EXPECT_GT(player->GetPosition().y, ship->position.y);  // standing on it all along
}

TEST(ShipController, AShipOutlivingItsWorldDropsTheDeckUntouched) {
    BattleStage stage(MAP_FLAT_SHIP);
    auto world = std::make_unique<PhysicWorld>();
    auto* fighter = new Ragdoll(stage.context.get());
    fighter->SetSkin(new RDSkin());
    auto* bone = new RDBone();
    ASSERT_TRUE(bone->CreateRagdollBone(world.get(), b2Vec2(0, 5), FightStage::SCALE, world->GetNextGroupFilter()));
    fighter->SetBone(bone);
    auto ship = std::make_unique<SpaceShip>(fighter, b2Vec2(0, 40), b2Vec2(0, 0), 0);
    for (int i = 0; i < 100 && !ship->deck; ++i) {
        world->Update();
        ship->Update();
        GameActionManager::Process();
    }
    ASSERT_NE(ship->deck, nullptr);
    ship->passenger = nullptr;
    delete fighter;
    world.reset();  // the deck goes with it
    ship->Update();
    ship.reset();
    SUCCEED();
}
