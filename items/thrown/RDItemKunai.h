#pragma once
#include "items/thrown/RDItemThrownWeapon.h"

// The kunai (type 24): a throwing knife 5 long, held along the hand by its grip 1.5 from the
// back end, that flies point first along its velocity on a flatter path (an upward pull of 20
// against the world's gravity of 50) and sticks into the first thing it meets.
class RDItemKunai : public RDItemThrownWeapon {
public:
    // Lying at the position, point down: a ball of radius 1 half its length above it.
    RDItemKunai(PhysicWorld* physicWorld, b2Vec2 position);

    bool IsStabItem() override { return true; }
    float GetGravityOffset(float d) override { return 0.0012f * d * d; }

    b2Vec2 grip;  // the point on the hand, in the kunai's frame

protected:
    // Along the holding hand box (turned by a further 3.1416 in the left one), its grip on it.
    void PlaceOnHand(b2Body* hand) override;
    float ThrowSpin() override { return body->GetAngularVelocity(); }  // thrown as it turns
    void Steer() override;
    void Touch(b2Body* other) override { StickAndHit(other); }
};
