// The balance tick: forces and damped springs applied anew every tick, so that a hit or a
// fall simply overpowers them. Nothing here is a joint and nothing allocates.
#include <cmath>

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
    for (b2Body* b : bodies) CorePhysicUtility::ApplyForceWithAccelerate(b, lift);
}

void RDBone::Step() {
    const float ff = GameContext::FrameFactor(), ws = WorldSpeed(), s = scale;
    const bool stunned = IsHurting();
    // A spring from a point of A (own frame) to a point of B, pulling them together.
    auto spring = [this](b2Body* a, b2Vec2 localA, b2Body* b, b2Vec2 localB, float k) {
        CorePhysicUtility::AddSpringForce(a, localA, b, localB, k, muscleDamping, 0);
    };

    // 1. A standing fighter weighs as under gravity (0, -30).
    if (!IsFlying()) GravityBalance();

    // 2. Stiffness.
    if (!attackBody && !IsFrozen()) {
        if (IsFlying())
            SetFictionForce(10, 6);
        else
            SetFictionForce(14, 8);
    }

    // 3. Arm targets: an arm knocked far adopts its new place, arms that close in are spread.
    armTimer -= ff * ws;
    if (armTimer <= 0) {
        armTimer = armPeriod;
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

    // 4.
    const b2Vec2 lf = leftFoot->GetPosition(), rf = rightFoot->GetPosition();
    const b2Vec2 lk = leftKnee->GetPosition(), rk = rightKnee->GetPosition();
    const b2Vec2 hp = hip->GetPosition(), ch = chest->GetPosition();
    const b2Vec2 dir = attackDirection;

    // 5. Lunge: the front leg steps into a punch or head butt.
    if (attackBody && attackType >= ATTACK_HEAD && attackType <= ATTACK_RIGHT_ELBOW && !IsReachAttackTarget() &&
        attackCount <= 1 && std::fabs(lf.x - rf.x) < height) {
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

    // 6. Guard: the other arm moves out of the punch's way.
    if (attackBody && (attackType == ATTACK_LEFT_HAND || attackType == ATTACK_RIGHT_HAND)) {
        b2Body* elbow = attackType == ATTACK_LEFT_HAND ? rightElbow : leftElbow;
        const b2Vec2 d = elbow->GetPosition() - ch;
        if (b2Dot(d, dir) > 0) {
            b2Vec2 n = GameUtility::UnitVector(GameUtility::Perpendicular(d));
            if (b2Cross(dir, n) < 0) n = -n;
            Push(elbow, (0.2f * attackImpulse) * n);
        }
    }

    // 7. Legs in the air hang down, the torso stands up.
    if (IsFlying() && !attackBody && !stunned) {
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

    // 8. Catching step: a chest far beyond the feet makes a foot step out under it.
    if (!IsFlying() && moving == 0 && !attackBody) {
        const float lo = std::fmin(lf.x, rf.x), hi = std::fmax(lf.x, rf.x);
        if (ch.x - lo < -0.4f * height || ch.x - hi > 0.4f * height) {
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
    }

    // 9. Muscles.
    const bool kicking = attackBody && attackType >= ATTACK_LEFT_FOOT && attackType <= ATTACK_RIGHT_KNEE;
    const bool pinned = !IsFlying();
    float f = 0;
    if (!stunned) {
        if (kicking)
            f = 0.8f;
        else if (!attackBody && pinned && standingState == 0)
            f = 1;
    }
    if (f > 0) {
        // a. Breathing.
        bobCounter = static_cast<int>(bobCounter + bobDirection * ff);
        if (bobCounter < 1 || bobCounter >= 100) {
            bobDirection = -bobDirection;
            if (bobDirection > 0) bobArms = true;
        }
        // b. Legs: the hip is held up above the feet.
        float k = f * muscleStiffness;
        float tx = 0.5f * (lf.x + rf.x);
        if (leftFootPin && rightFootPin)
            tx += swayFactor * (lf.x - rf.x);
        else if (!attackBody)
            k *= 1.1f;
        if (attackType != ATTACK_LEFT_FOOT && attackType != ATTACK_LEFT_KNEE)
            spring(hip, hip->GetLocalPoint(b2Vec2(tx, lf.y - 2 * s)), leftFoot, b2Vec2(0, 0), k);
        if (attackType != ATTACK_RIGHT_FOOT && attackType != ATTACK_RIGHT_KNEE)
            spring(hip, hip->GetLocalPoint(b2Vec2(tx, rf.y - 2 * s)), rightFoot, b2Vec2(0, 0), k);
        // c. Arms.
        k = f * muscleStiffness;
        const float a = bobArms ? 0.004f * s * bobCounter : 0.0f;
        spring(leftHand, b2Vec2(0, 0), chest, leftHandOffset + b2Vec2(a, 0), k);
        spring(rightHand, b2Vec2(0, 0), chest, rightHandOffset + b2Vec2(-a, 0), k);
        // d. Fists on the line of the forearm.
        const b2Vec2 reach(lengths[6], 0);
        for (int side = 0; side < 2; ++side) {
            b2Body* hand = side == 0 ? leftHand : rightHand;
            b2Body* elbow = side == 0 ? leftElbow : rightElbow;
            b2Body* box = side == 0 ? leftHandBox : rightHandBox;
            const b2Vec2 forearm = hand->GetPosition() - elbow->GetPosition();
            const float theta = std::atan2(forearm.y, forearm.x);
            spring(hand, GameUtility::RotateVector(reach, theta - hand->GetAngle()), box, b2Vec2(0, 0),
                   0.75f * muscleStiffness);
        }
        // e. Spine, stretched upright and breathing.
        const float k2 = 1.2f * muscleStiffness;
        const float y = GameUtility::GetMappingValue(static_cast<float>(bobCounter), 0, 100, 4 * s, -2 * s);
        spring(chest, b2Vec2(0, 0), hip, spineOffset + b2Vec2(0, y), 1.25f * k2);
        // f. Head.
        spring(head, b2Vec2(0, 0), chest, headOffset, 1.2f * k2);
    } else if (pinned && !stunned) {
        spring(head, b2Vec2(0, 0), chest, headOffset, 1.2f * muscleStiffness);
    }

    // 10. Feet drawn together after a jump.
    const float legLength = lengths[4] + lengths[5];
    const float feetApart = (rf - lf).Length();
    if (standBlockTime > 0 && feetApart > legLength) {
        const float k = feetApart / (2 * legLength) * 0.8f * muscleStiffness;
        const float mx = 0.5f * (lf.x + rf.x);
        spring(hip, hip->GetLocalPoint(b2Vec2(mx, lf.y - 2 * s)), leftFoot, b2Vec2(0, 0), k);
        spring(hip, hip->GetLocalPoint(b2Vec2(mx, rf.y - 2 * s)), rightFoot, b2Vec2(0, 0), k);
        spring(leftFoot, b2Vec2(0, 0), rightFoot, b2Vec2(0, 0), k);
    }

    // 11. Limb links recover their stiffness after an attack.
    if (!attackBody && springHz < normalSpringHz) {
        springHz += ff * 0.1f;
        UpdateBodySpringHez();
    }

    // 12. Energy.
    if (energy < energyMax) {
        float gain = ff * energyRate * ws;
        if (powerRising) gain *= 1.5f;
        if (attackCount >= 1) gain *= 0.2f;
        energy = std::fmin(energy + gain, energyMax);
    } else {
        energy = energyMax;
    }

    // 13.
    if (standBlockTime > 0) standBlockTime -= ff * ws;

    // 14. Unstick a fighter hanging still in the air or walking on the spot.
    if ((IsFlying() || moving != 0) && !stunned && idle) {
        jumped = false;
        attackCount = 0;
        ForceStopMoving();
        EndIdle();
    }
}
