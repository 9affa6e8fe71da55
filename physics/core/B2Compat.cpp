/*
 * Checks arguments before handing them to Box2D and carries two adjustments along with the calls.
 * Before a mass change, InertiaStaysPositive predicts the sums Box2D will make, and a dynamic body
 * that would fail them has its rotation fixed first. After a mass change, RefreshSprings walks the
 * body's joints and Retune derives stiffness and damping again from the frequency and ratio packed
 * into each joint's user data. The Make functions build a definition, pass it through CreateJoint
 * for the common checks and, for springs and pins, store that tuning.
 */
#include "physics/core/B2Compat.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "physics/core/StructUserData.h"

namespace {

// A spring's frequency and damping ratio, kept in the joint's own user data so that any
// holder of the joint can retune it. An untuned joint keeps 0.
struct SpringTuning {
    float hz;
    float ratio;
};
// Two 4-byte floats need 8 bytes, so a target with 32-bit pointers stops here at compile time.
static_assert(sizeof(uintptr_t) >= sizeof(SpringTuning), "joint user data holds the spring tuning");

// Copies the raw bytes of both floats into the integer. 0 Hz with ratio 0 packs to 0, the same
// bits as a joint that was never tuned.
void StoreTuning(b2Joint* joint, float hz, float ratio) {
    SpringTuning t{hz, ratio};
    uintptr_t bits = 0;
    std::memcpy(&bits, &t, sizeof t);
    joint->GetUserData().pointer = bits;
}

// On false, out keeps what the caller put there, which is why callers start from a zeroed
// SpringTuning.
bool LoadTuning(b2Joint* joint, SpringTuning& out) {
    uintptr_t bits = joint->GetUserData().pointer;
    if (bits == 0) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

// NaN and infinity fail, while FLT_MAX passes; the unlimited maxLength of a spring relies on that.
bool NonNegative(float v) { return B2Compat::IsFinite(v) && v >= 0; }

// 2.3.2's mouse joint: k = m w^2, d = 2 m zeta w with m the mass of body B.
void MouseStiffness(float& stiffness, float& damping, float hz, float ratio, const b2Body* body) {
    float mass = body->GetMass();
    // Body B of 2 kg at 5 Hz and ratio 0.7 gives omega 31.4, stiffness about 1974 and damping
    // about 88. At 0 Hz both come out 0.
    float omega = 2.0f * b2_pi * hz;
    stiffness = mass * omega * omega;
    damping = 2.0f * mass * ratio * omega;
}

// Applies to every joint type, so mouse and gear definitions must name two different bodies as
// well.
bool BodiesOk(b2World* world, const b2JointDef& def) {
    return def.bodyA && def.bodyB && def.bodyA != def.bodyB && def.bodyA->GetWorld() == world &&
           def.bodyB->GetWorld() == world;
}

// The casts trust def.type, which each Box2D definition sets in its constructor; changing it by
// hand would read the wrong structure. Limits are checked even when the definition leaves them
// disabled.
bool JointDefOk(const b2JointDef& def) {
    using F = B2Compat;
    switch (def.type) {
        case e_revoluteJoint: {
            auto& d = static_cast<const b2RevoluteJointDef&>(def);
            return F::IsFinite(d.localAnchorA) && F::IsFinite(d.localAnchorB) && F::IsFinite(d.referenceAngle) &&
                   F::IsFinite(d.lowerAngle) && F::IsFinite(d.upperAngle) && d.lowerAngle <= d.upperAngle &&
                   F::IsFinite(d.motorSpeed) && NonNegative(d.maxMotorTorque);
        }
        case e_prismaticJoint: {
            auto& d = static_cast<const b2PrismaticJointDef&>(def);
            return F::IsFinite(d.localAnchorA) && F::IsFinite(d.localAnchorB) && F::IsFinite(d.localAxisA) &&
                   d.localAxisA.LengthSquared() > 0 && F::IsFinite(d.referenceAngle) &&
                   F::IsFinite(d.lowerTranslation) && F::IsFinite(d.upperTranslation) &&
                   d.lowerTranslation <= d.upperTranslation && F::IsFinite(d.motorSpeed) &&
                   NonNegative(d.maxMotorForce);
        }
        case e_distanceJoint: {
            auto& d = static_cast<const b2DistanceJointDef&>(def);
            // The order of minLength and maxLength is not tested, because Box2D raises the maximum
            // to the minimum itself.
            return F::IsFinite(d.localAnchorA) && F::IsFinite(d.localAnchorB) && NonNegative(d.length) &&
                   NonNegative(d.minLength) && NonNegative(d.maxLength) && NonNegative(d.stiffness) &&
                   NonNegative(d.damping);
        }
        case e_mouseJoint: {
            auto& d = static_cast<const b2MouseJointDef&>(def);
            return F::IsFinite(d.target) && NonNegative(d.maxForce) && NonNegative(d.stiffness) &&
                   NonNegative(d.damping);
        }
        case e_frictionJoint: {
            auto& d = static_cast<const b2FrictionJointDef&>(def);
            return F::IsFinite(d.localAnchorA) && F::IsFinite(d.localAnchorB) && NonNegative(d.maxForce) &&
                   NonNegative(d.maxTorque);
        }
        case e_weldJoint: {
            auto& d = static_cast<const b2WeldJointDef&>(def);
            return F::IsFinite(d.localAnchorA) && F::IsFinite(d.localAnchorB) && F::IsFinite(d.referenceAngle) &&
                   NonNegative(d.stiffness) && NonNegative(d.damping);
        }
        case e_wheelJoint: {
            auto& d = static_cast<const b2WheelJointDef&>(def);
            return F::IsFinite(d.localAnchorA) && F::IsFinite(d.localAnchorB) && F::IsFinite(d.localAxisA) &&
                   d.localAxisA.LengthSquared() > 0 && F::IsFinite(d.lowerTranslation) &&
                   F::IsFinite(d.upperTranslation) && d.lowerTranslation <= d.upperTranslation &&
                   F::IsFinite(d.motorSpeed) && NonNegative(d.maxMotorTorque) && NonNegative(d.stiffness) &&
                   NonNegative(d.damping);
        }
        case e_motorJoint: {
            auto& d = static_cast<const b2MotorJointDef&>(def);
            // The correction factor is a share of the position error, from 0 to 1 inclusive.
            return F::IsFinite(d.linearOffset) && F::IsFinite(d.angularOffset) && NonNegative(d.maxForce) &&
                   NonNegative(d.maxTorque) && NonNegative(d.correctionFactor) && d.correctionFactor <= 1;
        }
        case e_pulleyJoint: {
            auto& d = static_cast<const b2PulleyJointDef&>(def);
            return F::IsFinite(d.groundAnchorA) && F::IsFinite(d.groundAnchorB) && F::IsFinite(d.localAnchorA) &&
                   F::IsFinite(d.localAnchorB) && NonNegative(d.lengthA) && NonNegative(d.lengthB) &&
                   F::IsFinite(d.ratio) && d.ratio > b2_epsilon;
        }
        case e_gearJoint: {
            auto& d = static_cast<const b2GearJointDef&>(def);
            // A gear can only couple revolute and prismatic joints, since it works on one angle or
            // one translation from each.
            auto hinge = [](const b2Joint* j) {
                return j && (j->GetType() == e_revoluteJoint || j->GetType() == e_prismaticJoint);
            };
            return hinge(d.joint1) && hinge(d.joint2) && F::IsFinite(d.ratio) && d.ratio != 0;
        }
        default:
            return false;  // the rope joint (2.3.2 only) and unknown types
    }
}

}  // namespace

// The bound is inclusive: a coordinate of exactly 1e6 passes.
bool B2Compat::IsWithinReach(const b2Vec2& p) {
    return IsFinite(p) && b2Abs(p.x) <= MAX_BODY_COORDINATE && b2Abs(p.y) <= MAX_BODY_COORDINATE;
}

bool B2Compat::IsLocked(const b2World* world) { return world == nullptr || world->IsLocked(); }

b2Body* B2Compat::CreateBody(b2World* world, const b2BodyDef& def) {
    if (IsLocked(world)) return nullptr;
    // The gravity scale may be negative, which makes a body rise, so it only has to be finite.
    // Damping must also not be below zero.
    if (!IsWithinReach(def.position) || !IsFinite(def.angle) || !IsFinite(def.linearVelocity) ||
        !IsFinite(def.angularVelocity) || !NonNegative(def.linearDamping) || !NonNegative(def.angularDamping) ||
        !IsFinite(def.gravityScale))
        return nullptr;
    return world->CreateBody(&def);
}

// Joints to other bodies are destroyed along with this one, so pointers to them must be dropped
// too.
bool B2Compat::DestroyBody(b2Body* body) {
    if (!body || IsLocked(body->GetWorld())) return false;
    body->GetWorld()->DestroyBody(body);
    return true;
}

bool B2Compat::InertiaStaysPositive(b2Body* body, const b2Shape* extraShape, float extraDensity,
                                    const b2Fixture* without) {
    // The mass sums of b2Body::ResetMassData; it asserts that the inertia about the centre
    // stays positive, which float cancellation breaks for small shapes far from the origin.
    float mass = 0, inertia = 0;
    b2Vec2 centre(0, 0);
    // Each md.I is taken about the body's origin, so inertias simply add up. centre holds the
    // mass-weighted sum until it is divided by the total mass below.
    auto add = [&](const b2MassData& md) {
        mass += md.mass;
        centre += md.mass * md.center;
        inertia += md.I;
    };
    b2MassData md;
    if (extraShape && extraDensity > 0) {
        extraShape->ComputeMass(&md, extraDensity);
        add(md);
    }
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // Leaves out the fixture about to be destroyed, and those without density, which add no
        // mass.
        if (f == without || f->GetDensity() == 0) continue;
        f->GetMassData(&md);
        add(md);
    }
    if (!(inertia > 0)) return true;  // Box2D then gives the body no rotational inertia
    if (mass > 0) centre *= 1.0f / mass;
    // The parallel axis theorem moves the inertia from the origin to the centre of mass. Take a
    // box 0.2 by 0.2 of mass 1 lying 1000 units out: the inertia about the origin is near 1e6,
    // where floats are 0.0625 apart, so the box's own 0.0067 is lost. The test asks for more than
    // 1e-5 of the total, here 10, and answers false.
    float aboutCentre = inertia - mass * b2Dot(centre, centre);
    return IsFinite(aboutCentre) && aboutCentre > 1e-5f * inertia;
}

