// Building, teardown, stats, copying, parts and stiffness of the fighter's body.
#include "physics/ragdoll/RDBone.h"

#include <algorithm>
#include <cmath>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameContext.h"

namespace {

// Storage order of the fifteen bodies (RDBone::bodies, RDBone::layout).
enum : int {
    // The list assigned to bodies in CreateBodies must follow this order, because LayOut fills
    // layout by these numbers and CopyLocation pairs two fighters' parts by index.
    CHEST,
    HIP,
    LEFT_HAND,
    RIGHT_HAND,
    LEFT_FOOT,
    RIGHT_FOOT,
    LEFT_ELBOW,
    RIGHT_ELBOW,
    LEFT_KNEE,
    RIGHT_KNEE,
    HEAD,
    LEFT_HAND_BOX,
    RIGHT_HAND_BOX,
    LEFT_SHOE,
    RIGHT_SHOE,
};

// RDBone::lengths
enum : int { NECK, TORSO, UPPER_ARM, LOWER_ARM, UPPER_LEG, LOWER_LEG, HAND_BOX, SHOE };

// Same order as the lengths enum, since one index picks both the ratio and the length made from
// it.
float RDBoneDef::*const kRatios[8] = {
    &RDBoneDef::neckRatio,     &RDBoneDef::torsoRatio,    &RDBoneDef::upperArmRatio, &RDBoneDef::lowerArmRatio,
    &RDBoneDef::upperLegRatio, &RDBoneDef::lowerLegRatio, &RDBoneDef::handBoxRatio,  &RDBoneDef::shoeRatio,
};
float RDBoneDef::*const kAngles[10] = {
    &RDBoneDef::neckAngle,          &RDBoneDef::torsoAngle,         &RDBoneDef::leftUpperArmAngle,
    &RDBoneDef::leftLowerArmAngle,  &RDBoneDef::rightUpperArmAngle, &RDBoneDef::rightLowerArmAngle,
    &RDBoneDef::leftUpperLegAngle,  &RDBoneDef::leftLowerLegAngle,  &RDBoneDef::rightUpperLegAngle,
    &RDBoneDef::rightLowerLegAngle,
};
constexpr float MAX_RATIO = 10.0f;

// Turns a length and an angle into an offset, counter-clockwise from +x: R(2, pi/2) is about (0,
// 2).
b2Vec2 R(float length, float angle) { return b2Vec2(length * std::cos(angle), length * std::sin(angle)); }

float Angle(b2Vec2 from, b2Vec2 to) {
    b2Vec2 d = to - from;
    return std::atan2(d.y, d.x);
}

b2Filter MakeFilter(uint16_t category, uint16_t mask, int group) {
    b2Filter f;
    f.categoryBits = category;
    f.maskBits = mask;
    f.groupIndex = static_cast<int16>(group);
    return f;
}

// NaN becomes the lower bound.
float Clamp(float v, float low, float high) {
    if (!(v >= low)) return low;
    return v > high ? high : v;
}

// Halves round away from zero, so 99.5 becomes 100; NaN and infinities become 0.
float Whole(float v) { return std::isfinite(v) ? std::roundf(v) : 0.0f; }

}  // namespace

// Repairs a pose field by field: a bad value takes the default of that one field and the others
// stay as given.
RDBoneDef RDBone::SafePose(const RDBoneDef& def) {
    const RDBoneDef fallback;
    RDBoneDef out = def;
    for (int i = 0; i < 8; ++i) {
        float v = def.*kRatios[i];
        // HAND_BOX and SHOE come last in the enum, so this test singles them out: their offsets
        // may be 0, while the limb and spine lengths need at least MIN_RATIO.
        float low = i < HAND_BOX ? MIN_RATIO : 0.0f;
        // Written as a negated range test so that NaN, which fails both comparisons, is replaced
        // too.
        if (!(v >= low && v <= MAX_RATIO)) out.*kRatios[i] = fallback.*kRatios[i];
    }
    for (float RDBoneDef::*angle : kAngles)
        if (!std::isfinite(def.*angle)) out.*angle = fallback.*angle;
    return out;
}

