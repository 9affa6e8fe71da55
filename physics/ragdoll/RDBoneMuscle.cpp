// The balance tick: forces and damped springs applied anew every tick, so that a hit or a
// fall simply overpowers them. Nothing here is a joint and nothing allocates.
#include <cmath>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameUtility.h"

namespace {

void Push(b2Body* body, const b2Vec2& force) { body->ApplyForceToCenter(force, true); }

}  // namespace

void RDBone::GravityBalance() {
    const b2Vec2 lift = -box2dWorld->GetGravity() + b2Vec2(0, -30);
    if (!B2Compat::IsFinite(lift)) return;  // checked once for all fifteen bodies
    for (b2Body* b : bodies) b->ApplyForceToCenter(b->GetMass() * lift, true);
}

void RDBone::Step() {
    if (!IsFlying()) GravityBalance();  // a standing fighter weighs as under gravity (0, -30)
    StiffenJoints();
    RetargetArms();
    LungeIntoStrike();
    GuardAgainstOwnPunch();
    HangLegsInTheAir();
    TakeCatchingStep();
    PullMuscles();
    DrawFeetTogether();
    RecoverLimbSprings();
    RegainEnergy();
    if (standBlockTime > 0) standBlockTime -= Tick();
    UnstickWhenIdle();
}

void RDBone::MuscleSpring(b2Body* a, b2Vec2 localA, b2Body* b, b2Vec2 localB, float k) {
    CorePhysicUtility::AddSpringForce(a, localA, b, localB, k, muscleDamping, 0);
}

void RDBone::StiffenJoints() {
    if (attackBody || IsFrozen()) return;
    if (IsFlying())
        SetFictionForce(10, 6);
    else
        SetFictionForce(14, 8);
}

// An arm knocked far adopts its new place; arms that close in are spread.
void RDBone::RetargetArms() {
    armTimer -= Tick();
    if (!(armTimer <= 0)) return;
    armTimer = armPeriod;
    const float s = scale;
    const float A = 1.5f * s;
    const b2Vec2 ch = chest->GetPosition();
    b2Vec2 d = leftHand->GetPosition() - ch;
    if ((d - leftHandOffset).Length() > 1.5f * s) {
        leftHandOffset = d;
        if (leftHandOffset.x > 0) leftHandOffset.x = -A;
        swayFactor = GameUtility::RandomInt(-1, 1) * 0.5f;
        bobArms = false;
    }
    d = rightHand->GetPosition() - ch;
    if ((d - rightHandOffset).Length() > 1.5f * s) {
        rightHandOffset = d;
        if (rightHandOffset.x < 0) rightHandOffset.x = A;
        swayFactor = GameUtility::RandomInt(-1, 1) * 0.5f;
        bobArms = false;
    }
    if (std::fabs(leftHandOffset.x) + std::fabs(rightHandOffset.x) < 2 * A) {
        const float r = GameUtility::RandomFloat(0.5f * A, 1.5f * A);
        leftHandOffset.x = -r;
        rightHandOffset.x = 2 * A - r;
        bobArms = false;
    }
    if (leftHandOffset.y * rightHandOffset.y > 0 && std::fabs(leftHandOffset.y) > s &&
        std::fabs(rightHandOffset.y) > s) {
        if (GameUtility::RandomInt(0, 1) == 0)
            leftHandOffset.y = 0;
        else
            rightHandOffset.y = 0;
        bobArms = false;
    }
}

// The front leg steps into a punch or head butt.
void RDBone::LungeIntoStrike() {
    const b2Vec2 lf = leftFoot->GetPosition(), rf = rightFoot->GetPosition();
    const b2Vec2 dir = attackDirection;
    if (!(attackBody && attackType >= ATTACK_HEAD && attackType <= ATTACK_RIGHT_ELBOW && !IsReachAttackTarget() &&
          attackCount <= 1 && std::fabs(lf.x - rf.x) < height))
        return;
    const b2Vec2 v(dir.x, 0.2f * std::fabs(dir.x));
    const float F = 110 * scaleSquared;
    const bool leftFront = (dir.x < 0 && lf.x < rf.x) || (dir.x > 0 && lf.x > rf.x);
    if (leftFront) {
        Push(leftKnee, 10 * F * v);
        Push(leftFoot, F * v);
        RemovePin(leftFootPin);
    } else {
        Push(rightKnee, 10 * F * v);
        Push(rightFoot, F * v);
        RemovePin(rightFootPin);
    }
}

