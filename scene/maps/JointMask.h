#pragma once
#include <vector>

#include "scene/maps/MaskEntity.h"

class b2Body;

// The mask of a map joint (types 10 to 15): at the mask's position it joins the bodies
// of its own layer found under that point, and pins the topmost of them to the world's
// anchor body where the type asks for it. Only bodies in the layer's list (layerBodies)
// are joined, never fighters, items or the anchor itself; without a list nothing is.
//
// The bodies under the point, most recently built first: bodies[0] and everything joined
// to it take one fresh collision group, so joined bodies never collide with each other.
// Between bodies[0] and each other body, and between the anchor and bodies[0]:
//   10 pin:          free hinge             | free hinge
//   11 weld:         locked hinge           | -
//   12 hinge:        free hinge             | -
//   13 motor pin:    locked hinge           | motor hinge
//   14 motor hinge:  motor hinge            | -
//   15 slider:       locked hinge           | motor slider along the mask's angle
// Every hinge is anchored at the point, breaks when its anchors drift apart (the world's
// breakable list) and lets its bodies pass through each other. A motor hinge turns at
// jointValue x 0.1 x pi / 2 with torque up to 50000; the slider moves at jointValue x 0.1
// with force up to 20000 and is turned back by the world when pushed back. Sliders must
// be built after every other body of their layer. The joints belong to the world and go
// with their bodies. A joint over empty space builds nothing.
class JointMask : public MaskEntity {
public:
    JointMask(EntityTypeEnum type, GameSprite* sprite);

    SceneEntity* Clone() override;
    float GetArea() override { return 0; }
    void AddRangeToWidth(float) override {}
    void AddRangeToHeight(float) override {}
    // Builds the joints; never an entity.
    SceneEntity* GenerateSimpleEntity(PhysicWorld* world) override;

    // The layer's bodies with a fixture containing the point, most recently built first.
    std::vector<b2Body*> FindBodies(b2Vec2 point) const;

    float jointValue = 0;  // the file's JOINT
};
