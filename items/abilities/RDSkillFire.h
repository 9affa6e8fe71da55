#pragma once
#include <vector>

#include "items/effects/FireSkillAura.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDTypes.h"
#include "shell/GameColor.h"

class GameSoundManager;
class PhysicWorld;

// The fire skill: flames along the fighter's body lines, and every punch that reaches its
// target puts a fresh fire item (with the skill's power) into the punching hand, so the
// fireball flies; the fist itself does no damage. The skill shoots from the moment it is
// made, and once stopped it goes on shooting until its colour has faded, which happens 0.05
// a tick in the ticks the fighter punches. With auraOnly set (a network mirror) it shows
// its flames and lets the punch be, handing out nothing.
//
// Ownership: the fighter owns the skill and the items it is handed; the skill owns its
// aura; the world and the sound-word sink are not owned. Main thread only.
class RDSkillFire : public RDSkill {
public:
    explicit RDSkillFire(PhysicWorld* world);
    ~RDSkillFire() override;

    bool IsShotSkill() override { return true; }
    void SetGameSoundText(SoundText* sink) override { soundText = sink; }
    bool IsActive() override { return active; }
    // The flames start on the five body lines at full colour; nothing when active or
    // without a body.
    void StartSkill() override;
    void StopSkill() override;
    // The shot: see the class comment. f is the frame factor.
    void Update(GameContext* context) override;
    // The flames at half the current drawing alpha; the drawing colour is kept.
    void Draw(GameGraphic* graphic) override;

    // The skill's colour with its alpha; the aura takes its r, g, b.
    void SetColor(const GameColor& colour);
    // A new fire item in that hand box.
    void StartFire(BodyTypeEnum hand);

    PhysicWorld* world = nullptr;
    FireSkillAura* aura = nullptr;  // owned
    GameSoundManager* soundManager = nullptr;
    SoundText* soundText = nullptr;
    bool active = false;
    GameColor color{1, 0.3f, 0, 1};
    bool newSwing = false;
    float lastAttackDuration = 0;
    bool auraOnly = false;  // flames only, no shots

private:
    // The five body lines of the fighter's current body into pairs; false without a body.
    bool FillBodyPairs();

    std::vector<FireSkillAura::BodyPair> pairs;
};
