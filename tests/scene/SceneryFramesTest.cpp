// Strips of scenery maps at work, drawn by the headless GL backend, under
// build/<type>/tests/frames/: the meadow's layers with a fighter, seen from three places
// (the far hills and the sun scroll slower than the ground, the foreground grass faster),
// weather over a moving view, and a crate and a bomb going to pieces.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "scene/entities/BombEntity.h"
#include "scene/entities/BreakablePhysicEntity.h"
#include "scene/entities/RainEntity.h"
#include "scene/maps/EntityLayer.h"
#include "scene/maps/FileMap.h"
#include "scene/maps/MapCave.h"
#include "scene/maps/MapCity.h"
#include "scene/maps/MapDesert.h"
#include "scene/maps/MapForest.h"
#include "scene/maps/MapGate.h"
#include "scene/maps/MapGhost.h"
#include "scene/maps/MapGrass.h"
#include "scene/maps/MapPirate.h"
#include "scene/maps/SceneMapDelegate.h"
#include "scene/maps/SceneryMap.h"
#include "shell/GameCamera.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "tests/support/FightStage.h"
#include "tests/support/StageFilm.h"
#include "tests/support/base/TestFiles.h"

namespace {

constexpr int kW = 480, kH = 270;

// The battle scene's backdrop, for the faded veil the map draws after its physics layer.
class Backdrop : public SceneMapDelegate {
public:
    explicit Backdrop(FightStage& stage) : sprite(stage.Image("game_images/background")) { sprite.UseTileMode(); }
    GameSprite* GetSceneBackground() override { return &sprite; }
    GameSprite sprite;
};

std::string Meadow() { return std::string(TAMVIK_SOURCE_DIR) + "/tests/scene/data/meadow.dat"; }

// The screen x of the middle of the sun's gold (under the faded backdrop the map draws over
// its physics layer and everything behind it) in a kept frame; -1 without it.
float SunX(const StageFilm& film, size_t frame) {
    const std::vector<std::uint8_t>& px = film.strip.Frame(frame);
    double sum = 0;
    int n = 0;
    for (int i = 0; i < kW * kH; ++i) {
        const std::uint8_t* p = &px[static_cast<size_t>(i) * 4];
        if (p[0] > 140 && p[1] > 125 && p[1] < p[0] && p[0] - p[2] > 70) {
            sum += i % kW;
            ++n;
        }
    }
    return n > 50 ? static_cast<float>(sum / n) : -1;
}

std::unique_ptr<FileMap> MakeMap(int id, PhysicWorld* world) {
    switch (id) {
        case MAP_GRASS:
            return std::make_unique<MapGrass>(world);
        case MAP_GATE:
            return std::make_unique<MapGate>(world);
        case MAP_CAVE:
            return std::make_unique<MapCave>(world);
        case MAP_FOREST:
            return std::make_unique<MapForest>(world);
        case MAP_GHOST:
            return std::make_unique<MapGhost>(world);
        case MAP_PIRATE:
            return std::make_unique<MapPirate>(world);
        case MAP_DESERT:
            return std::make_unique<MapDesert>(world);
        default:
            return std::make_unique<MapCity>(world);
    }
}

// Each of the eight maps from its packaged file, read without a fault, all its pictures
// found, with its layers and a fighter standing on the ground at its start point.
TEST(SceneryFrames, EachMapWithAFighterAtItsStart) {
    PictureStrip strip(4);
    for (const SceneryMapInfo& info : FileMap::Maps()) {
        SCOPED_TRACE(info.file);
        FightStage stage(platform::Backend::Headless, kW, kH);
        ASSERT_TRUE(stage.started) << stage.host->LastError();
        Backdrop backdrop(stage);
        testing::internal::CaptureStderr();
        std::unique_ptr<FileMap> map = MakeMap(info.id, &stage.physics);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        map->delegate = &backdrop;
        EXPECT_EQ(map->mapId, info.id);
        EXPECT_GE(map->sceneryMap->layers.size(), 3u);
        EXPECT_FALSE(map->GetAIPaths().empty());
        Ragdoll* fighter = stage.AddFighter(map->startPoint.x, map->startPoint.y);
        ASSERT_NE(fighter, nullptr);
        StageFilm film(stage, kW, kH, 1);
        GameCamera* camera = stage.Camera();
        camera->zoom = 1;
        camera->position.Set(map->startPoint.x, map->startPoint.y + 18);
        for (int i = 0; i < 90; ++i) {
            stage.Tick();
            map->Update(0);
        }
        film.Frame(
            [&](GameGraphic* g) {
                map->Draw(g);
                stage.ragdolls->Draw(g);
            },
            true, -1000);
        EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
        EXPECT_NEAR(fighter->GetPosition().y, map->startPoint.y + 4, 1.5f);  // standing at the start
        strip.Add(film.strip.Frame(0), kW, kH);
    }
    ASSERT_TRUE(strip.Write(PictureStrip::FramePath("scenery_maps")));
}

TEST(SceneryFrames, TheMeadowsLayersScrollAtTheirOwnPace) {
    FightStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    Backdrop backdrop(stage);
    FileMap map(&stage.physics, MAP_GRASS, Meadow().c_str());
    map.delegate = &backdrop;
    EXPECT_EQ(map.sceneryMap->layers.size(), 4u);
    Ragdoll* fighter = stage.AddFighter(map.startPoint.x - 6, map.startPoint.y);
    ASSERT_NE(fighter, nullptr);

    StageFilm film(stage, kW, kH, 3);
    GameCamera* camera = stage.Camera();
    camera->zoom = 1;
    const float xs[] = {-20, 0, 20};
    for (float x : xs) {
        camera->position.Set(x, -12);
        for (int i = 0; i < 40; ++i) {
            stage.Tick();
            map.Update(0);
        }
        film.Frame(
            [&](GameGraphic* g) {
                map.Draw(g);
                stage.ragdolls->Draw(g);
            },
            true, -1000);
    }
    ASSERT_TRUE(film.Write("scenery_meadow"));
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
    EXPECT_NEAR(fighter->GetPosition().y, map.startPoint.y + 4, 1.5f);  // standing on the meadow

    // The sun's layer is 0.6 the physics layer's size: as the camera moves it crosses the
    // screen 0.6 as far as the ground does.
    const float left = SunX(film, 0), right = SunX(film, 2);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    const float pixelsPerUnit = kW / camera->viewWorldWidth;
    EXPECT_NEAR(left - right, 0.6f * 40 * pixelsPerUnit, 4);
    std::printf("scenery strip %s\n", PictureStrip::FramePath("scenery_meadow").c_str());
}

// Rain in the physics layer and snow in a far layer fall over the view as it moves along.
// The snow starts above the screen and is let fall for ten seconds first.
TEST(SceneryFrames, RainAndSnowFallOverAMovingView) {
    FightStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    const std::string path = FreshTestDir("scenery_storm") + "/storm.dat";
    std::ofstream(path) << "layer,100,70,0\n"
                           "body,17,game_images/map/props/snow,2,2,0,0,0,0,0,0,0,1,0\nbody\nlayer\n"
                           "layer,200,140,1\ngeometry,0,200,10,0,-39,0\ngeometry\n"
                           "body,1,game_images/map/grass/ground,240,70,0,-59,0,0,0,0,0,0,0\nbody\n"
                           "body,16,game_images/map/props/rain,0.4,2.5,0,0,0,0,0.2,0,0,1,0\nbody\nlayer\n";
    FileMap map(&stage.physics, MAP_GRASS, path.c_str());
    StageFilm film(stage, kW, kH, 4);
    GameCamera* camera = stage.Camera();
    camera->zoom = 2;
    camera->position.Set(-30, -24);
    for (int frame = 0; frame < 600; ++frame) map.Update(0);  // the flakes come down from above the screen
    for (int frame = 0; frame < 240; ++frame) {
        camera->position.Set(-30 + frame * 0.25f, -24);
        stage.Tick();
        map.Update(0);
        film.Frame([&](GameGraphic* g) { map.Draw(g); }, frame % 30 == 29, -1000);
    }
    ASSERT_TRUE(film.Write("scenery_weather"));
    // White snow flakes in every kept frame, and all fifteen drops over the view at the end.
    for (size_t f = 0; f < film.Kept(); ++f) {
        const int snow = film.Count(f, [](const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; });
        EXPECT_GT(snow, 20) << "frame " << f;
    }
    RainEntity* rain = nullptr;
    for (SceneEntity* e : map.sceneryMap->physicsLayer->entities) rain = rain ? rain : dynamic_cast<RainEntity*>(e);
    ASSERT_NE(rain, nullptr);
    ASSERT_EQ(rain->activeCount, RainEntity::DROP_COUNT);
    for (const StructRain& drop : rain->drops)
        EXPECT_LE(std::fabs(drop.position.x - camera->position.x), camera->viewWorldWidth / 2 + 0.5f);
}

// A fighter punches a crate to pieces and lights a bomb, which blows up beside it.
TEST(SceneryFrames, ACrateAndABombGoToPieces) {
    FightStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    Backdrop backdrop(stage);
    FileMap map(&stage.physics, MAP_GRASS, Meadow().c_str());
    map.delegate = &backdrop;
    BreakablePhysicEntity* crate = nullptr;
    BombEntity* bomb = nullptr;
    for (SceneEntity* e : map.sceneryMap->physicsLayer->entities) {
        if (auto* c = dynamic_cast<BreakablePhysicEntity*>(e)) crate = c;
        if (auto* b = dynamic_cast<BombEntity*>(e)) bomb = b;
    }
    ASSERT_TRUE(crate && bomb);
    Ragdoll* fighter = stage.AddFighter(crate->body->GetPosition().x - 5.5f, map.startPoint.y);
    StageFilm film(stage, kW, kH, 4);
    GameCamera* camera = stage.Camera();
    camera->zoom = 2;
    camera->position.Set(12, -26);
    int brokeAt = -1, explodedAt = -1;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame >= 40 && !crate->IsBroken() && frame % 25 == 0)
            fighter->GetBone()->Attack(ATTACK_RIGHT_HAND, crate->body->GetPosition(), 1, true);
        if (frame == 150) bomb->BoomThisBomb();
        stage.Tick();
        map.Update(0);
        if (brokeAt < 0 && crate->IsBroken()) brokeAt = frame;
        if (explodedAt < 0 && bomb->exploded) explodedAt = frame;
        const bool keep = (brokeAt >= 0 && (frame - brokeAt == 1 || frame - brokeAt == 6 || frame - brokeAt == 20)) ||
                          (explodedAt >= 0 && frame - explodedAt >= 0 && frame - explodedAt < 6) || frame == 30;
        if (frame == 240) camera->position.Set(-18, -26);  // over the bomb before it goes off
        film.Frame(
            [&](GameGraphic* g) {
                map.Draw(g);
                stage.ragdolls->Draw(g);
            },
            keep, -1000);
    }
    ASSERT_GE(brokeAt, 0);
    ASSERT_GE(explodedAt, 0);
    EXPECT_EQ(explodedAt, 150 + 100 - 1);  // lit in its update of frame 150, counting from there
    ASSERT_TRUE(film.Write("scenery_bodies"));
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
}

}  // namespace
