#pragma once
#include "scene/maps/ShipMap.h"

class Propeller;

// Map 0: a flat deck 98 wide in space, a one-way edge at the start height (fighters
// jump up through it from below), with three propellers spinning under the hull.
class FlatShip : public ShipMap {
public:
    explicit FlatShip(PhysicWorld* world);
    ~FlatShip() override;

    // Stores the lift and spins the propellers.
    void Update(float lift) override;
    // The faded backdrop, the left, right and middle propellers, the hull.
    void Draw(GameGraphic* graphic) override;

    Propeller* leftPropeller;    // owned
    Propeller* middlePropeller;  // owned
    Propeller* rightPropeller;   // owned
};