RDBone::RDBone() {
    // The bodies will point at this member and it points back at the fighter, so the object must
    // stay at one address while its bodies exist.
    userData.SetUserData(USER_DATA_RDBONE, this, 0);
    handBoxHalfSize = 0.45f;
    // Room for what one tick's strike touches and for the ground tests, before any fight.
    contactScratch.reserve(64);
    pathScratch.reserve(16);
    groundRay.points.reserve(2);
    groundRay.fixtures.reserve(2);
    MakeRoomForCrowd(8);
}

void RDBone::MakeRoomForCrowd(int fighters) {
    const size_t n = fighters > 0 ? static_cast<size_t>(fighters) : 0;
    // Fifteen bodies per fighter: 4 fighters need 60 and get the floor of 64, 10 get 150.
    // Reserving never shrinks a list, so a later call with a smaller number does no more than keep
    // the room.
    touchedBodies.reserve(std::max<size_t>(64, 15 * n));  // a strike touches each body once
    victims.reserve(n);
    otherBones.reserve(n);
    hitQueue.reserve(n);
    applyingHits.reserve(n);
}

RDBone::~RDBone() { DestroyAll(); }

bool RDBone::CreateRagdollBone(PhysicWorld* w, b2Vec2 hipPosition, float s, int g) {
    return CreateRagdollBone(w, hipPosition, s, g, RDBoneDef());
}

bool RDBone::CreateRagdollBone(PhysicWorld* w, b2Vec2 hipPosition, float s, int g, const RDBoneDef& def) {
    // One object is built at most once. The world pointer stays set after DestroyAll, so neither a
    // failed nor a destroyed fighter can be built again, and the tuning values below are never
    // scaled twice.
    if (built || world || !w || !w->world || B2Compat::IsLocked(w->world) || !B2Compat::IsFinite(hipPosition))
        return false;
    // 1. The world and the scale.
    world = w;
    box2dWorld = w->world;
    anchorBody = w->anchorBody;
    group = g;
    // The negated test also sends NaN to MIN_SCALE.
    if (!(s >= MIN_SCALE)) s = MIN_SCALE;
    if (s > MAX_SCALE) s = MAX_SCALE;
    scale = s;
    scaleSquared = s * s;

    // 2. Tuning values that grow or shrink with the fighter.
    muscleStiffness *= s;
    muscleDamping *= s;
    normalSpringHz /= s;
    springHz = normalSpringHz;
    attackSpringHz /= s;
    plantMaxForce *= scaleSquared;
    footMaxForce *= scaleSquared;
    attackImpulse *= scaleSquared;
    footSlack *= s;

    // 3-5. Layout and bodies, with the fighter's density as the factories' default.
    const RDBoneDef pose = SafePose(def);
    // The density is a global shared by the body factories, so it is put back before the result is
    // looked at; otherwise a failed build would leave this fighter's density to later bodies.
    const float savedDensity = DEFAULT_DENSITY;
    DEFAULT_DENSITY = density;
    for (int i = 0; i < 8; ++i) lengths[i] = pose.*kRatios[i] * scale;
    // Neck, torso and one leg; the arms, the head's radius and the shoes do not count.
    height = lengths[NECK] + lengths[TORSO] + lengths[UPPER_LEG] + lengths[LOWER_LEG];
    handBoxHalfSize = 0.45f * scale;
    LayOut(hipPosition, pose);
    bool ok = CreateBodies(g);
    DEFAULT_DENSITY = savedDensity;
    if (!ok) {
        DestroyAll();
        return false;
    }
    built = true;
    // 6-7.
    CreateJoints();
    InitStepPosition();
    return true;
}

