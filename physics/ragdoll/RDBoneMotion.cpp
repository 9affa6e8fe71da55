// The update order, standing on pinned feet, walking in arc steps, jumping, lying, idling,
// placing and the fighter's platform rule.
#include <algorithm>
#include <cmath>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameUtility.h"

namespace {

// Gives 0 for a body without fixtures, so the comparison with COLLIDE_BODY in the standing checks
// reads it as a foot that cannot stand.
uint16_t MaskOf(b2Body* body) {
    b2Fixture* f = body->GetFixtureList();
    return f ? f->GetFilterData().maskBits : 0;
}

uint16_t CategoryOf(b2Fixture* f) { return f ? f->GetFilterData().categoryBits : 0; }

// The two ends of an edge fixture in world coordinates.
void EdgeEnds(b2Fixture* f, b2Vec2& v1, b2Vec2& v2) {
    const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
    v1 = f->GetBody()->GetWorldPoint(edge->m_vertex1);
    v2 = f->GetBody()->GetWorldPoint(edge->m_vertex2);
}

}  // namespace

// ---------------- The update ----------------

void RDBone::Update() {
    // One update per frame, in a fixed order: the attack first, then the feet, then walking, which
    // relies on the pins the standing step has just made or removed. While disabled nothing runs,
    // and queued hits wait.
    if (!built || !IsEnable()) return;
    // Halves the length of staggers and freezes: with the other factors at 1, a hurtingTime of 10
    // lasts 10 updates, or 5 while powerRising is set.
    const float boost = powerRising ? 2.0f : 1.0f;
    if (!(frozenTime > 0)) {
        if (hurtingTime > 0) {
            hurtingTime -= GameContext::FrameFactor() * hurtingRate * WorldSpeed() * boost;
        } else {
            // The countdown may end slightly below zero. It is set to exactly 0 here, and acting
            // resumes on this update, one after the countdown ran out.
            hurtingTime = 0;
            if (health > 0) {
                AttackUpdate();
                if (!(standBlockTime > 0)) StandingUpdate();
                MovingUpdate();
            }
        }
        if (health > 0) Step();
    } else {
        // A fighter frozen in the air goes on falling and is held still from the moment it touches
        // ground.
        if (IsTouchingGround()) StopAllVelocity();
        const float a = GameContext::FrameFactor() * hurtingRate * WorldSpeed() * boost;
        frozenTime -= a;
        hurtingTime -= a;
        if (!(frozenTime > 0)) StopFrozen();
    }
    CheckIdle();
    // Runs last because AttackOtherBody looks into the queue for clashes, and because a hit tears
    // down pins and joints that the steps above are using.
    ApplyHitQueue();
}

// ---------------- Standing ----------------

void RDBone::StandingUpdate() {
    if (!attackBody) {
        if (!leftFootPin)
            if (b2Fixture* g = FindAnchorBody(leftFoot)) PinFoot(leftFoot, g);
        if (!rightFootPin)
            if (b2Fixture* g = FindAnchorBody(rightFoot)) PinFoot(rightFoot, g);
    }
    if (leftFootPin && CheckStandingBreaking(leftFoot)) RemovePin(leftFootPin);
    if (rightFootPin && CheckStandingBreaking(rightFoot)) RemovePin(rightFootPin);
    for (b2MouseJoint* pin : {leftFootPin, rightFootPin}) {
        if (!pin) continue;
        b2Vec2 at = pin->GetBodyB()->GetPosition();
        // A pin stretched beyond footSlack is moved to the foot, so a pushed fighter slides
        // instead of snapping back to where it first stood.
        if ((at - pin->GetTarget()).Length() > footSlack) B2Compat::SetMouseTarget(pin, at);
    }
    // The link between the feet is for standing still; it would fight a stride or a kick.
    if (leftFootPin && rightFootPin && !attackBody && moving == 0) {
        if (!feetLink) LimitDistanceLeftFeetAndRightFeet();
    } else {
        UnLimitDistanceLeftFeetAndRightFeet();
    }
    if (leftFootPin || rightFootPin) {
        // A planted foot counts as landed, which resets the attacks counted and the jump.
        attackCount = 0;
        jumped = false;
    }
}