b2Fixture* B2Compat::CreateFixture(b2Body* body, const b2FixtureDef& def) {
    if (!body || IsLocked(body->GetWorld()) || !IsShapeValid(def.shape)) return nullptr;
    if (!NonNegative(def.density) || !IsFinite(def.friction) || !IsFinite(def.restitution) ||
        !IsFinite(def.restitutionThreshold))
        return nullptr;
    // Must come before the fixture is made, because Box2D recomputes the mass inside CreateFixture
    // when the density is above 0. Static and kinematic bodies carry no mass and are checked in
    // SetType if they become dynamic.
    if (body->GetType() == b2_dynamicBody && !body->IsFixedRotation() && def.density > 0 &&
        !InertiaStaysPositive(body, def.shape, def.density, nullptr))
        body->SetFixedRotation(true);
    b2Fixture* fixture = body->CreateFixture(&def);
    // The new mass changes the stiffness that the stored frequencies call for.
    RefreshSprings(body);
    return fixture;
}

// Friction, restitution, filter and sensor flag stay at Box2D's defaults.
b2Fixture* B2Compat::CreateFixture(b2Body* body, const b2Shape* shape, float density) {
    b2FixtureDef def;
    def.shape = shape;
    def.density = density;
    return CreateFixture(body, def);
}

