/*
 * Ties two bodies together with a rope, an optional sliding joint and a spring, all sized from
 * their starting distance. Only the spring is kept, so its frequency can be changed later.
 */
#include "physics/ragdoll/RDSoftBody.h"

#include <cfloat>
#include <cmath>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"

bool RDSoftBody::CreateRDSoftBody(b2World* world, b2Body* a, b2Body* b, bool slide, int, float hz, float damping) {
    bodyA = a;
    bodyB = b;
    // Cleared first, so a refused call leaves no old spring behind.
    spring = nullptr;
    if (!a || !b || B2Compat::IsLocked(world)) return false;
    b2Vec2 d = b->GetPosition() - a->GetPosition();
    float length = d.Length();
    // Two bodies on one spot have no direction: the link then points along +x.
    b2Vec2 u = length > b2_epsilon ? (1.0f / length) * d : b2Vec2(1, 0);
    float angle = std::atan2(u.y, u.x);

    // Bodies 2 apart get a rope of 3 and a spring of 2.
    B2Compat::MakeRopeLink(world, a, b, b2Vec2(0, 0), b2Vec2(0, 0), 1.5f * length);
    if (slide) {
        // Both bodies turn along the link, so a's local x axis points at b and the reference angle
        // of 0 holds.
        B2Compat::SetTransform(a, a->GetPosition(), angle);
        B2Compat::SetTransform(b, b->GetPosition(), angle);
        b2PrismaticJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA.SetZero();
        def.localAnchorB.SetZero();
        def.localAxisA.Set(1, 0);
        def.referenceAngle = 0;
        def.enableLimit = true;
        def.lowerTranslation = 0.1f;
        def.upperTranslation = FLT_MAX;
        B2Compat::CreateJoint(world, def);
    }
    spring = B2Compat::MakeSpringLink(world, a, b, b2Vec2(0, 0), b2Vec2(0, 0), length, hz, damping);
    return spring != nullptr;
}

void RDSoftBody::SetFrequencyHz(float hz) { B2Compat::SetSpringHz(spring, hz); }
