// The map's bombs and breakable crates among real fighters: a fighter lights a bomb by
// touching it, the blast throws bodies by the blast law and sets off bombs nearby; a crate
// breaks under a punch or a hard fall and its quarters go after they fade.
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/ragdoll/RDBone.h"
#include "scene/entities/BombEntity.h"
#include "scene/entities/BreakablePhysicEntity.h"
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

}  // namespace
