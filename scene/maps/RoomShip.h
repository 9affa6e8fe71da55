#pragma once
#include "scene/maps/ShipMap.h"

// Map 2: a closed room 78.9 wide: a solid floor at the start height, walls on both sides
// and a roof that is solid from below only, so fighters dropped from above fall in and
// nobody jumps out.
class RoomShip : public ShipMap {
public:
    explicit RoomShip(PhysicWorld* world);

    // The faded backdrop, the hull.
    void Draw(GameGraphic* graphic) override;
};