// Makes the pin and remembers the fixture stood on, which walking and dropping through platforms
// need later. If the pin cannot be made, the old ground is left as it was.
void RDBone::PinFoot(b2Body* foot, b2Fixture* found) {
    b2MouseJoint* pin = B2Compat::MakeMousePin(box2dWorld, anchorBody, foot, foot->GetPosition(), footMaxForce, footHz);
    if (!pin) return;
    const bool left = foot == leftFoot;
    (left ? leftFootPin : rightFootPin) = pin;
    b2Fixture*& ground = left ? leftGround : rightGround;
    b2Fixture*& drop = left ? dropLeftGround : dropRightGround;
    if (ground) world->UnregisterDestructionListener(ground->GetBody(), this);
    ground = found;
    // The ground pointer outlives the pin, so the world must report the body's destruction;
    // BodyDestruction then clears the pointer.
    world->RegisterDestructionListener(found->GetBody(), this);
    // Landing on a different fixture ends the permission to fall through the old one.
    if (ground != drop) drop = nullptr;
}

// Takes the pin by reference and nulls it, so a repeated call does nothing. The remembered ground
// is kept.
void RDBone::RemovePin(b2MouseJoint*& pin) {
    if (pin) B2Compat::DestroyJoint(box2dWorld, pin);
    pin = nullptr;
}

b2Fixture* RDBone::FindAnchorBody(b2Body* foot) const {
    // A foot at rest stands just when its mask is exactly COLLIDE_BODY. A walking foot is let
    // through whatever its mask.
    if (moving == 0 && MaskOf(foot) != COLLIDE_BODY) return nullptr;
    const b2Vec2 centre = foot->GetPosition();
    for (b2ContactEdge* e = foot->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsEnabled() || !c->IsTouching()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const int n = c->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) {
            b2Vec2 d = wm.points[i] - centre;
            float a = std::atan2(d.y, d.x);
            // Accepts contacts within 45 degrees of straight down, from -135 to -45 degrees. A
            // point at (0.1, -0.3) from the foot's centre has angle -1.25 and counts as floor; one
            // at (0.3, -0.1) has -0.32 and is treated as a wall.
            if (a > -2.3562f && a < -0.7854f)
                return c->GetFixtureA()->GetBody() == foot ? c->GetFixtureB() : c->GetFixtureA();
        }
    }
    return nullptr;
}

// True means the foot must let go: it may not stand, its position is unusable, or no solid surface
// lies within handBoxHalfSize + footSlack straight below it.
bool RDBone::CheckStandingBreaking(b2Body* foot) {
    if (moving == 0 && MaskOf(foot) != COLLIDE_BODY) return true;
    const b2Vec2 from = foot->GetPosition();
    const b2Vec2 to = from - b2Vec2(0, handBoxHalfSize + footSlack);
    // Box2D asserts on a ray of zero length, which a very large coordinate could cause by
    // swallowing the small offset.
    if (!B2Compat::IsFinite(from) || !B2Compat::IsFinite(to) || !((to - from).LengthSquared() > 0)) return true;
    // The ground ray: does it cross a solid fixture of the map or a held item? Whatever
    // the foot stands on is in its contact list, which the step that just ran filled, so
    // those fixtures are tried first; the world is searched only when none of them is
    // crossed. Either way the answer is the world's ray cast's.
    b2RayCastInput ray;
    ray.p1 = from;
    ray.p2 = to;
    ray.maxFraction = 1;
    for (b2ContactEdge* e = foot->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        const bool otherIsA = c->GetFixtureB()->GetBody() == foot;
        const b2Fixture* other = otherIsA ? c->GetFixtureA() : c->GetFixtureB();
        if (other->IsSensor() || (other->GetFilterData().categoryBits & COLLIDE_BODY) == 0) continue;
        b2RayCastOutput hit;
        // The child index matters for chain shapes, where a fixture holds many edges and the
        // contact names the one being touched.
        if (other->RayCast(&hit, ray, otherIsA ? c->GetChildIndexA() : c->GetChildIndexB())) return false;
    }
    // The callback object is reused between calls, so the previous results have to go first.
    groundRay.Clear();
    groundRay.ignoreSensors = true;
    groundRay.categoryMask = COLLIDE_BODY;
    B2Compat::RayCast(box2dWorld, &groundRay, from, to);
    return groundRay.fixtures.empty();
}

