#pragma once
// The stage of game-mode tests: a battle stage (a host, the game context with the built
// GameData and a settings record, the physics and ragdoll worlds, a battle scene on a map
// and its ship controller) set up as the main screen sets up its battle world for the
// modes: the nine world plugins in their fixed order (the sound-word plugin at position
// 4), RD_FACTORY, and the player made by it on the map's start point. The stage stands in
// for the main screen towards the mode: it is the mode's GameProcessDelegate (recording
// what the mode asks), forwards every hit and removal to the ships and then to the mode,
// and draws the mode's layer after the world and the ships.
//
// The stage owns the mode it starts (deleted before the worlds), the factory and, through
// the ragdoll world, the plugins and the player. Main thread only; one stage at a time.
#include <memory>

#include "game/GameProcess.h"
#include "game/GameProcessDelegate.h"
#include "tests/support/scene/BattleStage.h"

class RDWPSoundText;

class ModeStage : public BattleStage, public GameProcessDelegate {
public:
    explicit ModeStage(SceneMapEnum map = MAP_FLAT_SHIP, platform::Backend backend = platform::Backend::Recording,
                       int width = 1280, int height = 720);
    ~ModeStage() override;

    // Builds the mode with this stage as its delegate, hands it the shared world and
    // starts it (InitProcess); a running mode is deleted first. Returns the new mode.
    GameProcess* Start(GameProcess* (*create)(GameProcessDelegate*));
    template <class Mode>
    Mode* Start() {
        return static_cast<Mode*>(Start(&Mode::Create));
    }
    // Ends the mode (its destructor runs).
    void Stop();

    // One frame of the main screen with the mode: the mode's update, then the stage's frame.
    void Run(int frames = 1);
    // Frames until the test holds (checked after each) or the limit: the frames run.
    int RunUntil(const std::function<bool()>& done, int limit);

    // --- GameProcessDelegate ---
    void ChangeGameSpeed(float speed) override;
    void SwitchGame(ProcessMode next) override { switched = next; }
    void GameOver() override { ++gameOvers; }
    void GameEnd() override { ++gameEnds; }
    bool IsRelaxTime() override { return relaxTime; }
    void ShowInterstitial() override { ++interstitials; }

    // --- The world's reports, as the main screen passes them on ---
    void SufDrawLayer(GameGraphic* graphic) override;
    void RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void GoodbyeRagdoll(Ragdoll* r) override;

    std::unique_ptr<GameProcess> mode;
    Ragdoll* player = nullptr;           // owned by the ragdoll world
    RDWPSoundText* soundText = nullptr;  // plugin 4, owned by the ragdoll world
    float speed = 1;                     // the last speed asked for
    int gameEnds = 0;
    int gameOvers = 0;
    int interstitials = 0;
    bool relaxTime = false;  // what IsRelaxTime answers
    ProcessMode switched = PROCESS_COUNT;
};
