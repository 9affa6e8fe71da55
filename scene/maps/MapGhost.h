#pragma once
#include "scene/maps/FileMap.h"

// The ghost map, read from its map data file (see FileMap).
class MapGhost : public FileMap {
public:
    explicit MapGhost(PhysicWorld* battleWorld) : FileMap(battleWorld, MAP_GHOST) {}
};
