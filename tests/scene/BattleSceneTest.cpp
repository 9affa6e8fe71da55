// The battle scene: building maps by id (any other id is the flat ship), the cross-fade
// between maps and its cancelling, fighters landing on the new map, the camera's limits
// and dead zone, messages in the sky, the flight with its hover, and the blur.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/ShaderProgram.h"
#include "scene/BattleScene.h"
#include "scene/space/SpaceMessages.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameEffect.h"
#include "shell/GameSprite.h"
#include "tests/support/scene/BattleStage.h"

namespace {

float Blur(GameEffect& effect) {
    float x = 0, y = 0;
    int n = 0;
    if (!effect.GetProgram() || !effect.GetProgram()->GetUniform("blurRadius", x, y, n)) return -1;
    return x;
}

}  // namespace

TEST(BattleScene, MapsAreBuiltByIdAndAnyOtherIdIsTheFlatShipArrived) {
    BattleStage stage(MAP_ROOM_SHIP);
    ASSERT_TRUE(stage.started);
    BattleScene& scene = *stage.scene;
    struct Case {
        int asked, built;
        float width, groundWidth;
        b2Vec2 start;
        float height = 140;
    } cases[] = {
        {MAP_FLAT_SHIP, MAP_FLAT_SHIP, 200, 98, b2Vec2(0, -30)},
        {MAP_GROUND_SHIP, MAP_GROUND_SHIP, 200, 120, b2Vec2(-6.5f, -32)},
        {MAP_CAVE, MAP_CAVE, 220, 220 - 26, b2Vec2(25, -37), 150},  // from its map data file
        {MAP_CITY, MAP_CITY, 240, 240, b2Vec2(-8, -32.5f), 150},
        {MAP_INFINITE_SHIP, MAP_INFINITE_SHIP, 1000000, 1000000, b2Vec2(0, -30)},
        {99, MAP_FLAT_SHIP, 200, 98, b2Vec2(0, -30)},  // a damaged settings file
        {MAP_ROOM_SHIP, MAP_ROOM_SHIP, 200, 78.9f, b2Vec2(0, -30)},
        {-1, MAP_FLAT_SHIP, 200, 98, b2Vec2(0, -30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const int loaded = stage.mapsLoaded, finished = stage.mapsFinished;
        scene.ChangeMap(static_cast<SceneMapEnum>(c.asked), false);
        ASSERT_NE(scene.map, nullptr);
        EXPECT_EQ(scene.map->mapId, c.built);
        EXPECT_EQ(scene.requestedMap, c.built);
        EXPECT_FALSE(scene.IsChangingMap());
        EXPECT_EQ(scene.mapWidth, c.width);
        EXPECT_EQ(scene.mapHeight, c.height);
        EXPECT_FLOAT_EQ(scene.groundWidth, c.groundWidth);
        EXPECT_EQ(scene.startPoint, c.start);
        EXPECT_EQ(scene.map->delegate, static_cast<SceneMapDelegate*>(&scene));
        EXPECT_EQ(stage.mapsLoaded, loaded + 1);
        EXPECT_EQ(stage.mapsFinished, finished + 1);
    }
    // The scenery maps take their sizes, start, paths and ground from their files.
    for (int id = MAP_GRASS; id <= MAP_CITY; ++id) {
        SCOPED_TRACE(id);
        scene.ChangeMap(static_cast<SceneMapEnum>(id), false);
        ASSERT_EQ(scene.map->mapId, id);
        EXPECT_FALSE(scene.IsChangingMap());
        EXPECT_EQ(scene.mapWidth, scene.map->width);
        EXPECT_GT(scene.mapWidth, 200);
        EXPECT_EQ(scene.startPoint, scene.map->startPoint);
        EXPECT_FALSE(scene.GetAIPaths().empty());
        std::unique_ptr<PhysicWorld> clone(scene.CreateClonePhysicWorld());
        EXPECT_NE(clone, nullptr);
    }
    scene.ChangeMap(MAP_FLAT_SHIP, false);
    // Asking for an unknown map while the flat ship shows is asking for the map shown.
    const int loaded = stage.mapsLoaded;
    scene.ChangeMap(static_cast<SceneMapEnum>(12), true);
    stage.Frame(100);
    EXPECT_EQ(stage.mapsLoaded, loaded);
    EXPECT_FALSE(scene.IsChangingMap());
    EXPECT_EQ(scene.background->alpha, 0);
    // The box the bots keep to, from the ground width.
    b2Vec2 lower, upper;
    scene.GetAIBoxLimit(lower, upper);
    EXPECT_FLOAT_EQ(lower.x, -51);
    EXPECT_FLOAT_EQ(upper.x, 51);
    EXPECT_LT(lower.y, -1e8f);
    EXPECT_GT(upper.y, 1e8f);
}

TEST(BattleScene, ACrossFadeFadesInSwapsFadesOutAndCanBeCancelledOrRedirected) {
    BattleStage stage(MAP_FLAT_SHIP);
    BattleScene& scene = *stage.scene;
    const int loaded = stage.mapsLoaded, finished = stage.mapsFinished;

    // Fade in over the old map, swap, fade out over the new one.
    scene.ChangeMap(MAP_ROOM_SHIP, true);
    EXPECT_TRUE(scene.IsChangingMap());
    stage.Frame(15);
    EXPECT_NEAR(scene.background->alpha, 0.5f, 0.05f);
    EXPECT_EQ(scene.map->mapId, MAP_FLAT_SHIP);
    const int swap = stage.FrameUntil([&] { return stage.mapsLoaded > loaded; }, 40);
    EXPECT_NEAR(15 + swap, 30, 1);
    EXPECT_EQ(scene.map->mapId, MAP_ROOM_SHIP);
    EXPECT_FALSE(scene.IsChangingMap());
    EXPECT_NEAR(scene.background->alpha, 1, 0.05f);
    EXPECT_EQ(stage.mapsFinished, finished);
    const int end = stage.FrameUntil([&] { return stage.mapsFinished > finished; }, 60);
    EXPECT_NEAR(end, 45, 1);
    EXPECT_EQ(scene.mapChangeTag, 0);
    EXPECT_NEAR(scene.background->alpha, 0, 1e-4f);

    // Asking for the map shown during a fade cancels it: transparent, no end reported.
    scene.ChangeMap(MAP_GROUND_SHIP, true);
    stage.Frame(10);
    scene.ChangeMap(MAP_ROOM_SHIP, true);
    EXPECT_EQ(scene.background->alpha, 0);
    EXPECT_FALSE(scene.IsChangingMap());
    stage.Frame(100);
    EXPECT_EQ(stage.mapsLoaded, loaded + 1);
    EXPECT_EQ(stage.mapsFinished, finished + 1);
    EXPECT_EQ(scene.map->mapId, MAP_ROOM_SHIP);

    // A third map asked for during the fade-out fades in again from where it stands.
    scene.ChangeMap(MAP_GROUND_SHIP, true);
    stage.FrameUntil([&] { return scene.map->mapId == MAP_GROUND_SHIP; }, 40);
    stage.Frame(20);
    const float opacity = scene.background->alpha;
    EXPECT_NEAR(opacity, 1 - 20.0f / 45, 0.05f);
    scene.ChangeMap(MAP_INFINITE_SHIP, true);
    stage.Frame(3);
    EXPECT_GT(scene.background->alpha, opacity);
    const int rebuilt = stage.FrameUntil([&] { return scene.map->mapId == MAP_INFINITE_SHIP; }, 40);
    EXPECT_NEAR(rebuilt, 27, 1);
    EXPECT_EQ(stage.mapsFinished, finished + 1);
    stage.FrameUntil([&] { return stage.mapsFinished > finished + 1; }, 60);
    EXPECT_EQ(stage.mapsFinished, finished + 2);
    EXPECT_EQ(scene.map->mapId, MAP_INFINITE_SHIP);
}

TEST(BattleScene, TheFollowedFighterLandsOnTheNewMapAfterACrossFade) {
    BattleStage stage(MAP_FLAT_SHIP);
    Ragdoll* player = stage.AddMapStill(20);
    stage.followed = player;
    stage.Frame(30);
    stage.scene->ChangeMap(MAP_GROUND_SHIP, true);
    stage.FrameUntil([&] { return stage.mapsFinished > 1; }, 200);
    ASSERT_EQ(stage.scene->map->mapId, MAP_GROUND_SHIP);
    stage.Frame(90);
    // Put 12 above the ground ship's start and dropped onto its deck, standing there.
    const b2Vec2 at = player->GetPosition();
    EXPECT_NEAR(at.x, stage.scene->startPoint.x, 2);
    EXPECT_NEAR(at.y, stage.DeckY(at.x, at.y) + 0.55f * FightStage::HEIGHT, 1.5f);
    EXPECT_TRUE(player->GetBone()->IsTouchingGround());
}

TEST(BattleScene, TheCameraKeepsToTheMapAndFollowsOnlyWhatLeavesItsDeadZone) {
    BattleStage stage(MAP_FLAT_SHIP);
    BattleScene& scene = *stage.scene;
    GameCamera* camera = stage.Camera();
    const float w = camera->viewWorldWidth, h = camera->viewWorldHeight;
    EXPECT_FLOAT_EQ(scene.cameraMaxX, (200 - w) / 2);
    EXPECT_FLOAT_EQ(scene.cameraMinX, -(200 - w) / 2);
    EXPECT_FLOAT_EQ(scene.cameraMaxY, (140 - h) / 2);
    EXPECT_FLOAT_EQ(scene.cameraMinY, -30 + 0.2f * h);
    EXPECT_FLOAT_EQ(scene.followMargin.x, 0.15f * w);
    EXPECT_FLOAT_EQ(scene.followMargin.y, 0.15f * h);

    // A mode moves the camera far off and zooms: it is clamped into the new limits.
    scene.cameraPosition.Set(500, -500);
    scene.SetZoom(2);
    EXPECT_FLOAT_EQ(camera->zoom, 2);
    EXPECT_FLOAT_EQ(scene.cameraPosition.x, scene.cameraMaxX);
    EXPECT_FLOAT_EQ(scene.cameraPosition.y, scene.cameraMinY);
    EXPECT_EQ(camera->position, scene.cameraPosition);
    EXPECT_FLOAT_EQ(scene.cameraMaxX, (200 - w / 2) / 2);
    // Zooms that are no view are ignored.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        scene.SetZoom(bad);
        EXPECT_FLOAT_EQ(camera->zoom, 2);
    }
    scene.cameraPosition.Set(0, 0);
    scene.SetZoom(1);
    scene.TrimCameraPosition();
    scene.UpdateCurrentCamera();
    const b2Vec2 c = scene.cameraPosition;
    const b2Vec2 m = scene.followMargin;

    // A box inside the dead zone moves nothing; one poking out on the right moves it by
    // the overhang.
    scene.UpdateCameraPosition(c - b2Vec2(2, 2), c + b2Vec2(2, 2));
    EXPECT_EQ(scene.cameraPosition, c);
    scene.UpdateCameraPosition(c + b2Vec2(m.x - 1, 0), c + b2Vec2(m.x + 3, 2));
    EXPECT_NEAR(scene.cameraPosition.x, c.x + 3, 1e-4f);
    EXPECT_EQ(camera->position, scene.cameraPosition);

    // A box wider than the zone grows the zone and leaves the camera where it is...
    const b2Vec2 c2 = scene.cameraPosition;
    scene.UpdateCameraPosition(c2 - b2Vec2(m.x + 5, 0), c2 + b2Vec2(m.x + 5, 1));
    EXPECT_EQ(scene.cameraPosition, c2);
    EXPECT_NEAR(scene.followMargin.x, m.x + 6, 1e-4f);
    // ...until a corner leaves the grown zone; the next SetZoom resets it.
    scene.UpdateCameraPosition(c2 - b2Vec2(m.x + 4, 0), c2 + b2Vec2(m.x + 5.5f, 1));
    EXPECT_EQ(scene.cameraPosition, c2);
    scene.UpdateCameraPosition(c2 - b2Vec2(m.x, 0), c2 + b2Vec2(m.x + 8, 1));
    EXPECT_NEAR(scene.cameraPosition.x, c2.x + 2, 1e-4f);
    scene.SetZoom(1);
    EXPECT_FLOAT_EQ(scene.followMargin.x, m.x);
}

TEST(BattleScene, MessagesAppearAboveTheViewAndFollowTheCameraOnTheInfiniteShip) {
    for (SceneMapEnum map : {MAP_FLAT_SHIP, MAP_INFINITE_SHIP}) {
        SCOPED_TRACE(map);
        BattleStage stage(map);
        BattleScene& scene = *stage.scene;
        scene.cameraPosition.Set(30, scene.cameraMinY);
        scene.SetZoom(1);
        stage.Frame(10);
        const GameCamera* camera = stage.Camera();
        scene.AddMessage("K.O.", 8, GameColor(1, 0, 0, 1), -12, 3, false);
        scene.AddCenterMessage("波", 6, GameColor(0, 0, 0, 1), 0, false);
        ASSERT_EQ(scene.messages->messages.size(), 2u);
        auto* first = dynamic_cast<SpaceMessageText*>(scene.messages->messages[0]);
        auto* centred = dynamic_cast<SpaceMessageText*>(scene.messages->messages[1]);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(centred, nullptr);
        const float top = camera->position.y + scene.travelled + camera->viewWorldHeight / 2;
        EXPECT_FLOAT_EQ(first->position.x, map == MAP_INFINITE_SHIP ? camera->position.x : -12);
        EXPECT_NEAR(first->position.y, top + 3 + 4, 1e-3f);
        EXPECT_FLOAT_EQ(centred->position.x, map == MAP_INFINITE_SHIP ? camera->position.x : scene.startPoint.x);
        EXPECT_NEAR(centred->position.y, top + 3, 1e-3f);
        // Clearing fades the older ones out.
        scene.AddMessage("3", 0, 0, true);
        EXPECT_GT(first->fadeSpeed, 0);
        EXPECT_GT(centred->fadeSpeed, 0);
    }
}

TEST(BattleScene, TheFlightHoversAtItsHeightForItsTimeThenCruisesAgain) {
    BattleStage stage(MAP_FLAT_SHIP);
    BattleScene& scene = *stage.scene;
    stage.Frame(10);
    EXPECT_NEAR(scene.travelled, 1.0f, 1e-3f);  // 0.1 a tick at world speed 1

    // Armed 5 above the start: the bobbing starts once the climb gets there.
    scene.Floating(scene.startPoint.y + scene.travelled + 5, 120);
    const int trigger = stage.FrameUntil([&] { return scene.hoverTweenTag != 0; }, 200);
    EXPECT_NEAR(trigger, 50, 1);
    const int still = stage.FrameUntil([&] { return scene.hovering; }, 200);
    EXPECT_LT(still, 100);
    EXPECT_LE(scene.speed, 0);
    EXPECT_NEAR(scene.hoverOffset, 0, 0.05f);
    // It swings around a standstill until the end timer.
    float lowest = 1, highest = -1;
    for (int i = still; i < 118; ++i) {
        stage.Frame();
        lowest = std::fmin(lowest, scene.speed);
        highest = std::fmax(highest, scene.speed);
    }
    EXPECT_TRUE(scene.hovering);
    EXPECT_GE(lowest, -0.0201f);
    EXPECT_LE(highest, 0.0201f);
    stage.FrameUntil([&] { return !scene.hovering; }, 10);
    EXPECT_FALSE(scene.hovering);
    // Back up to cruising, 0.003 a tick.
    const int cruise = stage.FrameUntil([&] { return scene.speed == scene.defaultSpeed; }, 100);
    EXPECT_GT(cruise, 20);
    EXPECT_LT(cruise, 45);

    // Without a length it bobs until stopped.
    scene.Floating(scene.startPoint.y + scene.travelled, 0);
    stage.Frame(600);
    EXPECT_TRUE(scene.hovering);
    scene.StopFloating();
    EXPECT_FALSE(scene.hovering);
    EXPECT_EQ(scene.hoverTweenTag, 0);

    // A burst of speed eases back to cruising.
    stage.FrameUntil([&] { return scene.speed == scene.defaultSpeed; }, 100);
    const float before = scene.travelled;
    scene.SpeedUp(2, 60);
    stage.Frame(2);
    EXPECT_GT(scene.travelled - before, 1.5f);
    stage.Frame(60);
    EXPECT_NEAR(scene.speed, BattleScene::DEFAULT_SPEED, 1e-4f);
    EXPECT_NEAR(scene.defaultSpeed, BattleScene::DEFAULT_SPEED, 1e-4f);
}

TEST(BattleScene, TheBlurFadesInAndOutAndAStopCancelsAFadeIn) {
    BattleStage stage(MAP_FLAT_SHIP);
    BattleScene& scene = *stage.scene;
    GameEffect filter("GameData/Shaders/scene_filter.fsh");
    ASSERT_NE(filter.GetProgram(), nullptr);

    scene.StartEffect(&filter, false);
    EXPECT_EQ(Blur(filter), 5);
    scene.StartEffect(&filter, true);
    EXPECT_EQ(Blur(filter), 1);
    stage.Frame(30);
    const float half = Blur(filter);
    EXPECT_GT(half, 3);  // eased: most of the way at half time
    EXPECT_LT(half, 5);

    // Stopping with no delay ends the fade-in; the fade-out writes 5 down to 1, then drops it.
    scene.StopEffect(0, true);
    EXPECT_EQ(scene.blurInTag, 0);
    stage.Frame(1);
    const float first = Blur(filter);
    EXPECT_NEAR(first, 5, 0.01f);
    stage.Frame(30);
    EXPECT_LT(Blur(filter), first);
    EXPECT_EQ(scene.effect, &filter);
    stage.Frame(30);
    EXPECT_NEAR(Blur(filter), 1, 1e-3f);
    EXPECT_EQ(scene.effect, nullptr);

    // The blur runs while the game is paused, the cross-fade does not.
    stage.context->paused = true;
    scene.StartEffect(&filter, true);
    scene.ChangeMap(MAP_ROOM_SHIP, true);
    stage.Frame(60);
    EXPECT_NEAR(Blur(filter), 5, 1e-3f);
    EXPECT_EQ(scene.background->alpha, 0);
    stage.context->paused = false;

    // Drawn through the effect: the scene goes into the render texture and that onto the view.
    stage.DrawScene();
    bool throughEffect = false;
    for (const platform::RecordedCommand* c : stage.Log()->Draws())
        throughEffect = throughEffect || (c->draw.program == filter.GetProgram());
    EXPECT_TRUE(throughEffect);
}