// The other arm moves out of the punch's way.
void RDBone::GuardAgainstOwnPunch() {
    if (!attackBody || (attackType != ATTACK_LEFT_HAND && attackType != ATTACK_RIGHT_HAND)) return;
    const b2Vec2 dir = attackDirection;
    b2Body* elbow = attackType == ATTACK_LEFT_HAND ? rightElbow : leftElbow;
    const b2Vec2 d = elbow->GetPosition() - chest->GetPosition();
    if (!(b2Dot(d, dir) > 0)) return;
    b2Vec2 n = GameUtility::UnitVector(GameUtility::Perpendicular(d));
    if (b2Cross(dir, n) < 0) n = -n;
    Push(elbow, (0.2f * attackImpulse) * n);
}

// Legs in the air hang down, the torso stands up.
void RDBone::HangLegsInTheAir() {
    if (!IsFlying() || attackBody || IsHurting()) return;
    const b2Vec2 lf = leftFoot->GetPosition(), rf = rightFoot->GetPosition();
    const b2Vec2 lk = leftKnee->GetPosition(), rk = rightKnee->GetPosition();
    const b2Vec2 hp = hip->GetPosition(), ch = chest->GetPosition();
    const float F2 = 20 * scaleSquared;
    const float lowerLeg = lengths[5], upperLeg = lengths[4], torso = lengths[1];
    auto fold = [F2](b2Body* b, b2Vec2 u) { Push(b, (u.x < 0 ? F2 : -F2) * GameUtility::Perpendicular(u)); };
    b2Vec2 v = lf - lk;
    if (v.y > -0.25f * lowerLeg) fold(leftFoot, GameUtility::UnitVector(v));
    b2Vec2 u = GameUtility::UnitVector(rf - rk);
    if (u.y > -0.25f * lowerLeg) fold(rightFoot, u);
    u = GameUtility::UnitVector(lk - hp);
    if (u.y > -0.25f * upperLeg) fold(leftKnee, u);
    v = rk - hp;
    if (v.y > -0.25f * upperLeg) fold(rightKnee, GameUtility::UnitVector(v));
    v = ch - hp;
    if (v.y < 0.25f * torso) {
        u = GameUtility::UnitVector(v);
        Push(chest, ((u.x < 0 ? -3.0f : 3.0f) * F2) * GameUtility::Perpendicular(u));
    }
}

// A chest far beyond the feet makes a foot step out under it.
void RDBone::TakeCatchingStep() {
    if (IsFlying() || moving != 0 || attackBody) return;
    const b2Vec2 lf = leftFoot->GetPosition(), rf = rightFoot->GetPosition();
    const b2Vec2 ch = chest->GetPosition();
    const float lo = std::fmin(lf.x, rf.x), hi = std::fmax(lf.x, rf.x);
    if (!(ch.x - lo < -0.4f * height || ch.x - hi > 0.4f * height)) return;
    const float delta = ch.x - hi;
    const b2Vec2 v = GameUtility::UnitVector(b2Vec2(delta, std::fabs(delta / 2)));
    const float F3 = 30 * scaleSquared;
    bool left;
    if (!leftFootPin)
        left = true;
    else if (!rightFootPin)
        left = false;
    else if (delta > 0)
        left = lf.x > rf.x;
    else
        left = lf.x <= rf.x;
    RemovePin(left ? leftFootPin : rightFootPin);
    Push(left ? leftKnee : rightKnee, 10 * F3 * v);
    Push(left ? leftFoot : rightFoot, F3 * v);
}

