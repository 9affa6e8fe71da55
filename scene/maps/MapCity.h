#pragma once
#include "scene/maps/FileMap.h"

// The city map, read from its map data file (see FileMap).
class MapCity : public FileMap {
public:
    explicit MapCity(PhysicWorld* battleWorld) : FileMap(battleWorld, MAP_CITY) {}
};
