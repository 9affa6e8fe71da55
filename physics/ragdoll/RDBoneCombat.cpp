// Attacks along a rail, strike contacts, clashes, the hit queue, damage and freezing.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameUtility.h"

namespace {

// Gives 0 for a body without fixtures, so category tests on it fail without a null check in the
// caller. Just the head of the fixture list is read.
uint16_t FirstCategory(b2Body* body) {
    b2Fixture* f = body->GetFixtureList();
    return f ? f->GetFilterData().categoryBits : 0;
}

}  // namespace

b2Body* RDBone::GetAttackBody(AttackTypeEnum type) const {
    switch (type) {
        case ATTACK_HEAD:
            return head;
        case ATTACK_LEFT_HAND:
            return leftHand;
        case ATTACK_RIGHT_HAND:
            return rightHand;
        case ATTACK_LEFT_ELBOW:
            return leftElbow;
        case ATTACK_RIGHT_ELBOW:
            return rightElbow;
        case ATTACK_LEFT_FOOT:
            return leftFoot;
        case ATTACK_RIGHT_FOOT:
            return rightFoot;
        case ATTACK_LEFT_KNEE:
            return leftKnee;
        case ATTACK_RIGHT_KNEE:
            return rightKnee;
        default:
            return nullptr;
    }
}

// Damage grows from half of strength at no travel to full strength at travelled = 1, then stays
// flat: with strength 10, travelled 0.4 gives 0.7 * 10 = 7. A weak strike is raised to 1, because
// TakeDamage rounds and a value under 0.5 would vanish. A strength of zero stays zero.
float RDBone::StrikeDamage(float travelled, float strength) {
    float damage = std::min(1.0f, 0.5f + 0.5f * travelled) * strength;
    if (damage < 1 && strength > 1e-5f) damage = 1;
    return damage;
}

// ---------------- Starting an attack ----------------

bool RDBone::Attack(AttackTypeEnum type, const b2Vec2& target, float power, bool notWhileAttacking) {
    // The plain overload replaces a running attack, so a caller that wants to let it finish must
    // be turned away here.
    if (health <= 0 || (notWhileAttacking && attackBody)) return false;
    return Attack(type, target, power);
}

// Sets up the geometry and timing of a strike, then DoAttack builds the joints that carry it out.
// Each refusal comes before the first change of state, so a refused attack costs no energy and
// leaves a running one alone.
bool RDBone::Attack(AttackTypeEnum type, const b2Vec2& target, float power) {
    b2Body* part = built ? GetAttackBody(type) : nullptr;
    if (!part || hurtingTime > 0 || energy < attackCost) return false;
    if (!B2Compat::IsFinite(target) || !std::isfinite(power)) return false;
    ForceStopMoving();
    // Must run before the fields below are filled: it clears attackType, lockedJoint, attackTime
    // and recoveryTime of the previous attack.
    ForceStopAttack();
    attackType = type;
    attackTarget = target;
    attackCount += 1;
    energy -= attackCost;
    switch (type) {
        case ATTACK_LEFT_HAND:
        case ATTACK_LEFT_ELBOW:
            // Starting angle for TurnPunchBox, which later locks the wrist itself; lockedJoint
            // therefore stays null at this point.
            punchBoxAngle = leftHandBox->GetAngle();
            break;
        case ATTACK_RIGHT_HAND:
        case ATTACK_RIGHT_ELBOW:
            punchBoxAngle = rightHandBox->GetAngle();
            break;
        case ATTACK_LEFT_FOOT:
        case ATTACK_LEFT_KNEE:
            // A pinned foot would hold the kicking leg to the ground. The shoe joint is noted here
            // and locked at its current angle in DoAttack.
            RemovePin(leftFootPin);
            lockedJoint = leftShoeJoint;
            break;
        case ATTACK_RIGHT_FOOT:
        case ATTACK_RIGHT_KNEE:
            RemovePin(rightFootPin);
            lockedJoint = rightShoeJoint;
            break;
        default:
            break;
    }
    attackBody = part;

    attackStart = part->GetPosition();
    b2Vec2 d = target - attackStart;
    // A target on top of the part gives no direction, so the strike goes along +x.
    if (d.Length() <= FLT_EPSILON) d.Set(1, 0);
    const b2Vec2 u = GameUtility::UnitVector(d);

    if (powerRising) power *= 1.5f;
    // Running into the strike adds power: a hip speed of 25 along u gives a factor of 1.5, and
    // from 50 upwards it stays at 2. Moving away from the target costs nothing.
    const float run = b2Dot(hip->GetLinearVelocity(), u);
    if (run > 0) power *= std::min(2.0f, 1 + run / 50);

    // Power stretches both time and distance. With power 1 the strike lasts 40 ticks and reaches 2
    // * height; with power 1.5 it lasts 60 ticks and reaches 3 * height.
    attackDuration = attackTime = 40 * power;
    recoveryTime = recoveryPeriod;
    attackReach = 2 * height * power;

    // Where the rail leaves the reach circle ahead of the start.
    b2Vec2 lower, upper;
    GetBound(lower, upper);
    // The reach circle is centred ahead of the body's middle, not on the striking part, so a limb
    // drawn back gets a longer rail than one already stretched out.
    attackOrigin = 0.5f * (lower + upper) + (0.5f * height * power) * u;
    const b2Vec2 q = GameUtility::ProjectPointToNormalLine(attackOrigin, attackStart, u);
    const float e = (q - attackOrigin).Length();
    // Half the chord the rail cuts from the circle, plus or minus the way from the start to the
    // chord's middle. With reach 8 and e = 4.8 it is sqrt(64 - 23.04) = 6.4; a start 2 behind the
    // middle makes f = 8.4. A line that misses the circle ends at q.
    float f = e > attackReach ? 0.0f : std::sqrt(attackReach * attackReach - e * e);
    const float along = (q - attackStart).Length();
    f += b2Dot(q - attackStart, u) > 0 ? along : -along;
    attackEnd = attackStart + f * u;

    attackDirection = u;
    attackAngle = std::atan2(u.y, u.x);
    DoAttack();
    return true;
}

