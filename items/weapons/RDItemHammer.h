#pragma once
#include "items/weapons/RDItemMelee.h"

// The hammer (type 17): a 6 long club that spins instead of swinging. Each punch sets it
// turning 0.4 a tick toward the side of the attack; after the punch the spin runs down by
// 0.02 an update (20 updates from full) before the hammer follows the hand again. A hit
// knocks the whole victim up and away (30 to 80 degrees above the horizontal) and leaves
// it dizzy. Drawn untinted.
class RDItemHammer : public RDItemMelee {
public:
    // Lying at the position, standing on its end.
    RDItemHammer(PhysicWorld* physicWorld, b2Vec2 position);

protected:
    void StartAttack() override;
    // Turns by the spin step, whatever the target; the hold angle follows.
    void UpdateAttackBodyTransform(GameContext* context) override;
    // The spin runs down, then the hammer follows the hand.
    void UpdateIdle(GameContext* context) override;
    void HitFighter(RDBone* victim, b2Body* touched) override;
};
