/*
 * Builds one body from a pen stroke's points and wraps it in an entity. The body is checked for
 * fixtures, given its filter if asked, recorded, and then handed to the entity.
 */
#include "scene/maps/MagicPenBodyMask.h"

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "scene/entities/MagicPenBodyEntity.h"

MagicPenBodyMask::MagicPenBodyMask(EntityTypeEnum t, GameSprite* s) : MagicPenMask(t, s) {}

SceneEntity* MagicPenBodyMask::Clone() {
    auto* clone = new MagicPenBodyMask(type, CopySprite());
    CopyPenInto(clone);
    clone->group = group;
    clone->useFilter = useFilter;
    return clone;
}

void MagicPenBodyMask::UpdateExtraInfo() { useFilter = !useFilter; }

SceneEntity* MagicPenBodyMask::GenerateSimpleEntity(PhysicWorld* world) {
    if (!world || !world->world) return nullptr;
    b2Body* body =
        CorePhysicUtility::CreateBodyForMagicPenBody(world->world, position, shapedPoints, dotSize, extraLength, group);
    if (!body) return nullptr;
    if (!body->GetFixtureList()) {  // no segment made a box: nothing to hold the stroke
        // Destroyed before Record is reached, so the layer's list never holds a pointer to this
        // dead body.
        B2Compat::DestroyBody(body);
        return nullptr;
    }
    if (useFilter) {
        b2Filter filter = body->GetFixtureList()->GetFilterData();  // the factory gives all fixtures one filter
        // Changes the category alone; the mask bits and group set by the factory survive, unlike
        // in BasePhysicMask, which replaces all three.
        filter.categoryBits = COLLIDE_BODY;
        CorePhysicUtility::SetColisionFilter(body, filter);
    }
    Record(body);
    return new MagicPenBodyEntity(type, CopySprite(), dotSize, shapedPoints, body, world->world, dotSpacing);
}