// Expects attackBody, attackDirection, attackAngle and lockedJoint to be set by Attack. It turns
// them into joints, sensors and a driving force that AttackUpdate then applies tick by tick.
void RDBone::DoAttack() {
    b2Body* part = attackBody;
    const b2Vec2 u = attackDirection;
    stuckTime = 0;
    stuckPoint = part->GetPosition();
    standBlockTime = 0;
    // Keeps 40% of the body's motion, so a running strike still carries some momentum.
    StopAllVelocity(0.4f);
    StartFixBody();
    for (b2Body* sensor : attackSensors) B2Compat::SetEnabled(sensor, true);
    UpdateAttackSensorPosition();
    attackForce = attackImpulse * u;

    // The part rides a pin that may only slide along the attack line.
    const b2Vec2 at = part->GetPosition();
    B2Compat::SetEnabled(attackPin, true);
    // The pin has to be at the part before the joints are initialised, because Initialize derives
    // the local anchors from the current transforms. Left at its parking place, it would pull the
    // limb away.
    B2Compat::SetTransform(attackPin, at, 0);
    attackPin->SetLinearVelocity(b2Vec2(0, 0));
    attackPin->SetAngularVelocity(0);
    // The hinge leaves the part free to rotate while the rail below holds its path straight. The
    // rail has no end stop; AttackUpdate compares the distance with attackReach instead.
    b2RevoluteJointDef hinge;
    hinge.Initialize(part, attackPin, at);
    attackPinJoint = static_cast<b2RevoluteJoint*>(B2Compat::CreateJoint(box2dWorld, hinge));
    b2PrismaticJointDef rail;
    rail.Initialize(anchorBody, attackPin, at, u);
    attackSlide = static_cast<b2PrismaticJoint*>(B2Compat::CreateJoint(box2dWorld, rail));
    if (lockedJoint) {
        const float angle = lockedJoint->GetJointAngle();
        lockedJoint->EnableLimit(true);
        // Equal lower and upper limits freeze the joint at its present angle until ForceStopAttack
        // disables the limit.
        B2Compat::SetLimits(lockedJoint, angle, angle);
    }
    // A body at normal stiffness or above goes straight to attackSpringHz. A looser one keeps a
    // fifth of its difference: 5 below attackSpringHz becomes 1 below.
    springHz = springHz >= normalSpringHz ? attackSpringHz : attackSpringHz + 0.2f * (springHz - attackSpringHz);
    UpdateBodySpringHez();
}

