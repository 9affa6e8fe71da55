#pragma once
#include "items/weapons/RDItemWorn.h"

// The claw (type 14): a short blade pointing along the hand that cuts whatever it touches
// while the holding hand punches (180 ticks of hurting, a push of 50 on the touched body).
// Every punch with uses left plays "slash", whether it lands or not.
class RDItemClaw : public RDItemWorn {
public:
    // Lying at the position, standing on its end.
    RDItemClaw(PhysicWorld* physicWorld, b2Vec2 position);
};
