#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"

class b2Body;
class Ragdoll;

// The owner of the ragdoll world (the main screen) as the world sees it. Both do nothing
// by default. Not deleted through this interface.
class RDWorldDelegate {
public:
    // Every hit on a fighter, before the world plugins hear of it; body and source may be null.
    virtual void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                   void* source) {}
    // A dead fighter leaves the world, before the plugins, items and other fighters hear.
    virtual void GoodbyeRagdoll(Ragdoll* ragdoll) {}

protected:
    ~RDWorldDelegate() = default;
};