// The sensors are bodies of their own, not joined to the limb here, so they must be carried along
// by hand each tick. Waking them keeps their contacts being updated.
void RDBone::UpdateAttackSensorPosition() {
    if (!attackBody) return;
    for (b2Body* sensor : attackSensors) {
        B2Compat::SetTransform(sensor, attackBody->GetPosition(), attackAngle);
        sensor->SetAwake(true);
    }
}

// ---------------- The attack's tick ----------------

void RDBone::AttackUpdate() {
    // An attack has two phases under one attackBody: the strike while attackTime is positive, then
    // a hold until recoveryTime runs out. Contacts are examined in both, before the force is
    // applied.
    if (!attackBody) return;
    UpdateAttackSensorPosition();
    AttackOtherBody();
    // An attack jump ends it as well, since DoJump calls ForceStopAttack. Everything below
    // dereferences attackBody.
    if (!attackBody) return;  // a clash ended it
    const float tick = Tick();
    if (attackTime <= 0) {  // hold
        if (recoveryTime <= 0) {
            ForceStopAttack();
        } else {
            // The pose is held still during recovery, with the pin hinge and any locked joint
            // still in place.
            StopAllVelocity();
            recoveryTime -= tick;
        }
        return;
    }
    attackTime -= tick;
    attackBody->ApplyForceToCenter(attackForce, true);
    if (attackTime <= 0) {
        StopActtackTrigger();
        return;
    }
    const b2Vec2 u = attackDirection;
    const b2Vec2 part = attackBody->GetPosition();
    const b2Vec2 q = part - attackOrigin;
    // The distance counts just on the far side of attackOrigin. A limb that starts well behind the
    // centre may be farther off than attackReach and must still be allowed to swing through.
    if (b2Dot(q, u) > 0 && q.Length() > attackReach) {
        StopActtackTrigger();
        return;
    }
    // Steer the limb: the next joint is pushed across the line so the limb stays straight.
    if (b2Body* partner = PartnerOf(attackBody)) {
        // w points from the striking part to its neighbour, so t tells whether the neighbour runs
        // ahead of the part (positive) or trails it (negative).
        const b2Vec2 w = GameUtility::UnitVector(partner->GetPosition() - part);
        b2Vec2 g = (0.2f * attackImpulse) * GameUtility::Perpendicular(u);
        const float t = b2Dot(u, w);
        const bool end =
            attackBody == leftHand || attackBody == rightHand || attackBody == leftFoot || attackBody == rightFoot;
        // A trailing neighbour of a hand or foot needs no push, as the limb is already extending.
        // For an elbow or knee strike the push also stays on when the neighbour is within about 23
        // degrees of straight behind, where t is -0.92 or less.
        if (t < 0 && (end || t > -0.92f)) g.SetZero();
        partner->ApplyForceToCenter(b2Cross(u, w) > 0 ? g : -g, true);
    }
    if (attackBody == leftHand || attackBody == rightHand) TurnPunchBox();
}

b2Body* RDBone::PartnerOf(b2Body* part) const {
    if (part == leftFoot) return leftKnee;
    if (part == leftKnee) return leftFoot;
    if (part == rightFoot) return rightKnee;
    if (part == rightKnee) return rightFoot;
    if (part == leftHand) return leftElbow;
    if (part == leftElbow) return leftHand;
    if (part == rightHand) return rightElbow;
    if (part == rightElbow) return rightHand;
    return nullptr;
}

