#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/control/AIPath.h"
#include "scene/maps/SceneMap.h"
#include "scene/maps/SceneMapDelegate.h"
#include "shell/ActionItem.h"
#include "shell/GameColor.h"

class BattleSceneDelegate;
class GameActionManager;
class GameCamera;
class GameCustomImage;
class GameEffect;
class GameGraphic;
class GameSprite;
class PhysicWorld;
class RagdollWorld;
class SpaceAstronauts;
class SpaceFireworks;
class SpaceMessages;
class SpaceMeteors;
class SpacePlanets;
class SpaceSatellites;
class SpaceStars;
struct SpaceSky;

// The stage of every battle: the current map (one of the twelve, built in the battle's
// physics world), the camera framing it (a dead zone around the followed box, limits that
// follow the zoom), the endless upward flight through the space backdrop with an optional
// hover, the floating scene messages and the win fanfare in the sky, the cross-fade
// between maps, and the full-scene blur through a shader effect. It tells its delegate
// when a map is built and when a change is over, and lets it draw around the map.
//
// A map change fades the backdrop in over the old map (30 ticks), swaps the maps and
// fades it out over the new one (45 ticks). A map id outside the twelve builds the flat
// ship and counts as the flat ship asked for, so such a change ends like any other.
//
// Ownership: the scene owns its two action managers, the backdrop sprite, the messages,
// the six backdrop collections, the blur render texture and the current map. The
// delegate, the physics and ragdoll worlds, the camera (the context's) and the effect are
// not owned; the physics world must outlive the scene (the map's bodies are in it) and a
// set effect must stay alive until it is stopped or the scene is deleted. Update and Draw
// need the game context; the game modes read and write several members directly (see
// below). Main thread only, outside a world step.
//
// BattleScene.cpp: building, map changes, flight, messages and blur; BattleSceneCamera.cpp:
// the camera; BattleSceneDraw.cpp: drawing.
class BattleScene : public ActionItemDelegate, public SceneMapDelegate {
public:
    // Sky tiles by Setting::background (0..5).
    static constexpr int BACKGROUND_COUNT = 6;
    static constexpr float DEFAULT_SPEED = 0.1f;
    static constexpr float NO_HOVER = 1e9f;
    static constexpr float FADE_IN_TICKS = 30;
    static constexpr float FADE_OUT_TICKS = 45;

    // No map until ChangeMap. The delegate may be null (nobody hears or draws around).
    BattleScene(BattleSceneDelegate* delegate, PhysicWorld* physicWorld, RagdollWorld* ragdollWorld);
    ~BattleScene() override;
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    // --- Maps ---
    // Asks for a map: animated, by the cross-fade; else built at once (DidLoadMap, then
    // DidFinishChangeMap). Asking for the map shown cancels a pending change. An id outside
    // 0..11 is taken as the flat ship.
    void ChangeMap(SceneMapEnum id, bool animated);
    // The map asked for last is not the one shown (yet). False before the first map.
    bool IsChangingMap() const;
    // The sky tile of Setting::background; RefreshBackground(i) that of i; other values keep
    // the current tile.
    void RefreshBackground();
    void RefreshBackground(int index);
    // A copy of the current map's walk paths; none without a map.
    std::vector<AIPath> GetAIPaths() const;
    // The box the bots keep to: x within +-(ground width + 4) / 2, any y.
    void GetAIBoxLimit(b2Vec2& lower, b2Vec2& upper) const;
    // A new world (the caller's) with copies of the current map's static ground; null
    // without a map or for a map that has no copy.
    PhysicWorld* CreateClonePhysicWorld();

    // --- Camera (BattleSceneCamera.cpp) ---
    // Zooms, clamps the position into the new limits and resets the follow margin to 0.15
    // of the view. A zoom that is not a positive number is ignored.
    void SetZoom(float zoom);
    // Keeps the box in the dead zone (cameraPosition +- followMargin): a box larger than the
    // zone grows the zone instead of moving the camera.
    void UpdateCameraPosition(const b2Vec2& lower, const b2Vec2& upper);
    void UpdateCurrentCamera();
    void UpdateCameraLimit();
    void TrimCameraPosition();