b2FixtureDef B2Compat::FixtureDefOf(const b2Fixture* fixture) {
    b2FixtureDef def;
    if (!fixture) return def;
    // This is the fixture's own shape, not a copy, so the definition is usable only while the
    // fixture lives. To replace a fixture, create the new one, which clones the shape, before
    // destroying the old.
    def.shape = fixture->GetShape();
    def.friction = fixture->GetFriction();
    def.restitution = fixture->GetRestitution();
    def.restitutionThreshold = fixture->GetRestitutionThreshold();
    def.filter = fixture->GetFilterData();
    def.isSensor = fixture->IsSensor();
    def.density = fixture->GetDensity();
    return def;
}

bool B2Compat::DestroyFixture(b2Fixture* fixture) {
    if (!fixture) return false;
    // Fetched now, since the fixture is gone by the time the springs are refreshed.
    b2Body* body = fixture->GetBody();
    if (IsLocked(body->GetWorld())) return false;
    // Taking a fixture away can also leave a remainder that fails, for example when only a tiny,
    // distant shape is left. The rotation stays fixed afterwards until SetFixedRotation releases
    // it.
    if (body->GetType() == b2_dynamicBody && !body->IsFixedRotation() &&
        !InertiaStaysPositive(body, nullptr, 0, fixture))
        body->SetFixedRotation(true);
    body->DestroyFixture(fixture);
    RefreshSprings(body);
    return true;
}

