#pragma once
#include "items/weapons/RDItemMelee.h"

// The axe (type 23): an overhead chop. A big turn toward the side the fighter faces goes the
// long way round over the top and stops 20 degrees short; 20 ticks; a hit pushes hard.
class RDItemAxe : public RDItemMelee {
public:
    // Lying at the position, standing on its end.
    RDItemAxe(PhysicWorld* physicWorld, b2Vec2 position);

protected:
    void StartAttack() override;
};
