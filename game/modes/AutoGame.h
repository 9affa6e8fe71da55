#pragma once
#include <box2d/b2_math.h>

#include "game/GameProcess.h"
#include "shell/ActionItem.h"

class GameActionManager;
class GameSoundManager;
class RDWPFallingRescue;
class RDWPSoundText;

// The idle fight behind the start menu (PROCESS_AUTO): the player's fighter, driven by the
// computer, fights one computer opponent at a time, each flown in by ship near it as soon
// as the last one is gone. Nobody can hurt anybody (both sides have strength 0, the player
// endless health), nothing is scored and play time does not count. Fighters that fall off
// the map are carried back by the falling-rescue plugin. At the start the zoom eases to
// the player's setting and the camera's follow margin settles (60 plain ticks each).
//
// Ownership: owns its action manager and the rescue plugin, which it appends to the ragdoll
// world in InitProcess and removes and deletes in its destructor. The player's control it
// gives (a computer control) stays with the player, and the opponent stays in the world:
// the next mode replaces the control and the main screen's switch clears the arena. Main
// thread only.
class AutoGame : public GameProcess, public ActionItemDelegate {
public:
    static constexpr float SPAWN_HALF_WINDOW = 45;  // opponents land within this of the player
    static constexpr float GROUND_MARGIN = 16;      // less the ground's width, split on both sides
    static constexpr float SPAWN_HEIGHT = 10;       // above the top of the map
    static constexpr float SETTLE_TICKS = 60;
    static constexpr int AI_LEVEL_LOW = 80;
    static constexpr int AI_LEVEL_HIGH = 120;

    explicit AutoGame(GameProcessDelegate* d) : GameProcess(d) {}
    ~AutoGame() override;
    static GameProcess* Create(GameProcessDelegate* d) { return new AutoGame(d); }

    // --- GameProcess ---
    int GetTimeTick() override { return 0; }
    void InitProcess() override;
    void SetGameSpeed(float speed) override { gameSpeed = speed; }
    // The zoom at once; a running zoom tween stops.
    void SetGameZoom(float zoom) override;
    void RagdollBeAttacked(Ragdoll*, b2Body*, float, const b2Vec2&, HitType, void*) override {}
    void GoodbyeRagdoll(Ragdoll*) override {}
    // A new opponent once the world holds no enemy.
    void Update() override;
    void PreDrawLayer(GameGraphic*) override {}
    void SufDrawLayer(GameGraphic*) override {}

    // --- ActionItemDelegate ---
    void DidFinishAction(int tag) override;
    void ActionStateChange(int tag, float value) override;
    using ActionItemDelegate::ActionStateChange;

    void SpawEnemyRagdoll();
    // Where the next opponent comes from: a 90-unit window around the player's x, kept on
    // the ground (less 8 on each side), above the top of the map.
    b2Vec2 GetSpawnPoint() const;

    GameActionManager* actionManager = nullptr;
    GameSoundManager* soundManager = nullptr;
    float gameSpeed = 0;
    float zoom = 0;
    int zoomTag = 0;
    int cameraTag = 0;
    b2Vec2 cameraStart = b2Vec2(0, 0);
    RDWPSoundText* soundText = nullptr;  // the ragdoll world's
    RDWPFallingRescue* rescue = nullptr;

private:
    void SetUpPlayer();
    void ApplyZoom(float zoom);
};
