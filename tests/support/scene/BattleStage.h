#pragma once
// The stage of battle-scene, ship, falling-rescue and slow-motion tests: a fight stage (a
// host, the game context with the built GameData and a settings record, the physics and
// ragdoll worlds) with a battle scene on a map and its ship controller, driven as the main
// screen drives them: the stage is the scene's and the ragdoll world's delegate, passes
// every hit and removal to the ships before the recorders, places the followed fighter on
// a new map, and runs frames in the main screen's order.
//
// The stage owns the scene and the controller (deleted before the fight stage's worlds).
// Main thread only; one stage at a time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "physics/ragdoll/RDWorldDelegate.h"
#include "scene/BattleScene.h"
#include "scene/BattleSceneDelegate.h"
#include "scene/ShipController.h"
#include "scene/SpaceShip.h"
#include "shell/Setting.h"
#include "tests/support/FightStage.h"

class BattleStage : public FightStage, public BattleSceneDelegate, public RDWorldDelegate {
public:
    // A stage on the map (built at once, without the fade), game speed 1, zoom 1.
    explicit BattleStage(SceneMapEnum map = MAP_FLAT_SHIP, platform::Backend backend = platform::Backend::Recording,
                         int width = 1280, int height = 720);
    ~BattleStage() override;

    // --- Frames ---
    // One frame of the main screen: the camera's input, the physics step, beforeScene (slow
    // motion's step), the scene and the ragdoll world (the camera lowered while hovering),
    // the camera following `followed`, the ships, the timers; the input is aged.
    void Frame(int frames = 1);
    // Frames until the test holds (checked after each) or the limit: the frames run.
    int FrameUntil(const std::function<bool()>& done, int limit);
    // The scene drawn through the stage's graphic, then overScene (what the main screen draws
    // after the scene: the mode's HUD, the panels), and rendered; the next frame is also
    // written to tests/frames/<name>.png when a name is given (headless GL only).
    void DrawScene(const std::string& capture = "");

    // --- Fighters on the map ---
    // A bot (RDControlAI at that level with the map's walk paths and box) standing on the
    // map's deck at x, or dropped from the sky when on a ship.
    RDControlAI* AddMapBot(float x, int level = 20, float health = 1000);
    // A fighter that does nothing, standing on the deck at x.
    Ragdoll* AddMapStill(float x, float health = 1000);
    // The top of the map's highest surface at x below y (from above the map by default),
    // the start point's y without one.
    float DeckY(float x, float below = 1e9f) const;

    // --- BattleSceneDelegate, RDWorldDelegate ---
    void DidFinishChangeMap() override;
    void DidLoadMap() override;
    void SufDrawLayer(GameGraphic* graphic) override;
    void RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void GoodbyeRagdoll(Ragdoll* r) override;

    Setting* setting = nullptr;  // owned by the context
    std::unique_ptr<BattleScene> scene;
    std::unique_ptr<ShipController> ships;
    Ragdoll* followed = nullptr;  // the camera follows it and a new map takes it to its start
    std::function<void()> beforeScene;
    std::function<void(GameGraphic*)> overScene;
    int mapsLoaded = 0;
    int mapsFinished = 0;
};