// A punching fist turns its box towards the angle it had when the punch began, then locks.
void RDBone::TurnPunchBox() {
    const bool left = attackBody == leftHand;
    b2RevoluteJoint* wrist = left ? leftWristJoint : rightWristJoint;
    // An enabled limit means the wrist was locked on an earlier tick of this punch, so the box is
    // left alone until the attack ends.
    if (!wrist || wrist->IsLimitEnabled()) return;
    b2Body* box = left ? leftHandBox : rightHandBox;
    // v is the forearm's direction and the box is turned until b lines up with it. The left box is
    // measured from its opposite side, hence the negated b.
    const b2Vec2 v = attackBody->GetPosition() - (left ? leftElbow : rightElbow)->GetPosition();
    b2Vec2 b = GameUtility::RotToVec(punchBoxAngle);
    if (left) b = -b;
    float step = Tick() * 0.3f;
    // The margin is slightly more than one step, so the box cannot swing back and forth across the
    // forearm's line. With Tick() = 1 the step is 0.3 rad: a gap of 0.5 is turned to 0.2, which is
    // under 0.33 and locks next time.
    if (std::fabs(GameUtility::AngleBetweenTwoVector(v, b)) < 1.1f * step) {
        lockedJoint = wrist;
        const float angle = wrist->GetJointAngle();
        wrist->EnableLimit(true);
        B2Compat::SetLimits(wrist, angle, angle);
        return;
    }
    if (b2Cross(v, b) > 0) step = -step;
    const b2Vec2 a = wrist->GetAnchorB() - box->GetPosition();
    punchBoxAngle += step;
    // Turns the box about the wrist anchor instead of its own centre: a - RotateVector(a, step) is
    // the shift that leaves the anchor where it was, so the joint is not pulled apart.
    B2Compat::SetTransform(box, box->GetPosition() + a - GameUtility::RotateVector(a, step), punchBoxAngle);
}

// ---------------- Strike contacts ----------------

void RDBone::AttackOtherBody() {
    contactScratch.clear();
    for (b2Body* sensor : attackSensors) FindAttackedBody(contactScratch, sensor);
    const b2Vec2 P = attackBody->GetPosition();
    // Distance travelled as a fraction of 2 * height, which is the reach at power 1. It scales
    // both push and damage.
    const float r = (P - attackStart).Length() / (2 * height);
    const bool heavy = attackBody == leftKnee || attackBody == rightKnee || attackBody == head;

    for (const StructContactData& contact : contactScratch) {
        b2Body* body = contact.body;
        // A body is dealt with once per attack, though several sensors or successive ticks may
        // report it.
        if (std::find(touchedBodies.begin(), touchedBodies.end(), body) != touchedBodies.end()) continue;
        const bool solid = (FirstCategory(body) & COLLIDE_BODY) != 0;
        if (!hittingDisabled) {
            // At r = 0.5 the push is 1% of attackForce, at r = 0 half of that. In the hold phase
            // attackForce is zero, so a late contact brings damage without a push.
            b2Vec2 impulse = ((r + 0.5f) * 0.01f) * attackForce;
            if (heavy) impulse *= 1.2f;
            body->ApplyLinearImpulse(impulse, body->GetWorldCenter(), true);
            StructUserData* data = B2Compat::GetStructUserData(body);
            RDBone* victim = data && data->kind == USER_DATA_RDBONE ? static_cast<RDBone*>(data->object) : nullptr;
            // Separate from touchedBodies: a fighter has many bodies, and touching a second one
            // must not hurt it twice in the same attack.
            if (victim && victim != this && std::find(victims.begin(), victims.end(), victim) == victims.end()) {
                victims.push_back(victim);
                if (!damageDisabled) {
                    const float damage = StrikeDamage(r, strength);
                    // The victim struck us first this frame: both strikes clash.
                    for (size_t i = hitQueue.size(); i-- > 0;) {
                        if (hitQueue[i].source != victim) continue;
                        HittedInfo& entry = hitQueue[i];
                        const float k = 0.01f * attackImpulse;
                        // The queued hit stays, but as a short stagger without damage. The victim
                        // gets the same through WillBeAttacked below, so neither side gains from
                        // the order of updates.
                        entry.damage = 0;
                        entry.hurtingTime = 10;
                        // Copied before the StopAllAction calls, so the pushes below do not depend
                        // on what those reset.
                        const b2Vec2 ownDirection = attackDirection;
                        const b2Vec2 entryDirection = entry.direction;
                        b2Body* entryBody = entry.body;
                        victim->StopAllAction();
                        victim->StopAllVelocity();
                        // Each fighter is pushed along the other's strike direction, around the
                        // place where it was struck.
                        victim->ApplyLinearImpulse(k * ownDirection, body->GetPosition());
                        StopAllAction();
                        StopAllVelocity();
                        ApplyLinearImpulse(k * entryDirection, entryBody ? entryBody->GetPosition() : P);
                        victim->WillBeAttacked(body, 0, 10, ownDirection, HIT_BODY, this);
                        return;
                    }
                    victim->WillBeAttacked(body, damage, hurtingTimeBase, attackDirection, HIT_BODY, this);
                }
            }
        }
        if (solid) {
            StopAllVelocity();
            // The test makes the strike shorten once for solid obstacles: after the rail is gone,
            // further solid bodies no longer reduce the time.
            if (attackSlide) {
                B2Compat::DestroyJoint(box2dWorld, attackSlide);
                attackSlide = nullptr;
                ShortenStrike();
            }
        } else if (!hittingDisabled && attackStucking) {
            const bool ahead = b2Dot(attackBody->GetPosition() - attackOrigin, attackDirection) > 0;
            // A hit slows a piercing strike when it is past the reach centre or when nobody unhurt
            // is left on the rest of the rail; otherwise it goes on at full length to reach the
            // next fighter.
            if (ahead || !StillHaveOtherTarget()) ShortenStrike();
        }
        // With hitting disabled, a body that is not solid is passed through and left unrecorded,
        // so it does not set off the attack jump below.
        if (!(hittingDisabled && !solid)) touchedBodies.push_back(body);
    }

    const float tick = Tick();
    if (attackSlide) {
        const b2Vec2 at = attackBody->GetPosition();
        // stuckPoint stays put while the part is close to it, so slow creeping adds up and
        // eventually counts as movement. The allowance scales with world speed because a slowed
        // world moves less per update.
        if ((at - stuckPoint).Length() < 0.5f * WorldSpeed()) {
            stuckTime += tick;
            // A part that has not got away for more than 3 ticks is taken off the rail so it can
            // slip past the obstacle. The first fifth of the strike is exempt, 8 ticks of 40, as
            // the limb is still gathering speed.
            if (attackTime < 0.8f * attackDuration && stuckTime > 3) {
                B2Compat::DestroyJoint(box2dWorld, attackSlide);
                attackSlide = nullptr;
            }
        } else {
            stuckTime = 0;
            stuckPoint = at;
        }
    }
    // A pending jump waits for the strike to touch something or to lose its rail before its time
    // is up.
    if (attackJump && (!touchedBodies.empty() || (!attackSlide && attackTime > 0))) DoAttackJump();
}