// Works outwards from the hip, each joint placed from one already set, so the order of the lines
// matters. The shoes ignore the leg angles: the left one is shifted towards -x and the right one
// towards +x.
void RDBone::LayOut(b2Vec2 p, const RDBoneDef& def) {
    b2Vec2* at = layout.data();
    at[HIP] = p;
    at[CHEST] = at[HIP] + R(lengths[TORSO], def.torsoAngle);
    at[HEAD] = at[CHEST] + R(lengths[NECK], def.neckAngle);
    at[LEFT_ELBOW] = at[CHEST] + R(lengths[UPPER_ARM], def.leftUpperArmAngle);
    at[LEFT_HAND] = at[LEFT_ELBOW] + R(lengths[LOWER_ARM], def.leftLowerArmAngle);
    at[RIGHT_ELBOW] = at[CHEST] + R(lengths[UPPER_ARM], def.rightUpperArmAngle);
    at[RIGHT_HAND] = at[RIGHT_ELBOW] + R(lengths[LOWER_ARM], def.rightLowerArmAngle);
    at[LEFT_KNEE] = at[HIP] + R(lengths[UPPER_LEG], def.leftUpperLegAngle);
    at[LEFT_FOOT] = at[LEFT_KNEE] + R(lengths[LOWER_LEG], def.leftLowerLegAngle);
    at[RIGHT_KNEE] = at[HIP] + R(lengths[UPPER_LEG], def.rightUpperLegAngle);
    at[RIGHT_FOOT] = at[RIGHT_KNEE] + R(lengths[LOWER_LEG], def.rightLowerLegAngle);
    at[LEFT_HAND_BOX] = at[LEFT_HAND] + R(lengths[HAND_BOX], def.leftLowerArmAngle);
    at[RIGHT_HAND_BOX] = at[RIGHT_HAND] + R(lengths[HAND_BOX], def.rightLowerArmAngle);
    at[LEFT_SHOE] = at[LEFT_FOOT] + b2Vec2(-lengths[SHOE], 0);
    at[RIGHT_SHOE] = at[RIGHT_FOOT] + b2Vec2(lengths[SHOE], 0);
}