    // --- Flight and hover ---
    // Flies on until start y + travelled reaches height, then bobs around a standstill for
    // length world ticks (below 1: until StopFloating).
    void Floating(float height, float length);
    void StopFloating();
    // The flight speed jumps to speed and eases back to cruising over length plain ticks.
    void SpeedUp(float speed, float length);

    // --- Messages (in the backdrop's frame, which is lifted by the travelled distance) ---
    // Half its size above the top of the view at y = 0; x follows the camera on maps wider
    // than 300. Clear fades the older messages out first.
    void AddMessage(const char* text, float size, GameColor colour, float x, float y, bool clear);
    void AddMessage(const char* text, float x, float y, bool clear);  // size 5, black
    void AddCenterMessage(const char* text, float size, GameColor colour, float y, bool clear);

    // --- Blur ---
    // Draws the scene through the effect: "blurRadius" 1 -> 5 over 60 plain ticks when
    // animated, else 5 at once. Null stops drawing through an effect.
    void StartEffect(GameEffect* effect, bool animated);
    // Animated: 5 -> 1 over 60 plain ticks after delay ticks, then the effect is dropped;
    // else at once. Delay 0 also ends a fade-in still running.
    void StopEffect(float delay, bool animated);

    // --- Frame ---
    // Once a frame while the game runs: the map, the flight, the backdrop. Nothing of the
    // map without one.
    void Update();
    // Backdrop, the delegate's pre-layer, the map, its after-layer, the map-change fade;
    // through the effect while one is set.
    void Draw(GameGraphic* graphic);

    // --- ActionItemDelegate, SceneMapDelegate ---
    void DidFinishAction(int tag) override;
    void ActionStateChange(int tag, float value) override;
    using ActionItemDelegate::ActionStateChange;
    GameSprite* GetSceneBackground() override { return background; }

    // ---------------- Members (the modes read and write several) ----------------
    BattleSceneDelegate* delegate;
    GameActionManager* actionManager;  // owned: cross-fade, hover and speed tweens
    RagdollWorld* ragdollWorld;
    PhysicWorld* physicWorld;
    GameCamera* camera;
    GameSprite* background;  // owned; its alpha is the cross-fade's opacity
    b2Vec2 cameraPosition = b2Vec2(0, 0);
    float zoom = 1;
    float cameraMinX = 0;
    float cameraMaxX = 0;
    float cameraMaxY = 0;
    float cameraMinY = 0;
    b2Vec2 followMargin = b2Vec2(0, 0);
    int hoverTweenTag = 0;
    SpaceMessages* messages;
    SpaceStars* stars;
    SpacePlanets* planets;
    SpaceAstronauts* astronauts;
    SpaceMeteors* meteors;
    SpaceFireworks* fireworks;
    SpaceSatellites* satellites;
    float defaultSpeed = DEFAULT_SPEED;
    SceneMap* map = nullptr;
    float groundWidth = 0;
    b2Vec2 startPoint = b2Vec2(0, 0);
    float mapWidth = 0;
    float mapHeight = 0;
    float travelled = 0;
    float hoverOffset = 0;
    float speed = DEFAULT_SPEED;
    float hoverTrigger = NO_HOVER;
    float hoverDelay = 0;
    int hoverEndTag = 0;
    bool hovering = false;
    GameActionManager* effectManager;  // owned; runs while paused
    GameCustomImage* blurTexture;      // owned
    GameEffect* effect = nullptr;
    int blurInTag = 0;
    int blurOutTag = 0;
    SceneMapEnum requestedMap = MAP_FLAT_SHIP;
    int mapChangeTag = 0;

private:
    // The map of that id in the battle world; the flat ship for an id outside the twelve.
    SceneMap* CreateMap(SceneMapEnum id);
    void DoChangeMap(bool animated);
    void StartFade(float to, float ticks);
    void UpdateFlying();
    void DoFloat();
    // The backdrop and its figures through the sky's pointers.
    SpaceSky Sky();
    void UpdateSpaceItems();
    // BattleSceneDraw.cpp
    void DrawScene(GameGraphic* graphic);
    void DrawBackground(GameGraphic* graphic);
    void DrawFadeBackgroundIfNeeded(GameGraphic* graphic);
    void DrawBlurred(GameGraphic* graphic);
};
