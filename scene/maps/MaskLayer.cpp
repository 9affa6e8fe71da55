/*
 * Deletes the masks a layer owns and builds its static ground, listing the body first created so
 * that masks built later can find it.
 */
#include "scene/maps/MaskLayer.h"

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "scene/maps/MaskEntity.h"

MaskLayer::~MaskLayer() {
    for (size_t i = masks.size(); i-- > 0;) delete masks[i];
}

b2Body* MaskLayer::BuildGround(PhysicWorld* world) {
    if (!world || !world->world) return nullptr;
    b2Body* ground = CorePhysicUtility::CreateLayerBone(world->world, geometries);
    if (ground) bodies.push_back(ground);
    return ground;
}
