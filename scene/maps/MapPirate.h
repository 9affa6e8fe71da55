#pragma once
#include "scene/maps/FileMap.h"

// The pirate map, read from its map data file (see FileMap).
class MapPirate : public FileMap {
public:
    explicit MapPirate(PhysicWorld* battleWorld) : FileMap(battleWorld, MAP_PIRATE) {}
};