// A distance or mouse joint definition must leave its user data empty, because Retune reads that
// slot as a packed tuning. Joints made here directly stay untuned, and their stiffness is left
// alone when masses change.
b2Joint* B2Compat::CreateJoint(b2World* world, const b2JointDef& def) {
    if (IsLocked(world) || !BodiesOk(world, def) || !JointDefOk(def)) return nullptr;
    return world->CreateJoint(&def);
}

bool B2Compat::DestroyJoint(b2World* world, b2Joint* joint) {
    // A joint belongs to the world of its bodies, so body A is enough to recognise a joint of
    // another world.
    if (!joint || IsLocked(world) || joint->GetBodyA()->GetWorld() != world) return false;
    world->DestroyJoint(joint);
    return true;
}

bool B2Compat::SetTransform(b2Body* body, const b2Vec2& position, float angle) {
    if (!body || IsLocked(body->GetWorld()) || !IsWithinReach(position) || !IsFinite(angle)) return false;
    body->SetTransform(position, angle);
    return true;
}

// There is no lock check: Box2D accepts a new velocity during a step, so contact callbacks may
// call this. True means the value was passed on; Box2D ignores it for a static body.
bool B2Compat::SetLinearVelocity(b2Body* body, const b2Vec2& velocity) {
    if (!body || !IsFinite(velocity)) return false;
    body->SetLinearVelocity(velocity);
    return true;
}

bool B2Compat::SetAngularVelocity(b2Body* body, float omega) {
    if (!body || !IsFinite(omega)) return false;
    body->SetAngularVelocity(omega);
    return true;
}

bool B2Compat::SetEnabled(b2Body* body, bool enabled) {
    // Enabling and disabling add or remove broad-phase proxies and contacts, which must not happen
    // during a step.
    if (!body || IsLocked(body->GetWorld())) return false;
    body->SetEnabled(enabled);
    return true;
}

bool B2Compat::SetType(b2Body* body, b2BodyType type) {
    if (!body || IsLocked(body->GetWorld())) return false;
    // Fixtures of a static or kinematic body start to count as mass once it turns dynamic, so
    // their sums are tested before Box2D makes them.
    if (type == b2_dynamicBody && !body->IsFixedRotation() && !InertiaStaysPositive(body, nullptr, 0, nullptr))
        body->SetFixedRotation(true);
    body->SetType(type);
    RefreshSprings(body);
    return true;
}

bool B2Compat::SetFixedRotation(b2Body* body, bool fixed) {
    if (!body) return false;
    // A body that is not dynamic may be released freely, as SetType tests it again when it turns
    // dynamic.
    if (!fixed && body->GetType() == b2_dynamicBody && !InertiaStaysPositive(body, nullptr, 0, nullptr)) return false;
    body->SetFixedRotation(fixed);
    return true;
}

bool B2Compat::SetDensity(b2Fixture* fixture, float density) {
    if (!fixture || !NonNegative(density)) return false;
    // The body's mass stays as it was until ResetMassData, so several densities can be changed
    // before one recomputation.
    fixture->SetDensity(density);
    return true;
}

bool B2Compat::ResetMassData(b2Body* body) {
    if (!body) return false;
    if (body->GetType() == b2_dynamicBody && !body->IsFixedRotation() &&
        !InertiaStaysPositive(body, nullptr, 0, nullptr))
        body->SetFixedRotation(true);  // resets the mass data itself
    else
        body->ResetMassData();
    RefreshSprings(body);
    return true;
}

// Only the address is stored and ownership does not pass, so the record must outlive its use
// through the body. Null clears it.
void B2Compat::SetUserData(b2Body* body, StructUserData* data) {
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(data);
}

void B2Compat::SetUserData(b2BodyDef& def, StructUserData* data) {
    def.userData.pointer = reinterpret_cast<uintptr_t>(data);
}

