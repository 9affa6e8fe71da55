// The map's bombs and breakable crates among real fighters: a fighter lights a bomb by
// touching it, the blast throws bodies by the blast law and sets off bombs nearby; a crate
// breaks under a punch or a hard fall and its quarters go after they fade. On every packaged
// map, a fighter meets each of its loose bodies: crates, barrels, bombs, chains and planks.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/ragdoll/RDBone.h"
#include "scene/entities/BombEntity.h"
#include "scene/entities/BreakablePhysicEntity.h"
#include "scene/entities/MagicPenBodyEntity.h"
#include "scene/entities/MagicPenChainEntity.h"
#include "scene/maps/EntityLayer.h"
#include "scene/maps/FileMap.h"
#include "scene/maps/SceneryMap.h"
#include "shell/GameSprite.h"
#include "tests/support/FightStage.h"
#include "tests/support/base/TestFiles.h"

namespace {

// A map whose physics layer is a floor with its top at y = 0 and the given bodies.
std::unique_ptr<FileMap> MapWith(FightStage& stage, const std::string& bodies) {
    static int maps = 0;
    const std::string path = FreshTestDir("map_bodies_" + std::to_string(maps++)) + "/map.dat";
    std::ofstream(path) << "layer,400,140,1\ngeometry,0,400,10,0,-5,0\ngeometry\n" << bodies << "layer\n";
    return std::make_unique<FileMap>(&stage.physics, MAP_GRASS, path.c_str());
}

std::string Bomb(float x, float y) {
    return "body,9,game_images/map/props/bomb,3,3," + std::to_string(x) + "," + std::to_string(y) +
           ",0,0,0,0,0,0,1\nbody\n";
}

std::string Crate(float x, float y) {
    return "body,8,game_images/map/props/crate_weak,5,5," + std::to_string(x) + "," + std::to_string(y) +
           ",0,0,0,0,0,0,1\nbody\n";
}

template <class T>
std::vector<T*> EntitiesOf(const FileMap& map) {
    std::vector<T*> out;
    for (SceneEntity* e : map.sceneryMap->physicsLayer->entities)
        if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
}

// One frame of the battle: the world and the fighters, then the map.
void Frame(FightStage& stage, FileMap& map, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        stage.Tick();
        map.Update(0);
    }
}

// A box that touches nothing and does not fall: only a blast moves it.
b2Body* FreeBox(FightStage& stage, b2Vec2 at, bool isStatic = false) {
    b2Body* b = CorePhysicUtility::CreateRectBody(stage.physics.world, 1, 1, at, 0, 0);
    if (isStatic) B2Compat::SetType(b, b2_staticBody);
    b->SetGravityScale(0);
    b2Filter none;
    none.maskBits = 0;
    CorePhysicUtility::SetColisionFilter(b, none);
    return b;
}

// A bomb lies still until a fighter touches it; 100 frames later it is gone in an explosion
// that throws the fighter off, pushes a body 20 away by 3000 / r + 2 per unit of mass for one
// step and leaves static bodies where they are; its explosion is drawn frame by frame, then
// nothing.
TEST(MapBomb, AFightersTouchLightsItAndTheBlastThrowsBodiesByTheBlastLaw) {
    FightStage stage;
    auto map = MapWith(stage, Bomb(-40, 1.5f) + Bomb(2.6f, 1.5f));
    ASSERT_EQ(EntitiesOf<BombEntity>(*map).size(), 2u);
    BombEntity* alone = EntitiesOf<BombEntity>(*map)[0];
    BombEntity* bomb = EntitiesOf<BombEntity>(*map)[1];
    Frame(stage, *map, 30);
    EXPECT_FALSE(alone->lit);
    EXPECT_FALSE(bomb->lit);  // nothing touches it yet

    RDBone* fighter = stage.AddBone(0);
    ASSERT_NE(fighter, nullptr);
    int lit = -1;
    for (int f = 0; f < 60 && lit < 0; ++f) {
        Frame(stage, *map);
        if (bomb->lit) lit = f;
    }
    ASSERT_GE(lit, 0) << "the fighter's foot never lit the bomb";
    EXPECT_FALSE(alone->lit);

    Frame(stage, *map, bomb->fuse - bomb->fuseCount - 1);
    ASSERT_FALSE(bomb->exploded);
    // The fighter may have kicked the bomb along: the bodies are set where it lies now.
    b2Body* far = FreeBox(stage, bomb->body->GetPosition() + b2Vec2(20, 0));
    b2Body* wall = FreeBox(stage, bomb->body->GetPosition() + b2Vec2(-6, 0), true);
    const b2Vec2 wallAt = wall->GetPosition();
    Frame(stage, *map);
    ASSERT_TRUE(bomb->exploded);
    EXPECT_EQ(bomb->body, nullptr);
    EXPECT_EQ(far->GetLinearVelocity().x, 0);  // the force acts in the next step
    const float hipBefore = fighter->GetBody(BODY_HIP)->GetLinearVelocity().x;
    const b2Vec2 d = far->GetPosition() - bomb->lastPosition;
    Frame(stage, *map);
    EXPECT_NEAR(far->GetLinearVelocity().x, (3000.0f / d.Length() + 2) / 60, 0.01f);
    EXPECT_NEAR(far->GetLinearVelocity().y, 0, 0.01f);
    EXPECT_EQ(wall->GetPosition(), wallAt);
    const float away = fighter->GetPosition().x < bomb->lastPosition.x ? -1.0f : 1.0f;
    EXPECT_GT(away * (fighter->GetBody(BODY_HIP)->GetLinearVelocity().x - hipBefore), 1);  // thrown off
    EXPECT_FALSE(alone->lit);                                                              // 40 away
    Frame(stage, *map, 10);

    // The explosion shows its six frames one update each, then nothing of the bomb is drawn.
    EXPECT_TRUE(bomb->animationOver);
    EXPECT_EQ(bomb->explosionSprite->frameCount, BombEntity::EXPLOSION_FRAMES);
}

