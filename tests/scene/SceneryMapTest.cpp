// The scenery maps: layers built from a map data file in the battle world or worlds of
// their own, parallax, the bots' paths, the slow-motion clone, a map without a physics
// layer, and loading and unloading the same map in one battle world.
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "scene/entities/BombEntity.h"
#include "scene/entities/BreakablePhysicEntity.h"
#include "scene/entities/RainEntity.h"
#include "scene/maps/EntityLayer.h"
#include "scene/maps/FileMap.h"
#include "scene/maps/MapCave.h"
#include "scene/maps/MapGrass.h"
#include "scene/maps/SceneMapDelegate.h"
#include "scene/maps/SceneryMap.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "tests/scene/MapStage.h"
#include "tests/support/DrawStage.h"
#include "tests/support/base/TestFiles.h"

namespace {

std::string WriteMap(const std::string& name, const std::string& text) {
    std::string path = FreshTestDir("scenery_map_" + name) + "/" + name + ".dat";
    std::ofstream(path) << text;
    return path;
}

int JointCount(const PhysicWorld& world) { return world.world->GetJointCount(); }

template <class T>
std::vector<T*> EntitiesOf(const FileMap& map) {
    std::vector<T*> out;
    for (EntityLayer* layer : map.sceneryMap->layers)
        for (SceneEntity* e : layer->entities)
            if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
}

// A map with a body of every type in the physics layer, a slider listed before the bodies it
// joins, a breakable pen chain, and a scenery layer with joined bodies of its own.
const char* kEveryBody =
    "layer,300,200,0\n"
    "geometry,0,300,10,0,-45,0\ngeometry\n"
    "body,4,square,4,4,0,-29.5,0,0,0,0,0,0,0\nbody\n"
    "body,4,square,4,4,1,-27,0,0,0,0,0,0,0\nbody\n"
    "body,12,dot,1,1,0.5,-28,0,0,0,0,0,0,0\nbody\n"
    "body,16,blank,0.3,2,0,0,0,0,0,0,0,1,0\nbody\n"
    "layer\n"
    "layer,200,140,1\n"
    "geometry,0,200,10,0,-39,0\ngeometry\n"
    "geometry,3,0,0,0,0,0\nvertex,-40,-20\nvertex\nvertex,-10,-20\nvertex\ngeometry\n"
    "aipath\nvertex,-95,-34\nvertex\nvertex,95,-34\nvertex\naipath\n"
    "body,15,dot,1,1,-60,-30,0,0,0,0,5,0,0\nbody\n"
    "body,4,square,4,4,-60,-30,0,0,0,0,0,0,1\nbody\n"
    "body,1,wide,10,5,0,0,0,0,0,0,0,0,0\nbody\n"
    "body,2,square,4,4,-50,-20,0,0,0,0,0,0,1\ngeometry,0,10,10,0,0,0\ngeometry\nbody\n"
    "body,3,square,3,3,-45,-30,0,0,0,0,0,0,1\nbody\n"
    "body,4,square,3,3,-40,-30,0,0,0,0,0,0,1\nbody\n"
    "body,5,square,4,4,-35,-10,0,0,0,0,0,0,0\ngeometry,0,10,10,0,0,0\ngeometry\nbody\n"
    "body,6,square,3,3,-30,-10,0,0,0,0,0,0,0\nbody\n"
    "body,7,square,3,3,-25,-10,0,0,0,0,0,0,0\nbody\n"
    "body,8,square,4,4,-20,-30,0,0,0,0,0,0,1\nbody\n"
    "body,9,square,3,3,-14,-30,0,0,0,0,0,0,1\nbody\n"
    "body,9,square,3,3,-8,-30,0,0,0,0,0,0,1\nbody\n"
    "body,4,square,4,4,0,-30,0,0,0,0,0,0,0\nbody\n"
    "body,4,square,4,4,2,-30,0,0,0,0,0,0,0\nbody\n"
    "body,10,dot,1,1,1,-30,0,0,0,0,0,0,0\nbody\n"
    "body,4,square,4,4,10,-30,0,0,0,0,0,0,0\nbody\n"
    "body,4,square,4,4,12,-30,0,0,0,0,0,0,0\nbody\n"
    "body,11,dot,1,1,11,-30,0,0,0,0,0,0,0\nbody\n"
    "body,4,square,4,4,20,-30,0,0,0,0,0,0,0\nbody\n"
    "body,13,dot,1,1,20,-30,0,0,0,0,3,0,0\nbody\n"
    "body,4,square,4,4,30,-30,0,0,0,0,0,0,0\nbody\n"
    "body,4,square,4,4,32,-30,0,0,0,0,0,0,0\nbody\n"
    "body,14,dot,1,1,31,-30,0,0,0,0,3,0,0\nbody\n"
    "body,16,blank,0.3,2,0,0,0,0,0.3,0,0,1,0\nbody\n"
    "body,17,dot,1,1,0,0,0,0,0,0,0,1,0\nbody\n"
    "body,18,dot,8,1,0,10,0,0,0,0,0,1,0\nbody\n"
    "body,19,wide,20,10,0,20,0,0,0,0,0,1,0\nbody\n"
    "body,20,square,10,10,30,20,0,0,0,0,0,1,0\nbody\n"
    "body,21,square,4,3,40,-34,0,-0.5,0,0,0,1,0\nbody\n"
    "body,22,dot,10,2,0,5,0,0,0,0,0,0,0\npoint,0,0\npoint\npoint,5,2\npoint\npoint,10,0\npoint\nbody\n"
    "body,23,dot,10,2,50,-20,0,0,0,0,0,0,1\npoint,0,0\npoint\npoint,5,2\npoint\npoint,10,0\npoint\nbody\n"
    "body,24,dot,20,2,60,-10,0,0,0,0,0,0,1\npoint,0,0\npoint\npoint,10,1\npoint\npoint,20,0\npoint\nbody\n"
    "body,25,square,2,2,0,0,0,0,0,0,0,0,0\nbody\n"
    "body,26,square,3,3,70,-30,0,0,0,0,0,0,1\nbody\n"
    "body,27,square,3,3,75,-30,0,0,0,0,0,0,1\nbody\n"
    "body,30,wide,40,3,0,-36,0,0,0,0,0,0,0\nbody\n"
    "body,31,wide,3,40,-90,0,0,0,0,0,0,0,0\nbody\n"
    "body,32,square,40,40,0,30,0,0,0,0,0,0,0\nbody\n"
    "layer\n";

struct WorldCount {
    int bodies, joints;
    size_t breakable, prismatic, prismaticPositions;
    explicit WorldCount(const PhysicWorld& w)
        : bodies(w.world->GetBodyCount()),
          joints(w.world->GetJointCount()),
          breakable(w.breakableJoints.size()),
          prismatic(w.prismaticJoints.size()),
          prismaticPositions(w.prismaticLastPositions.size()) {}
};

// Loading the map builds every kind of body and joint, and unloading it leaves nothing: the
// same map a hundred times in one battle world (its bombs gone off and its boxes broken on
// some of the rounds) adds no body, joint, listed joint or memory.
TEST(SceneryMap, LoadingAndUnloadingAHundredTimesLeavesNothingBehind) {
    MapStage stage;
    const std::string path = WriteMap("every_body", kEveryBody);
    const WorldCount before(stage.world);
    auto round = [&](int i) {
        FileMap map(&stage.world, MAP_GRASS, path.c_str());
        EXPECT_EQ(map.sceneryMap->layers.size(), 2u);
        const WorldCount loaded(stage.world);
        if (i == 0) {
            EXPECT_GE(loaded.bodies - before.bodies, 30);  // the map's bodies and grounds
            EXPECT_GT(loaded.joints, 5);
            EXPECT_GT(loaded.breakable, 10u);  // hinges and the chain's links
            EXPECT_EQ(loaded.prismatic, 1u);
            EXPECT_EQ(map.sceneryMap->physicsLayer->looseBodies.size(), 2u);  // types 26 and 27
        }
        if (i % 3 == 0) {
            for (BombEntity* bomb : EntitiesOf<BombEntity>(map)) bomb->BoomThisBomb();
            for (BreakablePhysicEntity* box : EntitiesOf<BreakablePhysicEntity>(map)) box->Break(b2Vec2(-20, -28));
        }
        for (int f = 0; f < (i % 3 == 0 ? 110 : 3); ++f) {
            stage.world.Update();
            map.Update(0);
        }
    };
    for (int i = 0; i < 5; ++i) round(i);  // pools and caches settle
#if !defined(TAMVIK_SANITIZE)
    const size_t settled = mallinfo2().uordblks;
#endif
    for (int i = 0; i < 100; ++i) round(i);
    const WorldCount after(stage.world);
    EXPECT_EQ(after.bodies, before.bodies);
    EXPECT_EQ(after.joints, before.joints);
    EXPECT_EQ(after.breakable, 0u);
    EXPECT_EQ(after.prismatic, 0u);
    EXPECT_EQ(after.prismaticPositions, 0u);
#if !defined(TAMVIK_SANITIZE)  // its allocator keeps freed blocks in quarantine
    const long grown = static_cast<long>(mallinfo2().uordblks) - static_cast<long>(settled);
    EXPECT_LT(grown, 16 * 1024) << "bytes still allocated after a hundred maps";
#endif
}

// The physics layer is the battle world's; every other layer has a world of its own, so a
// box in the scenery falls onto the scenery's ground and never meets the fighters.
TEST(SceneryMap, ScenerySimulatesInAWorldOfItsOwn) {
    MapStage stage;
    const std::string path = WriteMap("every_body", kEveryBody);
    const int battleBodies = stage.BodyCount();
    FileMap map(&stage.world, MAP_GRASS, path.c_str());
    ASSERT_EQ(map.sceneryMap->layers.size(), 2u);
    EntityLayer* scenery = map.sceneryMap->layers[0];
    ASSERT_NE(scenery->privateWorld, nullptr);
    EXPECT_EQ(map.sceneryMap->physicsLayer, map.sceneryMap->layers[1]);
    EXPECT_EQ(map.sceneryMap->physicsLayer->privateWorld, nullptr);
    // Its two boxes, the hinge between them and its ground, and its rain.
    EXPECT_EQ(scenery->privateWorld->world->GetBodyCount(), 4);  // the anchor, the ground, two boxes
    EXPECT_EQ(JointCount(*scenery->privateWorld), 1);
    EXPECT_EQ(scenery->entities.size(), 3u);
    EXPECT_NE(dynamic_cast<RainEntity*>(scenery->entities[2]), nullptr);
    EXPECT_GT(stage.BodyCount(), battleBodies);

    // The battle world is stepped by its owner, the scenery by the map.
    b2Body* box = nullptr;
    for (b2Body* b = scenery->privateWorld->world->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->GetPosition().x < 0.5f) box = b;
    ASSERT_NE(box, nullptr);
    const float startY = box->GetPosition().y;
    for (int i = 0; i < 180; ++i) map.Update(0);
    EXPECT_LT(box->GetPosition().y, startY - 5);  // fell ...
    EXPECT_GT(box->GetPosition().y, -40);         // ... onto the scenery's floor, whose top is at -40
    EXPECT_LT(box->GetLinearVelocity().Length(), 0.5f);
}

// Each layer is drawn with the camera at its parallax: a layer twice as wide as the physics
// layer scrolls twice as far as the camera, one half as wide half as far; the camera is
// left as it was, and the backdrop is drawn faded after the physics layer only.
TEST(SceneryMap, LayersScrollByTheirSizeAndTheBackdropFollowsThePhysicsLayer) {
    MapStage stage;
    DrawStage draw;
    const std::string path =
        WriteMap("parallax",
                 "layer,100,70,0\nlayer\nlayer,200,140,1\ngeometry,0,200,10,0,-39,0\ngeometry\nlayer\n"
                 "layer,400,280,0\nlayer\n");
    class Backdrop : public SceneMapDelegate {
    public:
        explicit Backdrop(GameImage* image) : sprite(image) { sprite.UseTileMode(); }
        GameSprite* GetSceneBackground() override { return &sprite; }
        GameSprite sprite;
    } backdrop(draw.Solid(16, 16, Px{40, 60, 90, 255}));

    struct Watch : public FileMap {
        Watch(PhysicWorld* w, const char* file) : FileMap(w, MAP_GRASS, file) {}
        void PreDrawLayer(GameGraphic* g, int i) override {
            seen.push_back(g->camera->position);
            commandsBefore.push_back(g->polygonDrawing.UsedCommands());
        }
        void PostDrawLayer(GameGraphic* g, int i) override {
            FileMap::PostDrawLayer(g, i);
            commandsAfter.push_back(g->polygonDrawing.UsedCommands());
        }
        std::vector<b2Vec2> seen;
        std::vector<int> commandsBefore, commandsAfter;
    } map(&stage.world, path.c_str());
    map.delegate = &backdrop;

    GameGraphic* graphic = &draw.graphic;
    graphic->camera->position = b2Vec2(30, -8);
    graphic->camera->UpdateCamera();
    map.Draw(graphic);
    ASSERT_EQ(map.seen.size(), 3u);
    EXPECT_EQ(map.seen[0], b2Vec2(15, -4));
    EXPECT_EQ(map.seen[1], b2Vec2(30, -8));
    EXPECT_EQ(map.seen[2], b2Vec2(60, -16));
    EXPECT_EQ(graphic->camera->position, b2Vec2(30, -8));
    const std::vector<int> drawn = {map.commandsAfter[0] - map.commandsBefore[0],
                                    map.commandsAfter[1] - map.commandsBefore[1],
                                    map.commandsAfter[2] - map.commandsBefore[2]};
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 0}));  // empty layers; the veil after the physics layer
}

