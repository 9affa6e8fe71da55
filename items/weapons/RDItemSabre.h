#pragma once
#include "items/weapons/RDItemMelee.h"

// The sabre (type 3): the sword's swing on a 7.2 long blade.
class RDItemSabre : public RDItemMelee {
public:
    // Lying at the position, standing on its end.
    RDItemSabre(PhysicWorld* physicWorld, b2Vec2 position);
};