// Bombs closer than 15 set each other off: the second goes off 100 frames after the first.
TEST(MapBomb, ABlastSetsOffTheBombsNearby) {
    FightStage stage;
    auto map = MapWith(stage, Bomb(0, 1.5f) + Bomb(10, 1.5f) + Bomb(30, 1.5f));
    std::vector<BombEntity*> bombs = EntitiesOf<BombEntity>(*map);
    ASSERT_EQ(bombs.size(), 3u);
    Frame(stage, *map, 10);
    bombs[0]->BoomThisBomb();
    int first = -1, second = -1;
    for (int f = 0; f < 260; ++f) {
        Frame(stage, *map);
        if (first < 0 && bombs[0]->exploded) first = f;
        if (second < 0 && bombs[1]->exploded) second = f;
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // 100 frames of fuse; 99 here, since the second bomb, later in the file, counts the
    // frame in which the first lit it.
    EXPECT_GE(second - first, 99);
    EXPECT_LE(second - first, 100);
    EXPECT_FALSE(bombs[2]->exploded);  // out of reach of both
}

// The blast law up close: a body nearer than one unit gets the cap, 3000 + 2 per unit of mass.
TEST(MapBomb, ABodyNearerThanOneUnitGetsTheCappedPush) {
    FightStage stage;
    auto map = MapWith(stage, Bomb(0, 10));
    BombEntity* bomb = EntitiesOf<BombEntity>(*map)[0];
    bomb->body->SetGravityScale(0);
    bomb->BoomThisBomb();
    Frame(stage, *map, bomb->fuse - 1);
    b2Body* near = FreeBox(stage, bomb->lastPosition + b2Vec2(0, 0.5f));
    Frame(stage, *map);  // the explosion
    ASSERT_TRUE(bomb->exploded);
    Frame(stage, *map);
    EXPECT_NEAR(near->GetLinearVelocity().y, (3000.0f + 2) / 60, 0.05f);
}

// A crate of the map takes knocks, but a punch breaks it: its four quarters, each drawn with
// its part of the picture, fly apart, fall onto the floor, fade and go.
TEST(MapCrate, APunchBreaksItAndItsQuartersFadeAndGo) {
    FightStage stage;
    auto map = MapWith(stage, Crate(5.5f, 2.5f));
    BreakablePhysicEntity* crate = EntitiesOf<BreakablePhysicEntity>(*map)[0];
    RDBone* fighter = stage.AddBone(0);
    ASSERT_NE(fighter, nullptr);
    const int bodies = stage.physics.world->GetBodyCount();
    Frame(stage, *map, 60);
    EXPECT_FALSE(crate->IsBroken()) << "broke at rest, or when the fighter stood up";

    bool broke = false;
    for (int punch = 0; punch < 6 && !broke; ++punch) {
        fighter->Attack(ATTACK_RIGHT_HAND, crate->body->GetPosition(), 1, true);
        for (int f = 0; f < 40 && !broke; ++f) {
            Frame(stage, *map);
            broke = crate->IsBroken();
        }
    }
    ASSERT_TRUE(broke) << "six punches and the crate held";
    EXPECT_EQ(crate->body, nullptr);
    EXPECT_EQ(crate->PieceCount(), BreakablePhysicEntity::PIECE_COUNT);
    EXPECT_EQ(stage.physics.world->GetBodyCount(), bodies - 1 + BreakablePhysicEntity::PIECE_COUNT);

    Frame(stage, *map, 100);
    for (const auto& piece : crate->pieces) {
        EXPECT_GT(piece.body->GetPosition().y, 0);  // on the floor, not through it
        EXPECT_LT(piece.body->GetPosition().y, 3);
    }
    Frame(stage, *map, 60);
    EXPECT_EQ(crate->PieceCount(), 0);
    EXPECT_EQ(stage.physics.world->GetBodyCount(), bodies - 1);
}

// A crate falling from high up breaks where it lands; one set down gently does not.
TEST(MapCrate, AHardFallBreaksItAGentleOneDoesNot) {
    FightStage stage;
    auto map = MapWith(stage, Crate(-20, 2.6f) + Crate(20, 20));
    std::vector<BreakablePhysicEntity*> crates = EntitiesOf<BreakablePhysicEntity>(*map);
    Frame(stage, *map, 120);
    EXPECT_FALSE(crates[0]->IsBroken());
    EXPECT_TRUE(crates[1]->IsBroken());  // about 42 a second at the floor
}

// ---- The packaged maps' bodies ---------------------------------------------------------

// A loose body of a packaged map and what a fighter does to it: a crate, barrel, log or
// coffin thrown at stops the fighter and is pushed along, a breakable crate breaks, a bomb
// is lit, a hanging chain swings away; a bridge holds a fighter dropped onto it and a plank
// on its hinge tips under one and holds it.
enum class Meets { PUSHED, BROKEN, LIT, SWUNG, HOLDS, TIPPED };

struct MapThing {
    size_t entity;  // index in the physics layer's entities
    b2Body* body;   // the one the fighter meets
    Meets meets;
    std::vector<b2Body*> all;  // every body of the entity
};

b2AABB BoxOf(const std::vector<b2Body*>& bodies) {
    b2AABB box;
    box.lowerBound.Set(1e9f, 1e9f);
    box.upperBound.Set(-1e9f, -1e9f);
    for (const b2Body* body : bodies)
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) box.Combine(f->GetAABB(c));
    return box;
}

