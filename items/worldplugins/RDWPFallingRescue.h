#pragma once
#include <vector>

#include "physics/ragdoll/RDWorldPlugin.h"

class BattleScene;
class ShipController;

// Watches one player fighter: for 180 ticks after it comes back to life (a revive) it is
// in its grace time. Not owned by the fighter; RDWPFallingRescue owns it.
class RevivalWatcher {
public:
    static constexpr float GRACE_TICKS = 180;

    explicit RevivalWatcher(Ragdoll* watched) : ragdoll(watched) {}
    // Once a frame: the grace time runs down by the frame factor (plain ticks).
    void Update();
    bool IsRevival() const { return graceTime > 0; }

    Ragdoll* ragdoll;  // not owned
    float graceTime = 0;
    bool wasDead = false;
};

// The world plugin that notices fighters fallen out of the arena, 20 below the lowest view
// the camera can show, and has a rescue ship carry each back once it is alive, no longer
// stunned and standing on ground again. A fallen fighter's control is off until its ship
// lets it jump. With the fall penalty on, a fighter loses half its health when its fall is
// noticed, unless it is protected: bending with the ki skill, fighting in the speed force
// of slow motion (its body in another world), already dead, or a player just revived.
//
// Ownership: the plugin owns its watchers (one per player fighter); the fighters, the
// scene and the ship controller are not owned and outlive it (the world deletes the plugin
// with itself). Main thread only.
class RDWPFallingRescue : public RDWorldPlugin {
public:
    static constexpr float FALL_BELOW_VIEW = 20;
    static constexpr float RESCUE_DELAY = 40;

    RDWPFallingRescue(BattleScene* scene, ShipController* shipController);
    ~RDWPFallingRescue() override;

    // Then watches every player fighter already in the world.
    void SetDelegate(RDWPDelegate* d) override;
    void HelloRagdoll(Ragdoll* ragdoll) override;    // a player fighter gets a watcher
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;  // leaves the fallen list, its watcher goes
    void Update(GameContext* context) override;      // the watchers, then CheckRagdollFall
    void Draw(GameGraphic* graphic) override {}

    void CheckRagdollFall();
    // The fighter's body is in another physics world than the scene's (the speed force).
    bool IsInOtherWorld(Ragdoll* ragdoll) const;
    bool IsRevival(Ragdoll* ragdoll) const;
    void ReviveRagdoll(Ragdoll* ragdoll);
    bool IsFallen(Ragdoll* ragdoll) const;
    // Whether the fall penalty spares the fighter now.
    bool IsProtected(Ragdoll* ragdoll) const;

    std::vector<RevivalWatcher*> watchers;  // owned
    std::vector<Ragdoll*> fallen;           // not owned
    BattleScene* scene;
    ShipController* shipController;
    bool fallPenalty = false;

private:
    std::vector<Ragdoll*> listScratch;  // the world's fighters of one check
};
