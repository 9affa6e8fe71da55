#pragma once
#include "scene/maps/FileMap.h"

// The desert map, read from its map data file (see FileMap).
class MapDesert : public FileMap {
public:
    explicit MapDesert(PhysicWorld* battleWorld) : FileMap(battleWorld, MAP_DESERT) {}
};