std::vector<MapThing> ThingsOf(const FileMap& map) {
    std::vector<MapThing> out;
    const std::vector<SceneEntity*>& entities = map.sceneryMap->physicsLayer->entities;
    for (size_t i = 0; i < entities.size(); ++i) {
        SceneEntity* e = entities[i];
        if (auto* box = dynamic_cast<BreakablePhysicEntity*>(e)) {
            out.push_back({i, box->body, Meets::BROKEN, {box->body}});
        } else if (auto* bomb = dynamic_cast<BombEntity*>(e)) {
            out.push_back({i, bomb->body, Meets::LIT, {bomb->body}});
        } else if (auto* loose = dynamic_cast<BasePhysicEntity*>(e)) {
            if (loose->body->GetType() == b2_dynamicBody) out.push_back({i, loose->body, Meets::PUSHED, {loose->body}});
        } else if (auto* chain = dynamic_cast<MagicPenChainEntity*>(e)) {
            const b2AABB extent = BoxOf(chain->bodies);
            const bool lying = extent.upperBound.x - extent.lowerBound.x > extent.upperBound.y - extent.lowerBound.y;
            out.push_back(
                {i, chain->bodies[chain->bodies.size() / 2], lying ? Meets::HOLDS : Meets::SWUNG, chain->bodies});
        } else if (auto* plank = dynamic_cast<MagicPenBodyEntity*>(e)) {
            out.push_back({i, plank->body, Meets::TIPPED, {plank->body}});
        }
    }
    return out;
}

// The top of the map's ground at x, from y down to 3 lower; NaN where there is none.
float GroundAt(b2World* world, float x, float y) {
    struct Down : b2RayCastCallback {
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
            if (f->IsSensor() || f->GetBody()->GetType() != b2_staticBody) return -1;
            top = p.y;
            return fraction;
        }
        float top = NAN;
    } down;
    B2Compat::RayCast(world, &down, b2Vec2(x, y), b2Vec2(x, y - 3));
    return down.top;
}

// Whether a fighter's body touches one of the bodies now.
bool TouchesAFighter(const std::vector<b2Body*>& bodies) {
    for (b2Body* body : bodies)
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            const StructUserData* data = B2Compat::GetStructUserData(e->other);
            if (e->contact->IsTouching() && data && data->kind == USER_DATA_RDBONE) return true;
        }
    return false;
}

std::string BuiltFile(const SceneryMapInfo& info) { return std::string(TAMVIK_BINARY_DIR) + "/app/" + info.file; }

class PackagedMapBodies : public ::testing::TestWithParam<SceneryMapInfo> {};

