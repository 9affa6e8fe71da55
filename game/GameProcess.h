#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "game/GemInfo.h"
#include "physics/ragdoll/RDTypes.h"

class b2Body;
class BattleScene;
class GameGraphic;
class GameProcessDelegate;
class PhysicWorld;
class Ragdoll;
class RagdollWorld;
class ShipController;

// The base of every game mode, single-player and network. The main screen runs one mode at
// a time: it builds it with itself as the delegate, hands it the shared battle world with
// PassingGlobalGameVariables, calls InitProcess once, then forwards every frame, draw
// layer, hit and fighter removal to it, and deletes it at the next switch (or its own end).
// A mode talks back only through its delegate and never deletes itself.
//
// Ownership: none of the five shared objects (physics world, scene, ragdoll world, player,
// ship controller) is the mode's; the player stays in the ragdoll world. A mode owns what
// it builds: its action manager, HUD pieces and the world plugins it appends after the
// main screen's nine, which its destructor removes and deletes in the order it added them.
// The constructor stores only the delegate, so a mode's constructor builds plain members
// and everything touching the world happens in InitProcess. The previous mode's fighters
// may still be dying when a mode starts: GoodbyeRagdoll must ignore fighters the mode did
// not create. Main thread only.
class GameProcess {
public:
    explicit GameProcess(GameProcessDelegate* d) : delegate(d) {}
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    virtual ~GameProcess() = default;  // frees nothing of the base

    // Ticks of play time the mode adds per frame (x the frame factor); 0 = not counted.
    virtual int GetTimeTick() { return 1; }
    // The zoom and speed the mode imposes; negative = the player's setting applies.
    virtual float GetFixedZoom() { return -1; }
    virtual float GetFixedSpeed() { return -1; }
    // Whether the pause button really stops the world.
    virtual bool IsPausable() { return true; }
    // Lives left for a revenge after the player's death.
    virtual int GetLifeCount() { return 0; }
    // The gems the gem menu offers now; empty disables the gem button.
    virtual std::vector<GemInfo> GetGems() { return {}; }
    virtual void WinTheGame() {}
    virtual void GameOver() {}
    // The player's looks or loadout changed on the character page.
    virtual void Refresh() {}
    virtual void DoRevenge() {}
    virtual void UseGem(GemType gem) {}
    // After PassingGlobalGameVariables, once.
    virtual void InitProcess() {}
    virtual void SetGameSpeed(float speed) {}
    virtual void SetGameZoom(float zoom) {}
    // Every hit the ragdoll world reports (after the ship controller); body and source may
    // be null.
    virtual void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                   void* source) {}
    // A fighter leaves the ragdoll world and is about to be deleted.
    virtual void GoodbyeRagdoll(Ragdoll* ragdoll) {}
    // Once a frame, paused or not (a mode tests GameContext::paused itself).
    virtual void Update() {}
    // Inside the scene: after the backdrop, before the map.
    virtual void PreDrawLayer(GameGraphic* graphic) {}
    // Inside the scene: after the map, fighters, items, world plugins and ships.
    virtual void SufDrawLayer(GameGraphic* graphic) {}
    // After the whole scene (the HUD), with the scene's camera.
    virtual void Draw(GameGraphic* graphic) {}

    // Stores the five shared objects (none owned).
    void PassingGlobalGameVariables(PhysicWorld* world, BattleScene* scene, RagdollWorld* ragdolls,
                                    Ragdoll* playerRagdoll, ShipController* ships);

    GameProcessDelegate* delegate;
    PhysicWorld* physicWorld = nullptr;
    BattleScene* battleScene = nullptr;
    RagdollWorld* ragdollWorld = nullptr;
    Ragdoll* player = nullptr;
    ShipController* shipController = nullptr;
};