StructUserData* B2Compat::GetStructUserData(b2Body* body) {
    if (!body) return nullptr;
    // 2.4 keeps the record as an integer, stored from the pointer by SetUserData.
    return reinterpret_cast<StructUserData*>(body->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

// Turns the stored frequency and ratio into the stiffness and damping for the present masses.
// Untuned joints and other joint types are left as they are.
void B2Compat::Retune(b2Joint* joint) {
    SpringTuning t{};
    if (!LoadTuning(joint, t)) return;
    float stiffness = 0, damping = 0;
    if (joint->GetType() == e_distanceJoint) {
        auto* spring = static_cast<b2DistanceJoint*>(joint);
        // Works with the reduced mass of the pair: two bodies of 2 kg count as 1 kg, so 2 Hz and
        // ratio 0.5 give stiffness about 158 and damping about 12.6. At 0 Hz both stay 0 and the
        // equal length limits alone hold the rod.
        if (t.hz > 0) b2LinearStiffness(stiffness, damping, t.hz, t.ratio, joint->GetBodyA(), joint->GetBodyB());
        spring->SetStiffness(stiffness);
        spring->SetDamping(damping);
    } else if (joint->GetType() == e_mouseJoint) {
        auto* pin = static_cast<b2MouseJoint*>(joint);
        MouseStiffness(stiffness, damping, t.hz, t.ratio, joint->GetBodyB());
        pin->SetStiffness(stiffness);
        pin->SetDamping(damping);
    }
}

void B2Compat::RefreshSprings(b2Body* body) {
    if (!body) return;
    // Covers joints where this body is either end, since a change at one end alters the stiffness
    // for both.
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next) Retune(e->joint);
}

b2DistanceJoint* B2Compat::MakeSpringLink(b2World* world, b2Body* a, b2Body* b, const b2Vec2& localA,
                                          const b2Vec2& localB, float length, float hz, float dampingRatio,
                                          bool collideConnected) {
    // The bodies are tested here because b2LinearStiffness reads their masses before CreateJoint
    // gets to check them. The world, its lock and the anchors are left to CreateJoint.
    if (!a || !b || !NonNegative(hz) || !NonNegative(dampingRatio) || !NonNegative(length)) return nullptr;
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = localA;
    def.localAnchorB = localB;
    def.length = length;
    def.collideConnected = collideConnected;
    if (hz > 0) {
        def.minLength = 0;  // a spring, not a rod: no limits
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, hz, dampingRatio, a, b);
    } else {
        def.minLength = def.maxLength = length;  // 2.3.2's frequency 0 is a rigid rod
    }
    auto* joint = static_cast<b2DistanceJoint*>(CreateJoint(world, def));
    // Stored for a rod as well, so that its damping ratio is there if SetSpringHz later turns it
    // into a spring.
    if (joint) StoreTuning(joint, hz, dampingRatio);
    return joint;
}

// Crossing between 0 and a positive frequency also switches the limits between rod and spring; a
// change from 2 to 3 Hz only retunes. An untuned joint such as a rope link counts as 0 Hz, so a
// positive frequency removes its maximum length.
void B2Compat::SetSpringHz(b2DistanceJoint* joint, float hz) {
    if (!joint || !NonNegative(hz)) return;
    SpringTuning t{};
    LoadTuning(joint, t);
    if (hz > 0 && !(t.hz > 0)) {
        joint->SetMaxLength(FLT_MAX);
        joint->SetMinLength(0);
    } else if (!(hz > 0) && t.hz > 0) {
        // This is the rest length, not the present distance, so a stretched spring is pulled back
        // to it when it becomes a rod.
        float length = joint->GetLength();
        joint->SetMaxLength(length);
        joint->SetMinLength(length);
    }
    StoreTuning(joint, hz, t.ratio);
    Retune(joint);
}

// On a rod the ratio is only remembered; it takes effect once the frequency is above 0.
void B2Compat::SetSpringDampingRatio(b2DistanceJoint* joint, float dampingRatio) {
    if (!joint || !NonNegative(dampingRatio)) return;
    SpringTuning t{};
    LoadTuning(joint, t);
    StoreTuning(joint, t.hz, dampingRatio);
    Retune(joint);
}

// A rod, an untuned joint and null all answer 0.
float B2Compat::GetSpringHz(b2Joint* joint) {
    SpringTuning t{};
    return joint && LoadTuning(joint, t) ? t.hz : 0;
}

float B2Compat::GetSpringDampingRatio(b2Joint* joint) {
    SpringTuning t{};
    return joint && LoadTuning(joint, t) ? t.ratio : 0;
}

