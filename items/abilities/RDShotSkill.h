#pragma once
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDTypes.h"
#include "shell/GameColor.h"

class GameSoundManager;
class PhysicWorld;
class RDItem;

// What the fire and lightning skills share: every punch that reaches its target puts a
// fresh shot item (with the skill's power and sound-word sink) into the punching hand, and
// the fist itself does no damage. Once stopped, the skill goes on shooting until its
// colour has faded, 0.05 a tick in the ticks the fighter punches. With auraOnly set (a
// network mirror) it shows its aura and lets the punch be, handing out nothing. Each
// subclass says what its shot is and draws its own aura.
//
// Ownership: the fighter owns the skill and the items it is handed; the world and the
// sound-word sink are not owned. Main thread only.
class RDShotSkill : public RDSkill {
public:
    bool IsShotSkill() override { return true; }
    void SetGameSoundText(SoundText* sink) override { soundText = sink; }
    bool IsActive() override { return active; }

    // A new shot item in that hand box.
    void StartFire(BodyTypeEnum hand);

    PhysicWorld* world = nullptr;
    GameSoundManager* soundManager = nullptr;
    SoundText* soundText = nullptr;
    bool active = false;
    GameColor color;
    bool newSwing = false;
    float lastAttackDuration = 0;
    bool auraOnly = false;  // the aura only, no shots

protected:
    RDShotSkill(PhysicWorld* world, SkillTypeEnum type, const GameColor& color);

    // The shooting part of a tick, f the frame factor: nothing once stopped and faded.
    void UpdateShots(float f);
    // The item a punch shoots, at the origin; the caller hands it on.
    virtual RDItem* MakeShot() = 0;
};