// The link is at least 1.5 * scale long, so feet planted too close are eased apart: at scale 2,
// feet 2 apart get a link of length 3, while feet 4 apart keep their distance.
void RDBone::LimitDistanceLeftFeetAndRightFeet() {
    float distance = (rightFoot->GetPosition() - leftFoot->GetPosition()).Length();
    feetLink = B2Compat::MakeSpringLink(box2dWorld, leftFoot, rightFoot, b2Vec2(0, 0), b2Vec2(0, 0),
                                        std::max(distance, 1.5f * scale), 8, 2);
}

void RDBone::UnLimitDistanceLeftFeetAndRightFeet() {
    if (feetLink) B2Compat::DestroyJoint(box2dWorld, feetLink);
    feetLink = nullptr;
}

// Frees both feet but keeps leftGround and rightGround, so the last surface stood on remains
// known.
void RDBone::StopStanding() {
    RemovePin(leftFootPin);
    RemovePin(rightFootPin);
}

// ---------------- Walking ----------------

void RDBone::Move(float dx) {
    if (!built || health <= 0 || attackBody || !std::isfinite(dx)) return;
    if (moving == 0) EndIdle();
    // A body made looser than normal gets its stiffness back, as it has to carry itself while
    // walking.
    if (springHz < normalSpringHz) {
        springHz = normalSpringHz;
        UpdateBodySpringHez();
    }
    moveTargetX = hip->GetPosition().x + dx;
    if (dx < 0) {
        if (moving == 2) StopMoving();
        moving = 1;
    } else {
        if (moving == 1) StopMoving();
        moving = 2;
    }
}

void RDBone::MovingUpdate() {
    if (attackBody) return;
    const bool right = moving == 2;
    // Arrival: the walk ends when the foot that lands is the leading one.
    if (moving != 0) {
        const float hipX = hip->GetPosition().x;
        const bool arrived = right ? hipX > moveTargetX : hipX < moveTargetX;
        // This must be tested before the landed step is cleaned up further down, since it needs
        // stepJoint to know which foot has just landed.
        if (arrived && stepJoint && leftFootPin && rightFootPin) {
            const float lx = leftFoot->GetPosition().x, rx = rightFoot->GetPosition().x;
            b2Body* leading = right ? (lx >= rx ? leftFoot : rightFoot) : (lx < rx ? leftFoot : rightFoot);
            if (stepJoint->GetBodyB() == leading) StopMoving();
        }
    }
    // A new step: the rear foot lets go and is pulled along an arc over the planted one.
    if (moving != 0 && !stepJoint) {
        b2Vec2 d = rightFoot->GetPosition() - leftFoot->GetPosition();
        const bool rightLeads = right ? d.x > 0 : d.x < 0;
        // The foot in front bears the weight while the other swings. If the front foot is not
        // pinned yet, no step starts and the next update tries again.
        b2MouseJoint* planted = rightLeads ? rightFootPin : leftFootPin;
        if (planted) {
            b2Body* stepping = rightLeads ? leftFoot : rightFoot;
            RemovePin(rightLeads ? leftFootPin : rightFootPin);
            // Makes d point from the stepping foot to the planted one, whichever is which.
            if (!rightLeads) d = -d;
            // The planted foot holds with its own stiffness during the step, and the stepping
            // joint pulls with twice those values.
            B2Compat::SetMouseHz(planted, plantHz);
            B2Compat::SetMouseMaxForce(planted, plantMaxForce);
            stepJoint = B2Compat::MakeMousePin(box2dWorld, anchorBody, stepping, stepping->GetPosition(),
                                               2 * plantMaxForce, 2 * plantHz);
            const float L = d.Length();
            const b2Vec2 u = L > b2_epsilon ? (1.0f / L) * d : b2Vec2(right ? 1.0f : -1.0f, 0);
            // The step ends 3 * scale beyond the planted foot, which makes the stepping foot the
            // leading one next time.
            const b2Vec2 C = (L + 3 * scale) * u;
            b2Vec2 n(-u.y, u.x);
            // The normal must point up, or the arc would lead through the ground.
            if (n.y < 0) n = -n;
            const float h = scale;
            const b2Vec2 halfChord = 0.5f * C;
            const float m = (halfChord + h * n).Length();
            // Finds the circle through start, peak and end of the arc. Its radius is m * m / (2 *
            // h), and the centre lies k below the middle of the chord. With scale 1 and L = 1 the
            // chord is 4, m * m = 5, the radius 2.5 and k = 1.5; indeed 1.5 squared plus 2 squared
            // is 2.5 squared.
            const float k = m * m / (2 * h) - h;
            stepCentre = stepping->GetPosition() + halfChord - k * n;
        }
    }
    if (!stepJoint) return;
    b2Body* foot = stepJoint->GetBodyB();
    b2MouseJoint* ownPin = foot == leftFoot ? leftFootPin : rightFootPin;
    // A pin on the stepping foot means StandingUpdate found ground for it, so the step is done;
    // without any pin there is nothing to step over. The state moving stays set, so the next
    // update can begin another step.
    if ((!leftFootPin && !rightFootPin) || ownPin) {
        EndMoving();
        return;
    }
    // Walking right turns the target clockwise over the planted foot, walking left the other way,
    // by 0.1 rad per tick.
    const float turn = (right ? -0.1f : 0.1f) * Tick();
    const b2Vec2 target = stepJoint->GetTarget();
    const b2Vec2 t = target - foot->GetPosition();
    const bool behind = right ? t.x < 0 : t.x > 0;
    // The target waits for the foot: it moves on once the foot is within 0.5 of it or has passed
    // it, so a blocked foot is not pulled ever harder.
    if (!(t.Length() < 0.5f || behind)) return;
    // Stepping below the line of the planted foot's edge: the walk ends into a fall through it.
    b2Fixture* g = foot == leftFoot ? rightGround : leftGround;
    if (g && g->GetType() == b2Shape::e_edge) {
        b2Vec2 v1, v2;
        EdgeEnds(g, v1, v2);
        const b2Vec2 e = GameUtility::UnitVector(v2 - v1);
        const b2Vec2 p = foot->GetPosition() + b2Vec2(0, 0.75f * handBoxHalfSize) - v1;
        if (GameUtility::IsV2UnderV1(e, p)) {
            EndMoving();
            StopStanding();
            // Set after EndMoving, which clears these two. PreSolveContact then switches off
            // contacts with both edges so that the fighter falls through.
            dropLeftGround = leftGround;
            dropRightGround = rightGround;
        }
    }
    // The fall above may have destroyed the joint.
    if (stepJoint)
        B2Compat::SetMouseTarget(stepJoint, stepCentre + GameUtility::RotateVector(target - stepCentre, turn));
}

