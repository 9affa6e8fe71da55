#pragma once
#include "items/thrown/RDItemThrownWeapon.h"

// The shuriken (type 1): a spinning star, drawn 3.5 across in black, that sticks into the
// first thing it meets.
class RDItemShuriken : public RDItemThrownWeapon {
public:
    // Lying at the position: a ball of radius 1.
    RDItemShuriken(PhysicWorld* physicWorld, b2Vec2 position);

    bool IsStabItem() override { return true; }
    float GetGravityOffset(float d) override { return 0.0024f * d * d; }

protected:
    void Touch(b2Body* other) override { StickAndHit(other); }
};