// Stops at the first part that cannot be made and leaves the rest as they are; CreateRagdollBone
// then calls DestroyAll, which copes with null parts.
bool RDBone::CreateBodies(int g) {
    using U = CorePhysicUtility;
    b2World* bw = box2dWorld;
    const float r = handBoxHalfSize;
    auto circle = [&](int i, float radius) { return U::CreateCircleBody(bw, radius, layout[i], 0, g); };

    chest = circle(CHEST, r);
    hip = circle(HIP, r);
    head = circle(HEAD, 1.5f * r);  // the head: 1.5 times the radius, the mass of the others
    leftHand = circle(LEFT_HAND, r);
    rightHand = circle(RIGHT_HAND, r);
    leftFoot = circle(LEFT_FOOT, r);
    rightFoot = circle(RIGHT_FOOT, r);
    leftElbow = circle(LEFT_ELBOW, r);
    rightElbow = circle(RIGHT_ELBOW, r);
    leftKnee = circle(LEFT_KNEE, r);
    rightKnee = circle(RIGHT_KNEE, r);
    b2Body* circles[11] = {chest,     hip,       head,       leftHand, rightHand, leftFoot,
                           rightFoot, leftElbow, rightElbow, leftKnee, rightKnee};
    for (b2Body* c : circles)
        if (!c) return false;
    // A circle 1.5 times as wide has 2.25 times the area, so dividing the density by 2.25 gives
    // equal mass. Box2D keeps the old mass until ResetMassData is called.
    B2Compat::SetDensity(head->GetFixtureList(), density / 2.25f);
    B2Compat::ResetMassData(head);
    B2Compat::SetFixedRotation(chest, true);
    B2Compat::SetFixedRotation(hip, true);

    struct Link {
        b2Body* a;
        b2Body* b;
        bool slide;
    };
    // SetSoftBodySpringHez relies on this order: 0 is the spine, 1-2 the left arm, 3-4 the right
    // arm, 5-6 the left leg, 7-8 the right leg. The lower link of each limb is the sliding one.
    const Link links[9] = {
        {chest, hip, false},        {chest, leftElbow, false},     {leftElbow, leftHand, true},
        {chest, rightElbow, false}, {rightElbow, rightHand, true}, {hip, leftKnee, false},
        {leftKnee, leftFoot, true}, {hip, rightKnee, false},       {rightKnee, rightFoot, true},
    };
    for (int i = 0; i < 9; ++i)
        if (!softBodies[i].CreateRDSoftBody(bw, links[i].a, links[i].b, links[i].slide, g, normalSpringHz,
                                            springDamping))
            return false;

    // The left angle is taken from hand to elbow and the right one from elbow to hand, so with
    // both arms stretched out sideways, left to -x and right to +x, both boxes get angle 0.
    leftHandBox = U::CreateRectBody(bw, 0.45f * scale, 0.4f * scale, layout[LEFT_HAND_BOX],
                                    Angle(layout[LEFT_HAND], layout[LEFT_ELBOW]), g);
    rightHandBox = U::CreateRectBody(bw, 0.45f * scale, 0.4f * scale, layout[RIGHT_HAND_BOX],
                                     Angle(layout[RIGHT_ELBOW], layout[RIGHT_HAND]), g);
    // The right shoe is the left one with every vertex negated, so their pointed ends face away
    // from each other.
    const float F = 0.55f * scale, E = 0.35f * scale;
    leftShoe =
        U::CreatePolygonBody(bw, {b2Vec2(-F, 0), b2Vec2(-F / 2, -E), b2Vec2(F, -E), b2Vec2(F, E), b2Vec2(-F / 2, E)},
                             layout[LEFT_SHOE], 0, g);
    rightShoe =
        U::CreatePolygonBody(bw, {b2Vec2(F, 0), b2Vec2(F / 2, E), b2Vec2(-F, E), b2Vec2(-F, -E), b2Vec2(F / 2, -E)},
                             layout[RIGHT_SHOE], 0, g);
    if (!leftHandBox || !rightHandBox || !leftShoe || !rightShoe) return false;
    U::SetFriction(leftShoe, 0.01f);
    U::SetFriction(rightShoe, 0.01f);
    SetDampingForFeetHandHead();

    // Filled only once all fifteen parts exist. After an earlier failure it is still empty, and
    // DestroyAll reaches the parts through their own pointers instead.
    bodies = {chest,    hip,       leftHand, rightHand,   leftFoot,     rightFoot, leftElbow, rightElbow,
              leftKnee, rightKnee, head,     leftHandBox, rightHandBox, leftShoe,  rightShoe};

    AddSubAttackSensor(world);
    attackPin = U::CreateCircleBody(bw, r, b2Vec2(0, 0), 0, g);
    // AddSubAttackSensor returns nothing, so an empty list is how its failure shows.
    if (attackSensors.empty() || !attackPin) return false;
    U::SetSensor(attackPin, true);
    attackPin->SetGravityScale(0);
    B2Compat::SetEnabled(attackPin, false);

    for (b2Body* b : bodies) B2Compat::SetUserData(b, &userData);
    B2Compat::SetUserData(attackPin, &userData);

    // Hand boxes collide by mask with nothing and shoes only with ground. The attack pin's
    // category of 0 can match no mask at all.
    U::SetColisionFilter(leftHandBox, MakeFilter(0x0001, COLLIDE_NOTHING, g));
    U::SetColisionFilter(rightHandBox, MakeFilter(0x0001, COLLIDE_NOTHING, g));
    U::SetColisionFilter(leftShoe, MakeFilter(0x0001, COLLIDE_GROUND, g));
    U::SetColisionFilter(rightShoe, MakeFilter(0x0001, COLLIDE_GROUND, g));
    for (b2Body* c :
         {chest, head, hip, leftHand, rightHand, leftFoot, rightFoot, leftElbow, rightElbow, leftKnee, rightKnee})
        U::SetColisionFilter(c, MakeFilter(0x0001, COLLIDE_BODY, g));
    U::SetColisionFilter(attackPin, MakeFilter(0, COLLIDE_NOTHING, g));

    // Done after the last point of failure, so a half-built fighter is never registered as an
    // observer.
    for (b2Body* b : bodies) world->RegisterContactListener(b, this);
    return true;
}