// A walk that ends on the ground keeps 40% of its speed; in the air the motion is left alone.
void RDBone::StopMoving() {
    if (moving != 0 && !IsFlying()) StopAllVelocity(0.4f);
    moving = 0;
    EndMoving();
}

// Stops without braking, for callers that set the velocity themselves, and gives the pins back the
// standing stiffness that a step had changed.
void RDBone::ForceStopMoving() {
    moving = 0;
    EndMoving();
    for (b2MouseJoint* pin : {leftFootPin, rightFootPin}) {
        if (!pin) continue;
        B2Compat::SetMouseHz(pin, footHz);
        B2Compat::SetMouseMaxForce(pin, footMaxForce);
    }
}

// Ends one step, not the walk. It also withdraws any permission to drop through a platform, so
// those pointers have to be set after this call.
void RDBone::EndMoving() {
    if (stepJoint) B2Compat::DestroyJoint(box2dWorld, stepJoint);
    stepJoint = nullptr;
    dropLeftGround = dropRightGround = nullptr;
}

// ---------------- Jumping ----------------

void RDBone::Jump(JumpTypeEnum type, const b2Vec2& velocity) {
    // Jumping needs ground, except for a fighter that has hung motionless in the air long enough
    // to be idle, which may jump to free itself.
    if (!built || health <= 0 || (IsFlying() && !idle)) return;
    ForceStopMoving();
    DoJump(type, velocity);
}

void RDBone::ForceJump(JumpTypeEnum type, const b2Vec2& velocity) {
    if (!built || health <= 0) return;
    ForceStopMoving();
    DoJump(type, velocity);
}