// Breathing, the hip held up above the feet, the arms, fists on the line of the forearm,
// the spine stretched upright and the head: full strength standing, 0.8 in a kick, none
// while stunned; a pinned fighter otherwise still holds up its head.
void RDBone::PullMuscles() {
    const bool stunned = IsHurting();
    const bool kicking = attackBody && attackType >= ATTACK_LEFT_FOOT && attackType <= ATTACK_RIGHT_KNEE;
    const bool pinned = !IsFlying();
    float f = 0;
    if (!stunned) {
        if (kicking)
            f = 0.8f;
        else if (!attackBody && pinned && standingState == 0)
            f = 1;
    }
    if (f <= 0) {
        if (pinned && !stunned) MuscleSpring(head, b2Vec2(0, 0), chest, headOffset, 1.2f * muscleStiffness);
        return;
    }
    const float s = scale;
    const b2Vec2 lf = leftFoot->GetPosition(), rf = rightFoot->GetPosition();
    // Breathing.
    bobCounter = static_cast<int>(bobCounter + bobDirection * GameContext::FrameFactor());
    if (bobCounter < 1 || bobCounter >= 100) {
        bobDirection = -bobDirection;
        if (bobDirection > 0) bobArms = true;
    }
    // Legs: the hip is held up above the feet.
    float k = f * muscleStiffness;
    float tx = 0.5f * (lf.x + rf.x);
    if (leftFootPin && rightFootPin)
        tx += swayFactor * (lf.x - rf.x);
    else if (!attackBody)
        k *= 1.1f;
    if (attackType != ATTACK_LEFT_FOOT && attackType != ATTACK_LEFT_KNEE)
        MuscleSpring(hip, hip->GetLocalPoint(b2Vec2(tx, lf.y - 2 * s)), leftFoot, b2Vec2(0, 0), k);
    if (attackType != ATTACK_RIGHT_FOOT && attackType != ATTACK_RIGHT_KNEE)
        MuscleSpring(hip, hip->GetLocalPoint(b2Vec2(tx, rf.y - 2 * s)), rightFoot, b2Vec2(0, 0), k);
    // Arms.
    k = f * muscleStiffness;
    const float a = bobArms ? 0.004f * s * bobCounter : 0.0f;
    MuscleSpring(leftHand, b2Vec2(0, 0), chest, leftHandOffset + b2Vec2(a, 0), k);
    MuscleSpring(rightHand, b2Vec2(0, 0), chest, rightHandOffset + b2Vec2(-a, 0), k);
    // Fists on the line of the forearm.
    const b2Vec2 reach(lengths[6], 0);
    for (int side = 0; side < 2; ++side) {
        b2Body* hand = side == 0 ? leftHand : rightHand;
        b2Body* elbow = side == 0 ? leftElbow : rightElbow;
        b2Body* box = side == 0 ? leftHandBox : rightHandBox;
        const b2Vec2 forearm = hand->GetPosition() - elbow->GetPosition();
        const float theta = std::atan2(forearm.y, forearm.x);
        MuscleSpring(hand, GameUtility::RotateVector(reach, theta - hand->GetAngle()), box, b2Vec2(0, 0),
                     0.75f * muscleStiffness);
    }
    // Spine, stretched upright and breathing.
    const float k2 = 1.2f * muscleStiffness;
    const float y = GameUtility::GetMappingValue(static_cast<float>(bobCounter), 0, 100, 4 * s, -2 * s);
    MuscleSpring(chest, b2Vec2(0, 0), hip, spineOffset + b2Vec2(0, y), 1.25f * k2);
    // Head.
    MuscleSpring(head, b2Vec2(0, 0), chest, headOffset, 1.2f * k2);
}

// After a jump, feet landed far apart are drawn together.
void RDBone::DrawFeetTogether() {
    const b2Vec2 lf = leftFoot->GetPosition(), rf = rightFoot->GetPosition();
    const float legLength = lengths[4] + lengths[5];
    const float feetApart = (rf - lf).Length();
    if (!(standBlockTime > 0 && feetApart > legLength)) return;
    const float k = feetApart / (2 * legLength) * 0.8f * muscleStiffness;
    const float mx = 0.5f * (lf.x + rf.x);
    MuscleSpring(hip, hip->GetLocalPoint(b2Vec2(mx, lf.y - 2 * scale)), leftFoot, b2Vec2(0, 0), k);
    MuscleSpring(hip, hip->GetLocalPoint(b2Vec2(mx, rf.y - 2 * scale)), rightFoot, b2Vec2(0, 0), k);
    MuscleSpring(leftFoot, b2Vec2(0, 0), rightFoot, b2Vec2(0, 0), k);
}

// Limb links recover their stiffness after an attack.
void RDBone::RecoverLimbSprings() {
    if (attackBody || !(springHz < normalSpringHz)) return;
    springHz += GameContext::FrameFactor() * 0.1f;
    UpdateBodySpringHez();
}

void RDBone::RegainEnergy() {
    if (!(energy < energyMax)) {
        energy = energyMax;
        return;
    }
    float gain = GameContext::FrameFactor() * energyRate * WorldSpeed();
    if (powerRising) gain *= 1.5f;
    if (attackCount >= 1) gain *= 0.2f;
    energy = std::fmin(energy + gain, energyMax);
}

// A fighter hanging still in the air or walking on the spot is set free.
void RDBone::UnstickWhenIdle() {
    if ((!IsFlying() && moving == 0) || IsHurting() || !idle) return;
    jumped = false;
    attackCount = 0;
    ForceStopMoving();
    EndIdle();
}