void RDBone::CreateJoints() {
    b2World* bw = box2dWorld;
    b2RevoluteJointDef neck;
    neck.bodyA = head;
    neck.bodyB = chest;
    // The hinge sits at the chest's centre, so the head swings around the chest and not around its
    // own middle. The reference angle makes the pose at building time the joint's zero.
    neck.localAnchorA = head->GetLocalPoint(chest->GetPosition());
    neck.localAnchorB.SetZero();
    neck.referenceAngle = chest->GetAngle() - head->GetAngle();
    B2Compat::CreateJoint(bw, neck);

    auto hinge = [bw](b2Body* a, b2Body* b) {
        b2RevoluteJointDef def;
        def.Initialize(a, b, a->GetPosition());
        return static_cast<b2RevoluteJoint*>(B2Compat::CreateJoint(bw, def));
    };
    leftWristJoint = hinge(leftHand, leftHandBox);
    rightWristJoint = hinge(rightHand, rightHandBox);
    leftShoeJoint = hinge(leftFoot, leftShoe);
    rightShoeJoint = hinge(rightFoot, rightShoe);

    // SetFictionForce counts on this order: the first ten pairs are spine and limbs, the last four
    // are hand boxes and shoes, which get a weaker limit.
    const std::pair<b2Body*, b2Body*> pairs[14] = {
        {chest, head},           {hip, chest},
        {chest, leftElbow},      {chest, rightElbow},
        {leftElbow, leftHand},   {rightElbow, rightHand},
        {hip, leftKnee},         {hip, rightKnee},
        {leftKnee, leftFoot},    {rightKnee, rightFoot},
        {leftHand, leftHandBox}, {rightHand, rightHandBox},
        {leftFoot, leftShoe},    {rightFoot, rightShoe},
    };
    for (int i = 0; i < 14; ++i) {
        b2FrictionJointDef def;
        def.bodyA = pairs[i].first;
        def.bodyB = pairs[i].second;
        def.localAnchorA.SetZero();
        def.localAnchorB.SetZero();
        frictionJoints[i] = static_cast<b2FrictionJoint*>(B2Compat::CreateJoint(bw, def));
    }
    StopFixBody();
}

// Derives the offsets from the scaled lengths, so it must run after they are set. With both arm
// lengths at 1, the hands get offsets of 3.6 to either side.
void RDBone::InitStepPosition() {
    spineOffset.Set(0, 2.5f * lengths[TORSO]);
    const float arm = 1.8f * (lengths[UPPER_ARM] + lengths[LOWER_ARM]);
    leftHandOffset.Set(-arm, 0);
    rightHandOffset.Set(arm, 0);
    headOffset.Set(0, 3 * lengths[NECK]);
    swayFactor = 0;
    bobDirection = 1;
    bobCounter = 0;
    bobArms = true;
}

// May be called again, as from the destructor after a failed build: pointers are nulled and lists
// emptied, so a second run finds nothing to destroy.
void RDBone::DestroyAll() {
    if (world) {
        // Unregistering comes before the bodies go. The ground bodies belong to others and can
        // live on, so an entry left on them would later call a fighter that no longer exists.
        for (b2Body* b : bodies) world->UnregisterContactListener(b, this);
        if (leftGround) world->UnregisterDestructionListener(leftGround->GetBody(), this);
        if (rightGround) world->UnregisterDestructionListener(rightGround->GetBody(), this);
    }
    leftGround = rightGround = dropLeftGround = dropRightGround = nullptr;
    b2Body** owned[] = {&chest,        &hip,        &leftHand,  &rightHand, &leftFoot, &leftElbow,
                        &rightFoot,    &rightElbow, &leftKnee,  &rightKnee, &head,     &leftHandBox,
                        &rightHandBox, &leftShoe,   &rightShoe, &attackPin};
    for (b2Body** b : owned) {
        if (*b) B2Compat::DestroyBody(*b);
        *b = nullptr;
    }
    for (b2Body* sensor : attackSensors) B2Compat::DestroyBody(sensor);
    attackSensors.clear();
    bodies.clear();
    // The joints went with their bodies.
    for (RDSoftBody& link : softBodies) link = RDSoftBody();
    frictionJoints.fill(nullptr);
    leftShoeJoint = rightShoeJoint = leftWristJoint = rightWristJoint = nullptr;
    feetLink = nullptr;
    leftFootPin = rightFootPin = stepJoint = nullptr;
    attackSlide = nullptr;
    attackPinJoint = nullptr;
    lockedJoint = nullptr;
    attackBody = nullptr;
    built = false;
}

