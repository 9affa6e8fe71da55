#pragma once
#include "scene/maps/FileMap.h"

// The forest map, read from its map data file (see FileMap).
class MapForest : public FileMap {
public:
    explicit MapForest(PhysicWorld* battleWorld) : FileMap(battleWorld, MAP_FOREST) {}
};
