#pragma once
#include "items/weapons/RDItemGun.h"

// The sniper rifle: the pistol's life with a long rifle that fires only once the punch
// has reached its target, and whose bullets fly through everyone on their line.
class RDItemSniper : public RDItemGun {
public:
    RDItemSniper(PhysicWorld* world, b2Vec2 position);

protected:
    RDItemGunBullet* MakeBullet(const b2Vec2& start, const b2Vec2& aim) override;
};
