#pragma once
#include "scene/maps/FileMap.h"

// The grass map, read from its map data file (see FileMap).
class MapGrass : public FileMap {
public:
    explicit MapGrass(PhysicWorld* battleWorld) : FileMap(battleWorld, MAP_GRASS) {}
};