// Cuts time and reach together so that whichever runs out first ends the strike early. With 40
// ticks left it drops to 15; with 20 left it drops to 10, and a part 6 from the centre with reach
// 8 gets reach 7.
void RDBone::ShortenStrike() {
    if (attackTime > 30) {
        attackTime = 15;
        attackReach *= 0.75f;
    } else {
        attackTime *= 0.5f;
        const float e = (attackBody->GetPosition() - attackOrigin).Length();
        attackReach = e + 0.5f * (attackReach - e);
    }
}

void RDBone::FindAttackedBody(std::vector<StructContactData>& list, b2Body* sensor) {
    const b2Vec2 partVelocity = attackBody->GetLinearVelocity();
    const bool foot = attackBody == leftFoot || attackBody == rightFoot;
    for (b2ContactEdge* ce = sensor->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (!c->IsTouching()) continue;
        b2Body* other = ce->other;
        // Static bodies are ignored for the first 7 ticks, or a limb that starts against the floor
        // or a wall would be stopped before it moved.
        if (other->GetType() == b2_staticBody && attackTime > attackDuration - 7) continue;
        b2Fixture* edge = nullptr;
        if (c->GetFixtureA()->GetType() == b2Shape::e_edge)
            edge = c->GetFixtureA();
        else if (c->GetFixtureB()->GetType() == b2Shape::e_edge)
            edge = c->GetFixtureB();
        if (edge && (edge->GetFilterData().categoryBits & COLLIDE_GROUND)) {
            // A platform struck from below, or from its far side, does not count.
            const auto* shape = static_cast<const b2EdgeShape*>(edge->GetShape());
            const b2Vec2 v1 = edge->GetBody()->GetWorldPoint(shape->m_vertex1);
            const b2Vec2 e = edge->GetBody()->GetWorldPoint(shape->m_vertex2) - v1;
            // The cross product is positive when the part moves to the left side of the edge. For
            // an edge running along +x, e = (1, 0), a velocity of (0, 2) gives 2: the part comes
            // up from below and passes.
            bool ignore = b2Cross(e, partVelocity) > 0;
            if (!ignore) {
                // A kick is judged by the hip, since the foot itself may dip below the surface;
                // other strikes are judged by both feet, the parts that show on which side the
                // fighter stands.
                if (foot)
                    ignore = b2Cross(e, hip->GetPosition() - v1) < 0;
                else
                    ignore =
                        b2Cross(e, leftFoot->GetPosition() - v1) < 0 || b2Cross(e, rightFoot->GetPosition() - v1) < 0;
            }
            if (ignore) continue;
        }
        list.emplace_back(other, sensor->GetPosition(), other->GetLinearVelocity());
    }
}