void RDBone::AddSubAttackSensor(PhysicWorld* w) {
    if (!w || !w->world) return;
    b2Body* sensor =
        CorePhysicUtility::CreateRectBody(w->world, handBoxHalfSize, handBoxHalfSize, b2Vec2(0, 0), 0, group);
    if (!sensor) return;
    CorePhysicUtility::SetSensor(sensor, true);
    sensor->SetGravityScale(0);
    B2Compat::SetEnabled(sensor, false);
    // The category is 0x000A and the mask the remaining bits, 0xFFF5. Fighter circles, with
    // category 0x0001 and mask 0x0002, match it both ways; another such sensor does not.
    const uint16_t category = COLLIDE_BODY | COLLIDE_WEAPON;
    CorePhysicUtility::SetColisionFilter(sensor, MakeFilter(category, COLLIDE_ALL & ~category, group));
    B2Compat::SetUserData(sensor, &userData);
    attackSensors.push_back(sensor);
}

// The copy is built at the origin in the default pose and then moved onto this fighter part by
// part. The caller owns the result, which is null when building fails.
RDBone* RDBone::Clone(PhysicWorld* w) {
    auto* copy = new RDBone();
    if (!copy->CreateRagdollBone(w, b2Vec2(0, 0), scale, group)) {
        delete copy;
        return nullptr;
    }
    copy->CoppyAttribute(this);
    return copy;
}

void RDBone::CoppyAttribute(RDBone* source) {
    if (!source) return;
    // Maxima go first: SetHealthMax and SetEnergyMax also refill the current value, and the
    // setters after them clamp to the maximum. For a source at 40 of 100, health becomes 100 here
    // and then 40.
    SetHealthMax(source->healthMax);
    SetEnergyMax(source->energyMax);
    SetManaMax(source->manaMax);
    SetHealth(source->health);
    SetEnergy(source->energy);
    SetMana(source->mana);
    SetStrength(source->strength);
    SetPowerRising(source->IsPowerRising());
    SetAttackStucking(source->IsAttackStucking());
    CopyLocation(source);
}

void RDBone::CopyLocation(RDBone* source) {
    // Both fighters must be built, as the parts are matched by their position in the two lists.
    if (!source || !built || !source->built) return;
    for (size_t i = 0; i < bodies.size() && i < source->bodies.size(); ++i)
        UpdateTransform(bodies[i], source->bodies[i]);
    leftHandOffset = source->leftHandOffset;
    rightHandOffset = source->rightHandOffset;
}

void RDBone::UpdateTransform(b2Body* target, b2Body* source) {
    if (!target || !source) return;
    B2Compat::SetTransform(target, source->GetPosition(), source->GetAngle());
    B2Compat::SetLinearVelocity(target, source->GetLinearVelocity());
    B2Compat::SetAngularVelocity(target, source->GetAngularVelocity());
}

void RDBone::SetEnable(bool enable) {
    // Actions end while the bodies are still enabled. The attack sensors and the attack pin are
    // not in bodies, so the loop below leaves their state alone.
    if (!enable) DisableAllAction();
    for (size_t i = bodies.size(); i-- > 0;) B2Compat::SetEnabled(bodies[i], enable);
}

// ---------------- Stats ----------------

void RDBone::SetHealthMax(float x) { healthMax = health = Whole(x); }

