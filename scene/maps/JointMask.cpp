/*
 * Creates Box2D joints between the layer's bodies that overlap one point. GenerateSimpleEntity
 * maps the type to a hinge kind, collects the bodies, gives them a common group, links them in a
 * star around the first and, for some types, ties that first body to the anchor. It finds just the
 * bodies recorded so far, so bodies have to be built before the joints that need them.
 */
#include "scene/maps/JointMask.h"

#include <cmath>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameSprite.h"

namespace {

constexpr float HINGE_MOTOR_TORQUE = 50000;
constexpr float SLIDER_MOTOR_FORCE = 20000;

enum HingeKind { HINGE_FREE, HINGE_LOCKED, HINGE_MOTOR };

void Hinge(PhysicWorld* world, b2Body* a, b2Body* b, b2Vec2 at, HingeKind kind, float jointValue) {
    b2RevoluteJointDef def;
    def.Initialize(a, b, at);  // the reference angle is angle(b) - angle(a)
    def.collideConnected = false;
    if (kind == HINGE_LOCKED) {
        // Equal limits hold the relative angle captured by Initialize, so bodies keep the tilt
        // they were placed with: b placed 0.5 radians ahead of a stays 0.5 ahead.
        def.enableLimit = true;
        def.lowerAngle = 0;
        def.upperAngle = 0;
    } else if (kind == HINGE_MOTOR) {
        def.enableMotor = true;
        // Radians per second: a joint value of 10 gives pi / 2, a quarter turn each second.
        def.motorSpeed = jointValue * 0.1f * b2_pi * 0.5f;
        def.maxMotorTorque = HINGE_MOTOR_TORQUE;
    }
    if (b2Joint* joint = B2Compat::CreateJoint(world->world, def)) world->AddBreakableJoint(joint);
}

void Slider(PhysicWorld* world, b2Body* body, b2Vec2 at, float angle, float jointValue) {
    b2PrismaticJointDef def;
    // The anchor is body A, so a positive speed drives the body along the axis; angle 0 gives (1,
    // 0).
    def.Initialize(world->anchorBody, body, at, b2Vec2(std::cos(angle), std::sin(angle)));
    def.collideConnected = false;
    def.enableMotor = true;
    def.motorSpeed = jointValue * 0.1f;
    def.maxMotorForce = SLIDER_MOTOR_FORCE;
    if (b2Joint* joint = B2Compat::CreateJoint(world->world, def))
        world->AddPrismaticJoint(static_cast<b2PrismaticJoint*>(joint));
}

}  // namespace

JointMask::JointMask(EntityTypeEnum t, GameSprite* s) : MaskEntity(t, s) {}

SceneEntity* JointMask::Clone() {
    auto* clone = new JointMask(type, CopySprite());
    CopyBaseInto(clone);
    clone->jointValue = jointValue;
    return clone;
}

std::vector<b2Body*> JointMask::FindBodies(b2Vec2 point) const {
    std::vector<b2Body*> found;
    if (!layerBodies || !B2Compat::IsFinite(point)) return found;
    // The list is in build order; the world lists its bodies newest first.
    for (size_t i = layerBodies->size(); i-- > 0;) {
        b2Body* body = (*layerBodies)[i];
        if (!body) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->TestPoint(point)) {
                found.push_back(body);
                // One matching fixture is enough; going on could list the same body twice and
                // hinge it to itself.
                break;
            }
        }
    }
    return found;
}

SceneEntity* JointMask::GenerateSimpleEntity(PhysicWorld* world) {
    if (!world || !world->world || B2Compat::IsLocked(world->world)) return nullptr;
    HingeKind between = HINGE_FREE;
    switch (type) {
        case ENTITY_JOINT_WELD:
        case ENTITY_JOINT_MOTOR_PIN:
        case ENTITY_JOINT_SLIDER:
            between = HINGE_LOCKED;
            break;
        case ENTITY_JOINT_MOTOR_HINGE:
            between = HINGE_MOTOR;
            break;
        case ENTITY_JOINT_PIN:
        case ENTITY_JOINT_HINGE:
            break;
        default:
            return nullptr;
    }
    const b2Vec2 q = GetPosition();
    const std::vector<b2Body*> bodies = FindBodies(q);
    if (bodies.empty()) return nullptr;

    const int group = world->GetNextGroupFilter();
    for (b2Body* body : bodies) CorePhysicUtility::SetGroupForAllBodyRelate(group, body, world->anchorBody);

    b2Body* first = bodies[0];
    // Three bodies give two hinges, first to second and first to third; a single body gives none.
    for (size_t i = 1; i < bodies.size(); ++i) Hinge(world, first, bodies[i], q, between, jointValue);
    if (type == ENTITY_JOINT_PIN) Hinge(world, world->anchorBody, first, q, HINGE_FREE, jointValue);
    if (type == ENTITY_JOINT_MOTOR_PIN) Hinge(world, world->anchorBody, first, q, HINGE_MOTOR, jointValue);
    if (type == ENTITY_JOINT_SLIDER) Slider(world, first, q, GetAngle(), jointValue);
    // Null is the normal result here. EntityLayer then looks for new bodies and finds none, since
    // joints add no bodies.
    return nullptr;
}
