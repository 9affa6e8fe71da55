#pragma once
#include "scene/maps/FileMap.h"

// The cave map, read from its map data file (see FileMap).
class MapCave : public FileMap {
public:
    explicit MapCave(PhysicWorld* battleWorld) : FileMap(battleWorld, MAP_CAVE) {}
};