// Tests the rest of the rail, as a box from the part to attackEnd, against small squares around
// the other fighters' bodies. Fighters already struck in this attack do not count. Without a
// delegate nobody is known, so the answer is false.
bool RDBone::StillHaveOtherTarget() {
    if (!delegate) return false;
    const b2Vec2 P = attackBody->GetPosition();
    const b2Vec2 m = 0.5f * (P + attackEnd);
    const b2Vec2 half(0.5f * (attackEnd - P).Length(), handBoxHalfSize);
    const b2Vec2 circle(handBoxHalfSize, handBoxHalfSize);
    const float angle = attackAngle;
    // A body farther from m than the corner of the two boxes' sum overlaps at no turn: it
    // is passed over before turning its offset (a margin keeps rounding on the safe side).
    const b2Vec2 reach = half + circle;
    const float farSquared = 1.0001f * reach.LengthSquared() + 1e-6f;
    delegate->FillOtherRagdollBones(otherBones);
    for (RDBone* other : otherBones) {
        if (!other || other == this || !other->IsEnable()) continue;
        if (std::find(victims.begin(), victims.end(), other) != victims.end()) continue;
        for (int t = BODY_HEAD; t <= BODY_RIGHT_KNEE; ++t) {
            b2Body* b = other->GetBody(static_cast<BodyTypeEnum>(t));
            if (!b) continue;
            const b2Vec2 d = b->GetPosition() - m;
            if (d.LengthSquared() >= farSquared) continue;
            // Turning the offset back by the rail's angle lets both boxes be compared as
            // axis-aligned ones.
            const b2Vec2 offset = GameUtility::RotateVector(d, -angle);
            if (GameUtility::ChechSimpleOverlapRectangle(b2Vec2(0, 0), half, offset, circle)) return true;
        }
    }
    return false;
}

// ---------------- Ending ----------------

void RDBone::StopActtackTrigger() {
    if (!attackBody) return;
    attackForce.SetZero();
    attackTime = 0;
    if (attackSlide) B2Compat::DestroyJoint(box2dWorld, attackSlide);
    attackSlide = nullptr;
    StopAllVelocity();
}

// Undoes what Attack and DoAttack set up and may be called at any time, as it does nothing without
// an attack. The trigger is stopped first because that needs attackBody.
void RDBone::ForceStopAttack() {
    if (!attackBody) return;
    StopActtackTrigger();
    attackBody = nullptr;
    attackType = ATTACK_NONE;
    attackJump = false;
    hittingDisabled = damageDisabled = false;
    attackTime = recoveryTime = 0;
    victims.clear();
    touchedBodies.clear();
    if (lockedJoint) lockedJoint->EnableLimit(false);
    lockedJoint = nullptr;
    // The hinge has to go before the pin is parked at the origin below, or it would drag the limb
    // there.
    if (attackPinJoint) B2Compat::DestroyJoint(box2dWorld, attackPinJoint);
    attackPinJoint = nullptr;
    for (b2Body* sensor : attackSensors) {
        B2Compat::SetEnabled(sensor, false);
        B2Compat::SetTransform(sensor, b2Vec2(0, 0), 0);
    }
    B2Compat::SetEnabled(attackPin, false);
    B2Compat::SetTransform(attackPin, b2Vec2(0, 0), 0);
    StopAllVelocity();
    StopFixBody();
}

// Valid for the current attack alone, since ForceStopAttack clears the flag. The return value
// tells whether there was an attack to change.
bool RDBone::DisableHitting() {
    if (!attackBody) return false;
    hittingDisabled = true;
    return true;
}

