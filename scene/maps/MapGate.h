#pragma once
#include "scene/maps/FileMap.h"

// The gate map, read from its map data file (see FileMap).
class MapGate : public FileMap {
public:
    explicit MapGate(PhysicWorld* battleWorld) : FileMap(battleWorld, MAP_GATE) {}
};