void RDBone::DoJump(JumpTypeEnum type, b2Vec2 v) {
    if (!B2Compat::IsFinite(v)) return;
    // Asked before StopStanding, because CanJumpDown reads the foot pins. A refused drop leaves
    // the pins and velocities as they are.
    if (type == JUMP_DOWN && !CanJumpDown()) return;
    EndIdle();
    StopStanding();
    // Both stops come before the new velocity is set, since they would wipe it out.
    ForceStopAttack();
    StopAllVelocity();
    springHz = normalSpringHz;
    UpdateBodySpringHez();
    // An upward jump keeps its sideways speed but cannot start downwards.
    if (type == JUMP_UP) v.y = std::max(v.y, 0.0f);
    jumpSpeed = v.Length();
    // The first 11 bodies get the speed directly; the hand boxes and shoes stored after them are
    // left to their joints.
    for (int i = 0; i < 11; ++i) B2Compat::SetLinearVelocity(bodies[i], v);
    // Update skips StandingUpdate while this is positive; otherwise the feet, still touching the
    // ground, would be pinned again at once.
    standBlockTime = 10;
    jumped = true;
}

// More than a question: on success it also names the edges to fall through, for PreSolveContact to
// read. One drop-through surface under either foot is enough, and just the pinned feet mark
// theirs.
bool RDBone::CanJumpDown() {
    // Without knowing the ground under both feet there is nothing known to drop through.
    if (!leftGround || !rightGround) return false;
    if (!((CategoryOf(leftGround) | CategoryOf(rightGround)) & COLLIDE_DROP_THROUGH)) return false;
    dropLeftGround = leftFootPin ? leftGround : nullptr;
    dropRightGround = rightFootPin ? rightGround : nullptr;
    return true;
}

// Stores a jump to be made out of the running attack; AttackOtherBody starts it when the strike
// connects or loses its rail. Without an attack the point and speed are kept but no jump is
// pending.
void RDBone::AttackJump(const b2Vec2& point, float speed) {
    if (health <= 0 || !B2Compat::IsFinite(point) || !std::isfinite(speed)) return;
    attackJumpPoint = point;
    jumpSpeed = speed;
    if (attackBody) attackJump = true;
}

void RDBone::DoAttackJump() {
    attackJump = false;
    if (!built) return;
    // DoJump cuts off downward motion: with speed 10 and direction (0.6, -0.8) the fighter leaves
    // at (6, 0), and jumpSpeed becomes 6.
    DoJump(JUMP_UP, jumpSpeed * GameUtility::UnitVector(attackJumpPoint - hip->GetPosition()));
}

// ---------------- Lying and idling ----------------

void RDBone::LayDown() {
    if (!built || health <= 0) return;
    // In the air just the state changes; a fighter with footing is also thrown down.
    if (!IsFlying()) DoLying();
    standingState = 1;
}

void RDBone::DoLying() {
    // The hip and knees are left out and keep their own velocity.
    for (b2Body* b : {head, chest, leftElbow, rightElbow, leftHand, rightHand, leftFoot, rightFoot})
        B2Compat::SetLinearVelocity(b, b2Vec2(0, -50));
}

void RDBone::StandUp() {
    if (health > 0) standingState = 0;
}

void RDBone::CheckIdle() {
    if (!built) return;
    const float ws = WorldSpeed();
    // idlePoint stays fixed while the hip is near it, so drifting adds up: at world speed 1,
    // moving 0.2 per update leaves the 0.5 circle on the third and restarts the timer.
    if ((hip->GetPosition() - idlePoint).Length() < 0.5f * ws) {
        idleTimer -= GameContext::FrameFactor() * ws;
        if (idleTimer <= 0) idle = true;
    } else {
        EndIdle();
    }
}

void RDBone::EndIdle() {
    idle = false;
    idleTimer = idlePeriod;
    if (hip) idlePoint = hip->GetPosition();
}

bool RDBone::IsStuck() const { return IsFlying() && !IsHurting() && idle; }

// A pinned foot answers at once; otherwise the contacts of the first 11 bodies are searched,
// leaving out hand boxes and shoes. The other body is judged by its first fixture alone.
bool RDBone::IsTouchingGround() const {
    if (leftFootPin || rightFootPin) return true;
    for (size_t i = 0; i < 11 && i < bodies.size(); ++i) {
        for (b2ContactEdge* e = bodies[i]->GetContactList(); e; e = e->next) {
            if (!e->contact->IsEnabled() || !e->contact->IsTouching()) continue;
            if (CategoryOf(e->other->GetFixtureList()) & COLLIDE_GROUND) return true;
        }
    }
    return false;
}

