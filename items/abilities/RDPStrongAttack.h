#pragma once
#include <vector>

#include "physics/ragdoll/RDPlugin.h"

class b2Body;
class GameSoundManager;
class PhysicWorld;
class RDBone;

// Strong unarmed strikes: every kick, knee, elbow, head butt and bare punch of the fighter
// hits each fighter it touches once per attack with the fighter's strength plus
// extraDamage (HIT_STRONG, 40 ticks of stun) and pushes the whole victim along the attack;
// the striking limb itself only pushes. Every tick a strike touches a fighter its
// remaining time halves, so a landed strike ends sooner. A punch of a hand that holds an
// item is left to the item.
//
// Ownership: the fighter owns the plugin; the plugin owns its list of fighters hit (their
// bodies belong to their fighters) and nothing else it points to. Main thread only.
class RDPStrongAttack : public RDPlugin {
public:
    explicit RDPStrongAttack(PhysicWorld* world);

    void SetGameSoundText(SoundText* sink) override { soundText = sink; }
    void Update(GameContext* context) override;

    // Every fighter body the sensor touches (not a sensor itself): halves the attacker's
    // remaining attack time, and hits the fighter unless it was hit in this attack.
    void CheckHitTarget(RDBone* attacker, b2Body* sensor);

    static constexpr float HURTING_TIME = 40;
    static constexpr float PUSH = 200;

    PhysicWorld* world = nullptr;
    SoundText* soundText = nullptr;            // kept, not used
    GameSoundManager* soundManager = nullptr;  // the game context's; not used
    std::vector<RDBone*> hitBones;             // fighters hit in the current attack
    float lastAttackDuration = 0;
};