// The map's size is its physics layer's, its bots walk the physics layer's paths, the cave's
// deck is 26 narrower than the map, and the slow-motion clone holds the ground only.
TEST(SceneryMap, SizePathsDeckAndCloneComeFromThePhysicsLayer) {
    MapStage stage;
    const std::string path = WriteMap("every_body", kEveryBody);
    FileMap grass(&stage.world, MAP_GRASS, path.c_str());
    EXPECT_EQ(grass.mapId, MAP_GRASS);
    EXPECT_EQ(grass.startPoint, b2Vec2(0, -34));
    EXPECT_EQ(grass.width, 200);
    EXPECT_EQ(grass.height, 140);
    EXPECT_EQ(grass.groundWidth, 200);
    const std::vector<AIPath> paths = grass.GetAIPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].vertices.front(), b2Vec2(-95, -34));

    FileMap cave(&stage.world, MAP_CAVE, path.c_str());
    EXPECT_EQ(cave.startPoint, b2Vec2(25, -37));
    EXPECT_EQ(cave.groundWidth, 200 - 26);

    std::unique_ptr<PhysicWorld> clone(grass.CreateClonePhysicWorld());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->world->GetBodyCount(), 2);  // its anchor and the ground
    int fixtures = 0;
    for (b2Body* b = clone->world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 1 + 1 + 1);  // the anchor's box, the floor and the platform's one edge
}

