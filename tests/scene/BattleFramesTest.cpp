// Pictures of the battle stage on every map, the ships and the scenery maps: two bots
// brought down by ships, then fighting, written
// under the build tree as tests/frames/battle_<map>.png (and the arrival as
// battle_<map>_arrival.png), with the facts a player would see checked on the way.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/FileUtils.h"
#include "shell/GameColor.h"
#include "shell/GameContext.h"
#include "shell/GameEffect.h"
#include "shell/GameImageManager.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/scene/BattleStage.h"

namespace {

struct MapShot {
    SceneMapEnum map;
    const char* name;
};
const MapShot kMaps[] = {
    {MAP_FLAT_SHIP, "flat_ship"}, {MAP_GROUND_SHIP, "ground_ship"},
    {MAP_ROOM_SHIP, "room_ship"}, {MAP_INFINITE_SHIP, "infinite_ship"},
    {MAP_GRASS, "grass"},         {MAP_GATE, "gate"},
    {MAP_CAVE, "cave"},           {MAP_FOREST, "forest"},
    {MAP_GHOST, "ghost"},         {MAP_PIRATE, "pirate"},
    {MAP_DESERT, "desert"},       {MAP_CITY, "city"},
};

}  // namespace

TEST(BattleFrames, TwoBotsArriveByShipAndFightOnEveryMap) {
    for (const MapShot& shot : kMaps) {
        SCOPED_TRACE(shot.name);
        BattleStage stage(shot.map, platform::Backend::Headless);
        ASSERT_TRUE(stage.started);
        BattleScene& scene = *stage.scene;
        scene.SetZoom(1.1f);
        const float y = scene.startPoint.y;
        Ragdoll* red = BattleStage::FighterOf(stage.AddMapBot(scene.startPoint.x - 14, 40));
        Ragdoll* blue = BattleStage::FighterOf(stage.AddMapBot(scene.startPoint.x + 14, 40));
        ASSERT_NE(red, nullptr);
        ASSERT_NE(blue, nullptr);
        stage.Dress(red, GameColor(0.91f, 0.29f, 0.24f, 1), "game_images/skin/stick/head/head3");
        stage.Dress(blue, GameColor(0.22f, 0.41f, 0.85f, 1), "game_images/skin/stick/head/head7");
        stage.ships->AddShip(red, b2Vec2(scene.startPoint.x - 14, y), 0);
        stage.ships->AddShip(blue, b2Vec2(scene.startPoint.x + 14, y), 20);
        stage.followed = red;

        // The arrival: both held on their ships.
        stage.Frame(60);
        EXPECT_TRUE(stage.ships->IsOnShip(red));
        EXPECT_TRUE(stage.ships->IsOnShip(blue));
        stage.DrawScene("battle_" + std::string(shot.name) + "_arrival");
        EXPECT_TRUE(
            platform::FileUtils::FileExists(PictureStrip::FramePath("battle_" + std::string(shot.name) + "_arrival")));

        // Off the ships and into the fight.
        stage.FrameUntil([&] { return stage.ships->ships.empty(); }, 400);
        EXPECT_TRUE(stage.ships->ships.empty());
        stage.FrameUntil([&] { return !stage.screen.hits.empty(); }, 900);
        EXPECT_FALSE(stage.screen.hits.empty());
        stage.Frame(20);
        for (Ragdoll* bot : {red, blue}) {
            EXPECT_TRUE(bot->IsControlling());
            EXPECT_LT(std::fabs(bot->GetPosition().x - scene.startPoint.x), scene.groundWidth / 2 + 5);
            EXPECT_GT(bot->GetPosition().y, y - 10);
        }
        stage.DrawScene("battle_" + std::string(shot.name));
        EXPECT_TRUE(platform::FileUtils::FileExists(PictureStrip::FramePath("battle_" + std::string(shot.name))));
        EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
    }
}

TEST(BattleFrames, TheCrossFadeAndTheBlurOnScreen) {
    BattleStage stage(MAP_GROUND_SHIP, platform::Backend::Headless);
    ASSERT_TRUE(stage.started);
    Ragdoll* bot = BattleStage::FighterOf(stage.AddMapBot(0));
    stage.followed = bot;
    stage.Frame(30);
    // Half way into the fade the backdrop covers the old map at half opacity.
    stage.scene->ChangeMap(MAP_ROOM_SHIP, true);
    stage.Frame(15);
    stage.DrawScene("battle_crossfade");
    EXPECT_TRUE(platform::FileUtils::FileExists(PictureStrip::FramePath("battle_crossfade")));
    stage.FrameUntil([&] { return stage.mapsFinished > 1; }, 200);
    stage.Frame(60);
    // The whole scene through the menu's blur.
    GameEffect filter("GameData/Shaders/scene_filter.fsh");
    filter.setUniformVec2("resolution", 800, 800);
    stage.scene->StartEffect(&filter, false);
    stage.DrawScene("battle_blurred");
    EXPECT_TRUE(platform::FileUtils::FileExists(PictureStrip::FramePath("battle_blurred")));
    stage.scene->StartEffect(nullptr, false);
}
