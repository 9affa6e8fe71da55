#pragma once
#include <vector>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameContext.h"

// Sets GAME_CONTEXT's frame factor for the life of the scope.
class FrameFactorScope {
public:
    explicit FrameFactorScope(float factor) : old_(GAME_CONTEXT) {
        context_.frameFactor = factor;
        GAME_CONTEXT = &context_;
    }
    ~FrameFactorScope() { GAME_CONTEXT = old_; }

private:
    GameContext context_;
    GameContext* old_;
};

inline void StepFrames(PhysicWorld& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Update();
}

inline void StepWorld(b2World& world, int steps, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < steps; ++i) world.Step(dt, 8, 3);
}

// A map layer of one edge chain along the points.
inline b2Body* EdgeLayer(PhysicWorld& world, int type, std::vector<b2Vec2> points) {
    Geometry g;
    g.type = type;
    g.vertices = std::move(points);
    return CorePhysicUtility::CreateLayerBone(world.world, {g});
}

// True while the two bodies have a touching contact.
inline bool Touching(b2Body* a, b2Body* b) {
    for (b2ContactEdge* e = a->GetContactList(); e; e = e->next)
        if (e->other == b && e->contact->IsTouching()) return true;
    return false;
}

inline int FixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}