void RDBone::SetHealth(float x) {
    // Rounding comes before the test for zero: 0.4 becomes 0 and stops all action, while 0.5
    // becomes 1 if the maximum allows it.
    health = Clamp(Whole(x), 0, healthMax);
    if (health <= 0) StopAllAction();
}

// Refills energy to the new maximum and, unlike health, keeps fractions.
void RDBone::SetEnergyMax(float x) { energyMax = energy = std::isfinite(x) ? x : 0; }

void RDBone::SetEnergy(float x) { energy = Clamp(x, 0, energyMax); }

// The current mana is left alone, even above a lowered maximum, until SetMana next clamps it.
void RDBone::SetManaMax(float x) { manaMax = std::isfinite(x) ? x : 0; }

void RDBone::SetMana(float x) { mana = Clamp(x, 0, manaMax); }

// Stores the reciprocal, so 2 gives 0.5; 0 gives a huge rate instead of a division by zero.
void RDBone::SetHurtingTimeRate(float x) { hurtingRate = x == 0 ? 1e9f : 1 / x; }

// ---------------- Parts ----------------

BodyTypeEnum RDBone::GetTypeOfBody(b2Body* body) const {
    if (!body) return BODY_NONE;
    // Relies on the part kinds from BODY_HEAD to BODY_RIGHT_SHOE being consecutive numbers.
    for (int t = BODY_HEAD; t <= BODY_RIGHT_SHOE; ++t)
        if (GetBody(static_cast<BodyTypeEnum>(t)) == body) return static_cast<BodyTypeEnum>(t);
    return BODY_NONE;
}

// ---------------- Stiffness and springs ----------------

void RDBone::SetFictionForce(float force, float torque) {
    const float f = force * scaleSquared, t = torque * scaleSquared;
    b2FrictionJoint* first = frictionJoints[0];
    // The first joint stands for all fourteen, which holds as long as their limits are changed
    // together. Before the joints exist this returns at once.
    if (!first || (first->GetMaxForce() == f && first->GetMaxTorque() == t)) return;
    for (int i = 0; i < 10; ++i) B2Compat::SetFrictionLimits(frictionJoints[i], f, t);
    // With force 10 at scale 2, the first ten joints get 40 and these four get 8.
    for (int i = 10; i < 14; ++i) B2Compat::SetFrictionLimits(frictionJoints[i], 0.2f * f, 0.2f * t);
}

void RDBone::SetDampingForFeetHandHead() {
    if (!head || !leftHandBox || !rightHandBox || !leftShoe || !rightShoe) return;
    leftHandBox->SetAngularDamping(30);
    rightHandBox->SetAngularDamping(30);
    leftShoe->SetAngularDamping(15);
    rightShoe->SetAngularDamping(15);
    head->SetAngularDamping(30);
}

// Halves the frequency of both links of the limb that is attacking, leaving it softer than the
// rest. With hz 6 below the cap and a left-hand attack, links 1 and 2 get 3 and the others 6.
void RDBone::SetSoftBodySpringHez(float hz) {
    if (hz > MAX_SPRING_HZ) hz = MAX_SPRING_HZ;  // NaN and negative ones the links ignore
    const AttackTypeEnum t = attackType;
    const float leftArm = (t == ATTACK_LEFT_HAND || t == ATTACK_LEFT_ELBOW) ? hz / 2 : hz;
    const float rightArm = (t == ATTACK_RIGHT_HAND || t == ATTACK_RIGHT_ELBOW) ? hz / 2 : hz;
    const float leftLeg = (t == ATTACK_LEFT_FOOT || t == ATTACK_LEFT_KNEE) ? hz / 2 : hz;
    const float rightLeg = (t == ATTACK_RIGHT_FOOT || t == ATTACK_RIGHT_KNEE) ? hz / 2 : hz;
    const float each[9] = {hz, leftArm, leftArm, rightArm, rightArm, leftLeg, leftLeg, rightLeg, rightLeg};
    for (int i = 0; i < 9; ++i) softBodies[i].SetFrequencyHz(each[i]);
}