bool RDBone::DisableAttackDamage() {
    if (!attackBody) return false;
    damageDisabled = true;
    return true;
}

// ---------------- Being hit ----------------

void RDBone::WillBeAttacked(b2Body* body, float damage, float hurting, const b2Vec2& direction, HitType type,
                            void* source) {
    hitQueue.emplace_back(body, damage, hurting, direction, type, source);
}

void RDBone::ApplyHitQueue() {
    if (hitQueue.empty()) return;
    // Hits queued while these are applied wait for the next update.
    applyingHits.swap(hitQueue);
    for (size_t i = applyingHits.size(); i-- > 0;) {
        // Taken by value, and newest first. The list being walked is not the one WillBeAttacked
        // appends to.
        const HittedInfo hit = applyingHits[i];
        BeAttacked(hit.body, hit.damage, hit.hurtingTime, hit.direction, hit.type, hit.source);
    }
    applyingHits.clear();
}

// For an attacker that must no longer be referred to: its waiting hits still hurt, but carry no
// pointer to it.
void RDBone::ForgetHitSource(const void* source) {
    if (!source) return;
    for (HittedInfo& hit : hitQueue) {
        if (hit.source != source) continue;
        hit.source = nullptr;
        hit.type = HIT_PUSH;  // a hit without its attacker
    }
    victims.erase(std::remove(victims.begin(), victims.end(), source), victims.end());
}

void RDBone::BeAttacked(b2Body* body, float damage, float hurting, const b2Vec2& direction, HitType type,
                        void* source) {
    // Damage comes first because it stops all action, and ending a freeze that way sets
    // hurtingTime to 0. Set earlier, the new stagger would be lost.
    const float taken = TakeDamage(damage);
    // Staggers do not add up; the longer one counts.
    if (hurting > hurtingTime) hurtingTime = hurting;
    if (delegate) delegate->BeAttacked(body, taken, direction, type, source);
}

// Returns what was really taken: a damage of 7.6 rounds to 8, but with health 5 the result is 5.
// Even a hit of zero interrupts whatever the fighter was doing.
float RDBone::TakeDamage(float damage) {
    float d = damage > 0 ? std::roundf(damage) : 0.0f;  // NaN and negative damage take nothing
    d = std::min(d, health);
    health -= d;
    jumped = false;
    attackCount = 0;
    DisableAllAction();
    if (health <= 0) {
        health = 0;
        hurtingTime = 0;
    }
    return d;
}

// The push fades linearly with distance from the point and ends at one body height: with height 4,
// a body 1 away gets 0.75 of it. Parts farther off are skipped, as a negative share would pull
// them the other way.
void RDBone::ApplyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point) {
    if (!B2Compat::IsFinite(impulse) || !B2Compat::IsFinite(point) || !(height > 0)) return;
    for (b2Body* b : bodies) {
        const float share = 1 - (b->GetPosition() - point).Length() / height;
        if (share <= 0) continue;
        b->ApplyLinearImpulse(std::min(share, 1.0f) * impulse, b->GetWorldCenter(), true);
    }
}

// ---------------- Freezing ----------------

void RDBone::StartFrozen(float ticks) {
    // Comes first because it also ends an earlier freeze, which clears frozenTime and hurtingTime.
    // It happens even when the requested time is then rejected.
    DisableAllAction();
    if (!built || !(ticks > 0) || !std::isfinite(ticks)) return;
    frozenTime = ticks;
    // A fighter counts as hurt for at least as long as it is frozen. Update lowers both timers by
    // the same amount.
    hurtingTime = std::max(hurtingTime, ticks);
    frozen = true;
    SetFictionForce(4000 * scaleSquared, 50 * scaleSquared);
    // Heavy angular damping keeps the loose ends from swinging; StopFrozen sets the damping of
    // these parts again.
    for (b2Body* b : {leftHandBox, rightHandBox, leftShoe, rightShoe, head}) b->SetAngularDamping(400);
}

void RDBone::StopFrozen() {
    if (!frozen) return;
    frozen = false;
    frozenTime = 0;
    hurtingTime = 0;
    StopFixBody();
    SetDampingForFeetHandHead();
}
