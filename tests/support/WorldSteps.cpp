/*
 * Stateless helpers over the physics world and Box2D: loops that step, builders that fill one
 * layer or path, and queries that walk a body's lists.
 */
#include "tests/support/WorldSteps.h"

#include <cmath>
#include <utility>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/ragdoll/RDBone.h"

void StepFrames(PhysicWorld& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Update();
}

void StepWorld(b2World& world, int steps, float dt) {
    for (int i = 0; i < steps; ++i) world.Step(dt, 8, 3);
}

b2Body* EdgeLayer(PhysicWorld& world, int type, std::vector<b2Vec2> points) {
    Geometry g;
    g.type = type;
    g.vertices = std::move(points);
    return CorePhysicUtility::CreateLayerBone(world.world, {g});
}

bool Touching(b2Body* a, b2Body* b) {
    // Box2D lists a contact once the fixtures' bounding boxes overlap, so being listed is not
    // enough. A pair of bodies can share several contacts, hence the search goes on past one that
    // does not touch.
    for (b2ContactEdge* e = a->GetContactList(); e; e = e->next)
        if (e->other == b && e->contact->IsTouching()) return true;
    return false;
}

int FixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

float TorsoLean(RDBone* bone) {
    b2Vec2 t = bone->GetBodyPartPosition(BODY_CHEST) - bone->GetBodyPartPosition(BODY_HIP);
    // With x first, atan2 measures from the vertical: (0, 2) gives 0, while (1, 1) and (-1, 1)
    // both give about 0.785.
    return std::fabs(std::atan2(t.x, t.y));
}

AIPath FlatPath(float y, float x0, float x1) {
    AIPath p;
    p.vertices = {b2Vec2(x0, y), b2Vec2(x1, y)};
    return p;
}
