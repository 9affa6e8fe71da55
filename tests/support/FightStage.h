#pragma once
// The stage of fighter, bot, item and effect tests and of the battle benchmark: a physics
// world with ground built as the maps build it, and on it either bare bodies (each answered
// by a BoneRecorder; no host, quick to start) or the whole fight: a host (recording or
// headless GL), the game context with the built GameData's pictures, a recording sound
// manager, the recording sound-word sink and main screen, and a ragdoll world.
//
// The stage owns what it makes: the bare bodies and their recorders, the ragdoll world
// (which owns its fighters with their bodies, skins, controls and items), the context and
// the host. A fight stage sets the game's globals for its life (GAME_CONTEXT, the design
// size, WORLD_SPEED_RATIO 1, the asset root, srand48(1) so that every run draws the same
// numbers) and puts the context and the asset root back after. Main thread only; one fight
// stage at a time.
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

// What a test of the stage uses, with the stage.
#include "physics/control/AIPath.h"
#include "physics/control/RDControlAI.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "platform/Host.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameColor.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameInput.h"
#include "tests/support/Recorders.h"

class PictureStrip;

// Asks for a stage of bare bodies only.
struct BodiesOnly {};

class FightStage : public platform::ApplicationDelegate {
public:
    static constexpr float SCALE = 2.0f;                      // of every body the stage makes
    static constexpr float HEIGHT = 4.05f * SCALE;            // a standing fighter, about
    static constexpr float ATTACK_DISTANCE = 1.75f * HEIGHT;  // the reach a bot closes to

    // The whole fight, on a host of that backend and size.
    explicit FightStage(platform::Backend backend = platform::Backend::Recording, int width = 1280, int height = 720);
    // The physics world and bare bodies only: no host, no context, no ragdoll world.
    explicit FightStage(BodiesOnly);
    ~FightStage() override;
    FightStage(const FightStage&) = delete;
    FightStage& operator=(const FightStage&) = delete;

    bool ApplicationDidFinishLaunching() override;
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}

    // --- Ground ---
    // A solid floor at height y.
    b2Body* Floor(float y = 0, float x0 = -300, float x1 = 300);
    // A one-way platform, solid from above; a drop-through one when asked.
    b2Body* Platform(float y, float x0, float x1, bool dropThrough);
    // A flat edge of a Geometry type (GEOMETRY_*_EDGES) at height y.
    b2Body* Edges(int type, float y, float x0, float x1);

    // --- Bare bodies (either stage) ---
    // A body whose feet rest just above the ground at groundY, hip at x, its mana without
    // limit, answered by a recorder that knows the other bare bodies; updated by Tick in the
    // order added. Null when the body could not be built.
    RDBone* AddBone(float x, float groundY = 0, float health = 1000);
    BoneRecorder* RecorderOf(RDBone* bone);

    // --- Fighters (a fight stage only; null on a stage of bare bodies) ---
    // A body placed as AddBone places it, with mana 100 and no delegate, owned by the caller;
    // a given (unbuilt) body is built instead of a new one and deleted when it cannot be.
    RDBone* MakeBone(float x, float groundY = 0, float health = 1000, RDBone* given = nullptr);
    // A fighter with such a body and a stick skin, not yet in the world (the caller owns it).
    Ragdoll* MakeFighter(float x, float groundY = 0, float health = 1000);
    // The same, added to the ragdoll world.
    Ragdoll* AddFighter(float x, float groundY = 0, float health = 1000);
    // A fighter in the collision group of another (its own side: its bodies and weapons
    // never touch the other's), added to the ragdoll world; null without that fighter.
    Ragdoll* AddTeammate(Ragdoll* mate, float x, float groundY = 0);
    // A bot of that level driven by RDControlAI with those walk paths (none: it walks
    // straight), dying for 30 ticks.
    RDControlAI* AddBot(float x, float groundY = 0, int level = 50, const std::vector<AIPath>& paths = {},
                        float health = 1000);
    // A fighter whose control does nothing (a bot's control when asked), dying for 30 ticks.
    Ragdoll* AddStill(float x, float groundY = 0, float health = 1000, bool bot = false);
    static Ragdoll* FighterOf(RDControlAI* ai);
    // A fighter's look for pictures: its skin's body colour and a face picture of GameData.
    void Dress(Ragdoll* fighter, const GameColor& body, const char* face);

    // --- Frames ---
    // One frame as the main screen runs it: the camera's input, the physics step, the bare
    // bodies, the ragdoll world, then the input is aged.
    void Tick(int frames = 1);
    // Draws the ragdoll world and runs the renderer; the recording backend keeps the frame.
    void DrawFrame();
    void Render();
    // A line drawing (FrameSketch) of the ground and every body, fighters first, added to
    // the strip.
    void Sketch(PictureStrip& strip, b2Vec2 centre, int width = 320, int height = 240, float pixelsPerUnit = 3);
    // The same, framed on the middle of all the bodies so that every one is inside, at a
    // scale where a fighter stands 81 px tall.
    void SketchAll(PictureStrip& strip, int width = 1040, int height = 400, float pixelsPerUnit = 10);

    platform::RecordingBackend* Log();
    GameImage* Image(const char* name);
    // Draw calls of one picture in the frame just drawn; -1 without a recording backend.
    int DrawsOf(const char* image);
    GameGraphic* Graphic();
    GameCamera* Camera();
    GameInput* Input();

    GameContext* oldContext = nullptr;
    std::string oldRoot;
    std::unique_ptr<platform::Host> host;
    bool started = false;
    std::unique_ptr<GameContext> context;
    SoundRecorder* sound = nullptr;  // owned by the context
    WordRecorder words;
    ScreenRecorder screen;
    PhysicWorld physics;
    std::vector<std::unique_ptr<RDBone>> bones;  // the bare bodies
    std::vector<std::unique_ptr<BoneRecorder>> recorders;
    std::unique_ptr<RagdollWorld> ragdolls;

private:
    // In a fresh collision group when group is 0.
    bool Place(RDBone* bone, float x, float groundY, float health, int group = 0);
};