// ---------------- Placing ----------------

void RDBone::SetPosition(const b2Vec2& target) {
    if (!built || !B2Compat::IsFinite(target)) return;
    const b2Vec2 offset = target - hip->GetPosition();
    for (b2Body* b : bodies)  // all or none: a fighter half moved would tear apart
        if (!B2Compat::IsWithinReach(b->GetPosition() + offset)) return;
    for (b2Body* b : bodies) B2Compat::SetTransform(b, b->GetPosition() + offset, b->GetAngle());
}

void RDBone::Teleport(const b2Vec2& target) {
    SetPosition(target);
    StopAllVelocity();
}

void RDBone::SetRagdollPose(const RDBoneDef& def) {
    if (!built) return;
    // The hip is the fixed point of the new pose, so the fighter changes shape without changing
    // place.
    LayOut(hip->GetPosition(), SafePose(def));  // the angles only: the lengths stay the body's own

    auto keep = [](b2Body* b, b2Vec2 at) { B2Compat::SetTransform(b, at, b->GetAngle()); };
    auto turn = [](b2Body* b, b2Vec2 at, float angle) { B2Compat::SetTransform(b, at, angle); };
    // Storage order: chest, hip, hands, feet, elbows, knees, head, hand boxes, shoes.
    keep(chest, layout[0]);
    keep(hip, layout[1]);
    keep(head, layout[10]);
    keep(leftHandBox, layout[11]);
    keep(rightHandBox, layout[12]);
    keep(leftShoe, layout[13]);
    keep(rightShoe, layout[14]);
    // Measured from elbow to hand, and for the legs from knee to foot. Both bodies of a segment
    // get this angle: an elbow at (1, 2) with the hand at (1, 1) gives -1.5708, straight down.
    const float leftArm = std::atan2(layout[2].y - layout[6].y, layout[2].x - layout[6].x);
    const float rightArm = std::atan2(layout[3].y - layout[7].y, layout[3].x - layout[7].x);
    const float leftLeg = std::atan2(layout[4].y - layout[8].y, layout[4].x - layout[8].x);
    const float rightLeg = std::atan2(layout[5].y - layout[9].y, layout[5].x - layout[9].x);
    turn(leftElbow, layout[6], leftArm);
    turn(leftHand, layout[2], leftArm);
    turn(rightElbow, layout[7], rightArm);
    turn(rightHand, layout[3], rightArm);
    turn(leftKnee, layout[8], leftLeg);
    turn(leftFoot, layout[4], leftLeg);
    turn(rightKnee, layout[9], rightLeg);
    turn(rightFoot, layout[5], rightLeg);
    armTimer = 0;
}

void RDBone::SetLinearVelocity(const b2Vec2& velocity) {
    for (b2Body* b : bodies) B2Compat::SetLinearVelocity(b, velocity);
}

// Linear motion alone is cleared; spin stays.
void RDBone::StopAllVelocity() {
    for (b2Body* b : bodies) b->SetLinearVelocity(b2Vec2(0, 0));
}

void RDBone::StopAllVelocity(float factor) {
    if (!std::isfinite(factor)) return;
    for (b2Body* b : bodies) b->SetLinearVelocity(factor * b->GetLinearVelocity());
}

// Spans the centres of the first 11 bodies, not their shapes. An unbuilt body gives an empty box
// at the origin, so callers need no check of their own.
void RDBone::GetBound(b2Vec2& lower, b2Vec2& upper) const {
    if (bodies.size() < 11) {
        lower = upper = b2Vec2(0, 0);
        return;
    }
    lower = upper = bodies[0]->GetPosition();
    for (size_t i = 1; i < 11; ++i) {
        lower = b2Min(lower, bodies[i]->GetPosition());
        upper = b2Max(upper, bodies[i]->GetPosition());
    }
}

void RDBone::GetFullBound(b2Vec2& lower, b2Vec2& upper) const {
    GetBound(lower, upper);
    const b2Vec2 r(handBoxHalfSize, handBoxHalfSize);
    lower -= r;
    upper += r;
}

