/*
 * Builds a row of linked bodies from the shaped pen stroke and hands them to a new chain entity.
 * The stroke must already be shaped by the base class, since its shaped points are what the links
 * follow. Cloning copies the pen state through the base and then the two members declared here.
 */
#include "scene/maps/MagicPenChainMask.h"

#include <box2d/box2d.h>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "scene/entities/MagicPenChainEntity.h"

MagicPenChainMask::MagicPenChainMask(EntityTypeEnum t, GameSprite* s) : MagicPenMask(t, s) {}

SceneEntity* MagicPenChainMask::Clone() {
    auto* clone = new MagicPenChainMask(type, CopySprite());
    CopyPenInto(clone);
    clone->linkLength = linkLength;
    clone->useFilter = useFilter;
    return clone;
}

void MagicPenChainMask::UpdateExtraInfo() { useFilter = !useFilter; }

SceneEntity* MagicPenChainMask::GenerateSimpleEntity(PhysicWorld* world) {
    if (!world || !world->world) return nullptr;
    std::vector<b2Body*> links;
    CorePhysicUtility::CreateBodyForMagicPenChain(world->world, position, shapedPoints, links, world->breakableJoints,
                                                  dotSize / 2, linkLength, extraLength, world->GetNextGroupFilter());
    if (links.empty()) return nullptr;
    for (b2Body* link : links) {
        if (useFilter && link->GetFixtureList()) {
            // Starting from the link's own filter keeps its mask bits and collision group, so only
            // the category changes.
            b2Filter filter = link->GetFixtureList()->GetFilterData();
            filter.categoryBits = COLLIDE_BODY;
            CorePhysicUtility::SetColisionFilter(link, filter);
        }
        Record(link);
    }
    return new MagicPenChainEntity(type, CopySprite(), dotSize, linkLength, links, world->world, extraLength,
                                   dotSpacing);
}