// A map file that is missing, or has no physics layer, is refused in one line naming it and
// gives an empty arena of the ships' size whose floor is at the start point: a box dropped
// there lands on it, and the bots have a path along it.
TEST(SceneryMap, AMissingFileOrOneWithoutAPhysicsLayerGivesAnEmptyArena) {
    MapStage stage;
    const std::string scenery =
        WriteMap("no_physics", "layer,100,70,0\nbody,1,square,4,4,0,0,0,0,0,0,0,0,0\nbody\nlayer\n");
    struct Case {
        std::string file;
        size_t layers;
    } cases[] = {{"GameData/Data/KelvoraMapGrass.dat", 1}, {scenery, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        std::unique_ptr<FileMap> map;
        if (c.file.rfind("GameData/", 0) == 0)
            map = std::make_unique<MapGrass>(&stage.world);
        else
            map = std::make_unique<FileMap>(&stage.world, MAP_GRASS, c.file.c_str());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_EQ(map->sceneryMap->layers.size(), c.layers);
        ASSERT_NE(map->sceneryMap->physicsLayer, nullptr);
        EXPECT_EQ(map->width, 200);
        EXPECT_EQ(map->height, 140);
        ASSERT_EQ(map->GetAIPaths().size(), 1u);

        b2Body* box = CorePhysicUtility::CreateRectBody(stage.world.world, 1, 1, b2Vec2(60, -20), 0, 0);
        for (int i = 0; i < 120; ++i) stage.world.Update();
        EXPECT_NEAR(box->GetPosition().y, -34 + 1, 0.1f);
        B2Compat::DestroyBody(box);
    }
}

// Sliders are joined once every other body of their layer exists, so a slider listed before
// the box it moves still finds it; a pin only finds the bodies built before it.
TEST(SceneryMap, SlidersAreJoinedLastAndPinsOnlyFindEarlierBodies) {
    MapStage stage;
    const std::string path = WriteMap("joints",
                                      "layer,200,140,1\ngeometry,0,200,10,0,-39,0\ngeometry\n"
                                      "body,15,dot,1,1,-20,-30,0,0,0,0,5,0,0\nbody\n"
                                      "body,10,dot,1,1,20,-30,0,0,0,0,0,0,0\nbody\n"
                                      "body,4,square,4,4,-20,-30,0,0,0,0,0,0,0\nbody\n"
                                      "body,4,square,4,4,20,-30,0,0,0,0,0,0,0\nbody\nlayer\n");
    FileMap map(&stage.world, MAP_GRASS, path.c_str());
    EXPECT_EQ(stage.world.prismaticJoints.size(), 1u);
    EXPECT_EQ(JointCount(stage.world), 1);  // the slider; the pin found nothing
}

}  // namespace
