#pragma once
#include <vector>

#include "items/abilities/RDShotSkill.h"
#include "items/effects/FireSkillAura.h"

// The fire skill: flames along the fighter's body lines, and fire items as its shots (see
// RDShotSkill), so the fireball flies. The skill shoots from the moment it is made, until
// its colour has faded.
//
// Ownership as RDShotSkill; the skill owns its aura. Main thread only.
class RDSkillFire : public RDShotSkill {
public:
    explicit RDSkillFire(PhysicWorld* world);
    ~RDSkillFire() override;

    // The flames start on the five body lines at full colour; nothing when active or
    // without a body.
    void StartSkill() override;
    void StopSkill() override;
    // The shots (see RDShotSkill).
    void Update(GameContext* context) override;
    // The flames at half the current drawing alpha; the drawing colour is kept.
    void Draw(GameGraphic* graphic) override;

    // The skill's colour with its alpha; the aura takes its r, g, b.
    void SetColor(const GameColor& colour);

    FireSkillAura* aura = nullptr;  // owned

protected:
    // A fire item.
    RDItem* MakeShot() override;

private:
    // The five body lines of the fighter's current body into pairs; false without a body.
    bool FillBodyPairs();

    std::vector<FireSkillAura::BodyPair> pairs;
};
