#pragma once
#include "items/weapons/RDItemMelee.h"

// The spear (type 20): an 18 long shaft held at its centre; whichever end is nearer the
// attack direction leads the 10-tick swing.
class RDItemSpear : public RDItemMelee {
public:
    // Lying at the position, standing on its end.
    RDItemSpear(PhysicWorld* physicWorld, b2Vec2 position);

protected:
    void StartAttack() override;
};