// Every loose body of each map stands in a fighter's way. Alone on the map (its other loose
// bodies switched off), each meets a fighter: one thrown at it at 25 a second from 3 beside
// it, off the ground there (in the air at the body's height where there is none), is
// stopped by a crate, barrel, log or coffin and pushes it along, breaks a breakable crate,
// lights a bomb, swings a hanging chain; one dropped onto a bridge stays on it, and one
// dropped onto a plank's end tips it and stays on it. With the fighters' filter missing
// from the file, fighters fly and fall through all of these.
TEST_P(PackagedMapBodies, AFighterMeetsEachOfItsLooseBodies) {
    const SceneryMapInfo& info = GetParam();
    constexpr float THROW = 25, LIFT = 10, GAP = 3, DROP = 6;
    constexpr int FRAMES = 40;  // unhindered, a thrown fighter flies 16 in them
    size_t count = 0;
    for (size_t k = 0; k == 0 || k < count; ++k) {
        FightStage stage(BodiesOnly{});
        FileMap map(&stage.physics, info.id, BuiltFile(info).c_str());
        ASSERT_NE(map.sceneryMap->physicsLayer, nullptr);
        const std::vector<MapThing> things = ThingsOf(map);
        count = things.size();
        ASSERT_GE(count, 4u);
        const MapThing& thing = things[k];
        for (const MapThing& other : things)
            if (other.entity != thing.entity)
                for (b2Body* b : other.all) B2Compat::SetEnabled(b, false);
        Frame(stage, map, 30);  // settled where the file put it
        SceneEntity* entity = map.sceneryMap->physicsLayer->entities[thing.entity];
        SCOPED_TRACE(info.file + std::string(": body ") + std::to_string(thing.entity) + " of type " +
                     std::to_string(entity->type));
        int unmet = 0;  // fixtures without the category fighters collide with
        for (b2Body* b : thing.all)
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                unmet += (f->GetFilterData().categoryBits & COLLIDE_BODY) == 0;
        EXPECT_EQ(unmet, 0) << "fighters pass through it";

        const b2AABB box = BoxOf(thing.all);
        const b2Vec2 at = thing.body->GetWorldCenter();
        const float angle = thing.body->GetAngle();
        const bool dropped = thing.meets == Meets::HOLDS || thing.meets == Meets::TIPPED;
        RDBone* fighter = nullptr;
        float side = 1;  // the fighter's side of the body
        if (dropped) {
            const float x = thing.meets == Meets::TIPPED ? box.upperBound.x - 2 : at.x;
            fighter = stage.AddBone(x, box.upperBound.y + DROP);
        } else {
            const float beside = (box.upperBound.x - box.lowerBound.x) / 2 + GAP;
            float ground = NAN;
            for (float s : {-1.0f, 1.0f}) {
                ground = GroundAt(stage.physics.world, at.x + s * beside, box.lowerBound.y + 1);
                if (!std::isnan(ground)) {
                    side = s;
                    break;
                }
            }
            fighter = stage.AddBone(at.x + side * beside, std::isnan(ground) ? at.y : ground);
            if (fighter && std::isnan(ground)) fighter->Teleport(b2Vec2(at.x + side * beside, at.y));
        }
        ASSERT_NE(fighter, nullptr);
        if (!dropped) fighter->SetLinearVelocity(b2Vec2(-side * THROW, LIFT));

        bool touched = false, met = false;
        const b2Vec2 was = thing.body->GetPosition();
        for (int f = 0; f < FRAMES; ++f) {
            Frame(stage, map);
            touched = touched || (thing.meets != Meets::BROKEN && TouchesAFighter(thing.all));
            const float pushed = -side * (thing.body->GetPosition().x - was.x);
            switch (thing.meets) {
                case Meets::BROKEN:
                    met = met || static_cast<BreakablePhysicEntity*>(entity)->IsBroken();
                    break;
                case Meets::LIT:
                    met = met || static_cast<BombEntity*>(entity)->lit;
                    break;
                case Meets::PUSHED:
                case Meets::SWUNG:
                    met = met || (touched && pushed > 0.2f);
                    break;
                case Meets::HOLDS:
                    met = touched;
                    break;
                case Meets::TIPPED:
                    met = met || (touched && std::fabs(thing.body->GetAngle() - angle) > 0.1f);
                    break;
            }
        }
        EXPECT_TRUE(met) << (touched ? "touched, but not moved, broken or lit" : "never touched");
        const b2Vec2 p = fighter->GetPosition();
        if (thing.meets == Meets::PUSHED || thing.meets == Meets::LIT) {  // still on its own side of the body
            EXPECT_GT(side * (p.x - thing.body->GetWorldCenter().x), 0) << "the fighter went through it";
        }
        if (dropped) {
            EXPECT_GT(p.y, BoxOf(thing.all).lowerBound.y) << "the fighter fell through it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Packaged, PackagedMapBodies, ::testing::ValuesIn(FileMap::Maps()),
                         [](const ::testing::TestParamInfo<SceneryMapInfo>& p) {
                             std::string file(p.param.file);
                             const size_t from = file.rfind("Map") + 3;
                             return file.substr(from, file.size() - from - 4);
                         });

}  // namespace