// Without stiffness only the length limits act. No tuning is stored, so RefreshSprings passes over
// the joint. Missing bodies are refused by CreateJoint, as nothing here reads them first.
b2DistanceJoint* B2Compat::MakeRopeLink(b2World* world, b2Body* a, b2Body* b, const b2Vec2& localA,
                                        const b2Vec2& localB, float maxLength, bool collideConnected) {
    if (!NonNegative(maxLength)) return nullptr;
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = localA;
    def.localAnchorB = localB;
    def.length = maxLength;
    def.minLength = 0;  // Box2D raises it to its linear slop, 0.005
    def.maxLength = maxLength;
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = collideConnected;
    return static_cast<b2DistanceJoint*>(CreateJoint(world, def));
}

b2MouseJoint* B2Compat::MakeMousePin(b2World* world, b2Body* anchor, b2Body* body, const b2Vec2& target, float maxForce,
                                     float hz, float dampingRatio) {
    // The pinned body is needed at once for its mass; the anchor is checked later in CreateJoint.
    if (!body || !NonNegative(hz) || !NonNegative(dampingRatio)) return nullptr;
    b2MouseJointDef def;
    def.bodyA = anchor;
    def.bodyB = body;
    // A world point that does two jobs: Box2D also takes the spot of the body lying there now as
    // the gripped point. SetMouseTarget later moves the target, not the grip.
    def.target = target;
    def.maxForce = maxForce;
    MouseStiffness(def.stiffness, def.damping, hz, dampingRatio, body);
    auto* joint = static_cast<b2MouseJoint*>(CreateJoint(world, def));
    if (joint) StoreTuning(joint, hz, dampingRatio);
    return joint;
}

void B2Compat::SetMouseHz(b2MouseJoint* joint, float hz) {
    if (!joint || !NonNegative(hz)) return;
    SpringTuning t{};
    // A pin without a stored tuning gets ratio 0.7 rather than 0, which would leave it undamped.
    if (!LoadTuning(joint, t)) t.ratio = MOUSE_DEFAULT_RATIO;
    StoreTuning(joint, hz, t.ratio);
    Retune(joint);
}

bool B2Compat::SetMouseTarget(b2MouseJoint* joint, const b2Vec2& target) {
    if (!joint || !IsFinite(target)) return false;
    joint->SetTarget(target);
    return true;
}

bool B2Compat::SetMouseMaxForce(b2MouseJoint* joint, float force) {
    if (!joint || !NonNegative(force)) return false;
    joint->SetMaxForce(force);
    return true;
}

// Angles are in radians, and equal bounds are allowed. Whether the limit is enabled is a separate
// setting of the joint and is not changed here.
bool B2Compat::SetLimits(b2RevoluteJoint* joint, float lower, float upper) {
    if (!joint || !IsFinite(lower) || !IsFinite(upper) || lower > upper) return false;
    joint->SetLimits(lower, upper);
    return true;
}

bool B2Compat::SetLimits(b2PrismaticJoint* joint, float lower, float upper) {
    if (!joint || !IsFinite(lower) || !IsFinite(upper) || lower > upper) return false;
    joint->SetLimits(lower, upper);
    return true;
}

bool B2Compat::SetFrictionLimits(b2FrictionJoint* joint, float maxForce, float maxTorque) {
    // Both values are tested before either is set, so a bad torque cannot leave a new force
    // behind.
    if (!joint || !NonNegative(maxForce) || !NonNegative(maxTorque)) return false;
    joint->SetMaxForce(maxForce);
    joint->SetMaxTorque(maxTorque);
    return true;
}

bool B2Compat::GetFixtureAABB(b2Fixture* fixture, int childIndex, b2AABB& out) {
    // Proxies exist only while the body is enabled; Box2D reads stale memory otherwise.
    if (!fixture || !fixture->GetBody()->IsEnabled() || childIndex < 0 ||
        childIndex >= fixture->GetShape()->GetChildCount())
        return false;
    out = fixture->GetAABB(childIndex);
    return true;
}

bool B2Compat::RayCast(const b2World* world, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2) {
    // The squared length is what must be above 0, so ends about 1e-23 apart are refused too, as
    // their square underflows to 0. True means the ray was cast, not that it hit something; hits
    // reach the callback.
    if (!world || !callback || !IsFinite(p1) || !IsFinite(p2) || !((p2 - p1).LengthSquared() > 0)) return false;
    world->RayCast(callback, p1, p2);
    return true;
}
