#pragma once
#include "items/weapons/RDItemMelee.h"

// The sword (type 2): a 9 long blade held 1.3 from its back end, swung the short way round
// in 10 ticks.
class RDItemSword : public RDItemMelee {
public:
    // Lying at the position, standing on its end.
    RDItemSword(PhysicWorld* physicWorld, b2Vec2 position);
};
