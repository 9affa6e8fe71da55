#pragma once
#include "scene/maps/ShipMap.h"

// Map 3: a deck without end (a million units wide) and no walls: a fighter may walk for
// ever. The hull is a tile repeated across the view, drawn twice, the second row lower,
// so the hull reaches down below the deck.
class InfiniteShip : public ShipMap {
public:
    explicit InfiniteShip(PhysicWorld* world);

    void Draw(GameGraphic* graphic) override;
};
