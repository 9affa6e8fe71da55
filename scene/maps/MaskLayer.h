#pragma once
#include <vector>

#include "physics/control/AIPath.h"
#include "physics/core/Geometry.h"

class b2Body;
class MaskEntity;
class PhysicWorld;

// One layer of a map data file as the loader reads it: its size, whether it is the
// physics layer (its bodies live in the battle world), its masks in file order, the
// geometry of its static ground and the bots' walk paths (a link's source counts in
// this list; the loader leaves only paths of two or more vertices and links whose source
// is another path of the list).
//
// Ownership: the layer owns its masks and deletes them with itself. bodies lists, not
// owning them, what BuildGround and the masks have built in a world so far, in build
// order: the joint masks join only these. The bodies belong to their world and to the
// entities the masks made; deleting the layer leaves them alone. Main thread only.
class MaskLayer {
public:
    MaskLayer() = default;
    MaskLayer(const MaskLayer&) = delete;
    MaskLayer& operator=(const MaskLayer&) = delete;
    virtual ~MaskLayer();

    // The static body of the ground geometries in the world, recorded in bodies; null
    // without a world or while it steps. The caller destroys it.
    b2Body* BuildGround(PhysicWorld* world);

    float width = 0;
    float height = 0;
    bool isPhysicsLayer = false;
    std::vector<MaskEntity*> masks;    // owned, file order
    std::vector<Geometry> geometries;  // the ground
    std::vector<AIPath> aiPaths;
    std::vector<b2Body*> bodies;  // not owned
};