// Brings the fighter back to a neutral state before a hit or a freeze. Ending a freeze clears
// hurtingTime, so a new stagger must be set after this call.
void RDBone::DisableAllAction() {
    if (!built) return;
    UnLimitDistanceLeftFeetAndRightFeet();
    StopStanding();
    standBlockTime = 0;
    ForceStopMoving();
    StopFixBody();
    ForceStopAttack();
    StopFrozen();
}

// ---------------- Contact observer ----------------

bool RDBone::IsUnderEdgePath(b2Fixture* edge, b2Vec2 worldPoint) {
    // An empty pathScratch means the path has not been looked up yet, so it is fetched once per
    // contact at most. The caller must clear it when it turns to another edge, or the old path
    // would be used.
    if (pathScratch.empty()) CorePhysicUtility::FindFixturePath(edge, pathScratch);
    // The point is taken into the edge body's own frame, in which the path is kept.
    return GameUtility::IsPointUnderPath(edge->GetBody()->GetLocalPoint(worldPoint), pathScratch);
}

// Decides whether a contact with a one-way edge holds. Box2D enables a contact again at each step,
// so SetEnabled(false) lasts for the current one and the decision is made anew each time.
bool RDBone::PreSolveContact(b2Body* own, b2Body*, b2Contact* contact) {
    if (passThrough) {
        contact->SetEnabled(false);
        return false;
    }
    b2Fixture* edge = contact->GetFixtureA();
    if (edge->GetType() != b2Shape::e_edge) edge = contact->GetFixtureB();
    if (edge->GetType() != b2Shape::e_edge || !(CategoryOf(edge) & COLLIDE_ONE_WAY)) return false;
    if (edge == dropLeftGround || edge == dropRightGround) {
        contact->SetEnabled(false);
        return false;
    }
    const float h = 0.75f * handBoxHalfSize;
    b2Vec2 v1, v2;
    EdgeEnds(edge, v1, v2);
    const b2Vec2 e = GameUtility::UnitVector(v2 - v1);
    const b2Vec2 v = own->GetLinearVelocity();
    const float speed = v.Length();
    const b2Vec2 p = own->GetPosition() + b2Vec2(0, h) - v1;
    // Lets a body through when it is below the edge or rising across it. For an edge along +x, a
    // velocity of (3, 4) gives 0.8 and passes, while sliding along the edge gives 0 and stays
    // solid. The position is raised by h, so a body sunk slightly into the surface still counts as
    // above.
    if (b2Cross(e, p) < 0 || (speed > 0.01f && b2Cross(e, (1.0f / speed) * v) > 0.001f)) {
        contact->SetEnabled(false);
        return false;
    }
    pathScratch.clear();  // the path of this edge, found when first needed
    const b2Vec2 up(0, h);
    auto bodyUnder = [&] {
        // Hip and chest must both be under the path, so a fighter that is merely bent over the
        // edge does not fall through.
        return IsUnderEdgePath(edge, hip->GetPosition() + up) && IsUnderEdgePath(edge, chest->GetPosition() + up);
    };
    bool disable = false;
    if (own == leftShoe || own == rightShoe) {
        disable = IsUnderEdgePath(edge, own->GetPosition()) || bodyUnder();
    } else if (own == leftFoot || own == rightFoot) {
        disable = bodyUnder();
    } else {
        // For the other parts the feet decide: while the fighter is in the air with a foot still
        // below the platform, its upper body must not catch on it.
        disable = IsFlying() && (IsUnderEdgePath(edge, leftFoot->GetPosition() + up) ||
                                 IsUnderEdgePath(edge, rightFoot->GetPosition() + up));
    }
    if (disable) contact->SetEnabled(false);
    return false;
}

void RDBone::BodyDestruction(b2Body* body) {
    auto forget = [this](b2Fixture*& ground) {
        // The drop pointers are compared before ground is cleared, because ground is a reference
        // to the member and would no longer match.
        if (dropLeftGround == ground) dropLeftGround = nullptr;
        if (dropRightGround == ground) dropRightGround = nullptr;
        ground = nullptr;
    };
    if (leftGround && leftGround->GetBody() == body)
        forget(leftGround);
    else if (rightGround && rightGround->GetBody() == body)
        forget(rightGround);
}
