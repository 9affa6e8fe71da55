/*
 * Carries out the bot's strikes, item use and pick-ups. Each handler works in two phases told
 * apart by chosenAttack: while it is ATTACK_NONE the handler picks a limb, fixes aimPoint and
 * loads aimTimer; afterwards it waits for aimTimer to run out and hands limb and point to the
 * delegate's AttackControl. A true result sends the bot to AI_IDLE, a false one leaves the state
 * alone so the strike is tried again on the next call. The handlers only load and test the timers,
 * and they rely on chosenAttack being ATTACK_NONE when a fresh attack begins.
 */
#include <algorithm>
#include <cmath>

#include "physics/control/RDControlAI.h"
#include "physics/core/PhysicConstants.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControlDelegate.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

// ---------------- Helpers ----------------

float RDControlAI::GetHeight() {
    // Zero without a delegate or bone, which also brings GetAttackDistance down to 0.
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    return bone ? bone->GetHeight() : 0;
}

float RDControlAI::GetAttackDistance() {
    // A height of 40 gives a reach of 70, or 84 with SKILL_KI.
    float d = 1.75f * GetHeight();
    if (delegate && delegate->GetBendingType() == SKILL_KI) d *= 1.2f;
    return d;
}

// Null gives false, just as a thrown item does, so a caller that must tell the two apart tests the
// pointer first.
bool RDControlAI::IsUsingMelee(RDItem* item) { return item && !item->IsThrowItem(); }

bool RDControlAI::CanFire(float d) {
    if (d > 85) return false;
    for (BodyTypeEnum box : {BODY_LEFT_HAND_BOX, BODY_RIGHT_HAND_BOX}) {
        RDItem* item = delegate->GetUsingItem(box);
        if (item && !IsUsingMelee(item)) return true;
    }
    // With no thrown item in either hand, only an active lightning or fire skill counts as a shot.
    if (delegate->IsBending()) {
        const int skill = delegate->GetBendingType();
        return skill == SKILL_LIGHTNING || skill == SKILL_FIRE;
    }
    return false;
}

bool RDControlAI::CanSlash(float d, RDItem* item) {
    // With an attack distance of 70 and a melee distance of 20, the target must be nearer than 70
    // + 18 = 88.
    return item && d < GetAttackDistance() + 0.9f * item->GetMeleeDistance();
}

bool RDControlAI::CanSlash(float d) {
    // Rules out a target too far below: with a height of 40 and ownPoint.y at 100, targetPoint.y
    // must be above 76.
    if (!(targetPoint.y > ownPoint.y - 0.6f * GetHeight())) return false;
    return CanSlash(d, delegate->GetUsingItem(BODY_LEFT_HAND_BOX)) ||
           CanSlash(d, delegate->GetUsingItem(BODY_RIGHT_HAND_BOX));
}

bool RDControlAI::CanPickItem(RDItem* item, float heights) {
    if (!item || !item->IsWeapon()) return false;
    if (delegate->GetBone()->IsFlying() || delegate->GetUsingItem(BODY_NONE)) return false;
    // The limit is in own body heights, so the 2 from PickUpItem allows 80 units for a height of
    // 40.
    return (item->GetPosition() - delegate->GetPosition()).Length() <= heights * GetHeight();
}

namespace {

// True for a missing body, one without fixtures, or one whose first fixture has lost COLLIDE_BODY
// from its mask; further fixtures are not looked at.
bool Broken(b2Body* body) {
    if (!body || !body->GetFixtureList()) return true;
    return !(body->GetFixtureList()->GetFilterData().maskBits & COLLIDE_BODY);
}

}  // namespace

bool RDControlAI::AttackPartAvailable(BodyTypeEnum part) {
    RDBone* bone = delegate->GetBone();
    if (Broken(bone->GetBody(part))) return false;
    switch (part) {
        case BODY_LEFT_HAND:
        case BODY_RIGHT_HAND:
            // Bending rules out both hands, except with SKILL_KI; otherwise a hand must also be
            // empty.
            if (delegate->IsBending() && delegate->GetBendingType() != SKILL_KI) return false;
            return !delegate->GetUsingItem(part == BODY_LEFT_HAND ? BODY_LEFT_HAND_BOX : BODY_RIGHT_HAND_BOX);
        // An elbow or knee is usable only while the hand or foot beyond it is unbroken too.
        case BODY_LEFT_ELBOW:
            return !Broken(bone->GetBody(BODY_LEFT_HAND));
        case BODY_RIGHT_ELBOW:
            return !Broken(bone->GetBody(BODY_RIGHT_HAND));
        case BODY_LEFT_KNEE:
            return !Broken(bone->GetBody(BODY_LEFT_FOOT));
        case BODY_RIGHT_KNEE:
            return !Broken(bone->GetBody(BODY_RIGHT_FOOT));
        default:
            return true;
    }
}

AttackTypeEnum RDControlAI::OptimizeAttack(const b2Vec2& point) {
    RDBone* bone = delegate->GetBone();
    BodyTypeEnum parts[6];
    int count = 0;
    for (BodyTypeEnum p :
         {BODY_LEFT_KNEE, BODY_RIGHT_KNEE, BODY_LEFT_FOOT, BODY_RIGHT_FOOT, BODY_LEFT_HAND, BODY_RIGHT_HAND})
        if (AttackPartAvailable(p)) parts[count++] = p;
    // The three parts farthest from the point to the front, farthest first.
    const int front = std::min(3, count);
    // Partial selection sort: distances 5, 9, 7, 3 become 9, 7, 5, 3 after three rounds. Parts
    // behind the front stay unordered, and a tie keeps the earlier part.
    for (int i = 0; i < front; ++i) {
        int far = i;
        float farDistance = (bone->GetBodyPartPosition(parts[i]) - point).Length();
        for (int j = i + 1; j < count; ++j) {
            const float d = (bone->GetBodyPartPosition(parts[j]) - point).Length();
            if (d > farDistance) {
                far = j;
                farDistance = d;
            }
        }
        std::swap(parts[i], parts[far]);
    }
    // Sees only the front parts, so an available hand that is too near the point gives BODY_NONE.
    auto firstOf = [&](BodyTypeEnum a, BodyTypeEnum b) {
        for (int i = 0; i < front; ++i)
            if (parts[i] == a || parts[i] == b) return parts[i];
        return BODY_NONE;
    };
    // Unlike firstOf, this searches every available part.
    auto listed = [&](BodyTypeEnum p) { return std::find(parts, parts + count, p) != parts + count; };
    // A leg points at the point when both the knee-to-point and the thigh run along the shin.
    auto pointsAt = [&](BodyTypeEnum knee, BodyTypeEnum foot) {
        const b2Vec2 k = bone->GetBodyPartPosition(knee), f = bone->GetBodyPartPosition(foot),
                     h = bone->GetBodyPartPosition(BODY_HIP);
        return b2Dot(point - k, f - k) > 0 && b2Dot(k - h, f - k) > 0;
    };
    BodyTypeEnum chosen = BODY_NONE;
    const int r = GameUtility::RandomInt(0, 4);
    if (r == 1 || r == 2) {
        chosen = firstOf(BODY_LEFT_HAND, BODY_RIGHT_HAND);
    } else if (r == 3 || r == 4) {
        chosen = firstOf(BODY_LEFT_FOOT, BODY_RIGHT_FOOT);
    } else {
        // An unavailable knee counts as pointing, so the branches below can never pick it: a knee
        // chosen alone is listed and its leg does not point at the target.
        const bool left = !listed(BODY_LEFT_KNEE) || pointsAt(BODY_LEFT_KNEE, BODY_LEFT_FOOT);
        const bool right = !listed(BODY_RIGHT_KNEE) || pointsAt(BODY_RIGHT_KNEE, BODY_RIGHT_FOOT);
        if (left && right)
            chosen = BODY_NONE;
        else if (left)
            chosen = BODY_RIGHT_KNEE;
        else if (right)
            chosen = BODY_LEFT_KNEE;
        else
            chosen = firstOf(BODY_LEFT_KNEE, BODY_RIGHT_KNEE);
    }
    // The draw uses indices 0 and 1, hence the need for two parts. With a single part, an
    // unmatched draw stays BODY_NONE.
    if (chosen == BODY_NONE && count > 1) chosen = parts[GameUtility::RandomInt(0, 1)];
    return AttackTypeOfPart(chosen);
}

b2Body* RDControlAI::GetAttackBody() {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    return bone && chosenAttack != ATTACK_NONE ? bone->GetAttackBody(chosenAttack) : nullptr;
}

// On false the bounds are left unwritten, so callers must check the result before using them.
bool RDControlAI::TargetBounds(b2Vec2& lower, b2Vec2& upper) const {
    if (!target || !target->GetBone()) return false;
    target->GetBone()->GetBound(lower, upper);
    return true;
}

bool RDControlAI::Inside(b2Body* body, const b2Vec2& lower, const b2Vec2& upper) const {
    if (!body) return false;
    const b2Vec2 p = body->GetPosition();
    return p.x > lower.x && p.x < upper.x && p.y > lower.y && p.y < upper.y;
}

// ---------------- State handlers ----------------

void RDControlAI::Attack() {
    if (chosenAttack != ATTACK_NONE) {
        // aimPoint is not refreshed here during the delay, so a target that moves on can escape
        // the strike.
        if (aimTimer <= 0 && delegate->AttackControl(chosenAttack, aimPoint, 1.0f, true)) ChangeState(AI_IDLE);
        return;
    }
    if (attackTimer > 0) return;
    b2Vec2 lower, upper;
    if (!TargetBounds(lower, upper)) return;
    const b2Vec2 centre = 0.5f * (lower + upper);
    chosenAttack = OptimizeAttack(centre);
    // No limb was found; the timer and aim are untouched and the next call draws again.
    if (chosenAttack == ATTACK_NONE) return;
    aimTimer = meleeAimDelay;
    attackBody = GetAttackBody();
    if (Inside(attackBody, lower, upper)) {
        aimPoint = centre;
    } else {
        // Aims above the centre: with bounds 40 high and h = 4, the offset runs from 2 to 22.
        const float h = target->GetBone()->GetFixPointHalfSize();
        const float r = GameUtility::RandomFloat(0, upper.y - lower.y);
        aimPoint = centre + b2Vec2(0, (h + r) / 2);
    }
    if (aimingAttack) {
        aimLightIndex = 0;
        aimAlpha = 1;
    }
}

void RDControlAI::UsingSkill() {
    if (chosenAttack != ATTACK_NONE) {
        if (aimTimer > 0) return;
        // A copy, so that the drop correction below does not pile up in aimPoint when
        // AttackControl refuses and the strike is retried.
        b2Vec2 aim = aimPoint;
        RDItem* item =
            delegate->GetUsingItem(chosenAttack == ATTACK_LEFT_HAND ? BODY_LEFT_HAND_BOX : BODY_RIGHT_HAND_BOX);
        if (item) aim.y += item->GetGravityOffset(std::fabs(item->GetPosition().x - aim.x));
        if (delegate->AttackControl(chosenAttack, aim, 1.0f, true)) ChangeState(AI_IDLE);
        return;
    }
    if (delegate->GetBone()->IsFlying()) return;
    RDItem* item = delegate->GetUsingItem(BODY_NONE);
    if (item) {
        const BodyTypeEnum box = delegate->GetRDPartHoldingItem(item);
        // Prefers a hand whose item can reach the target. A melee item out of reach gives way to a
        // thrown item in the other hand; if the other hand is empty or holds melee too, item
        // becomes null and the skill is considered instead.
        RDItem* other = delegate->GetUsingItem(box == BODY_LEFT_HAND_BOX ? BODY_RIGHT_HAND_BOX : BODY_LEFT_HAND_BOX);
        if (CanSlash(distance, other))
            item = other;
        else if (!CanSlash(distance, item) && IsUsingMelee(item))
            item = IsUsingMelee(other) ? nullptr : other;
    }
    if (!item && !delegate->CanBending()) {
        ChangeState(AI_IDLE);
        return;
    }
    if (item)
        chosenAttack =
            delegate->GetRDPartHoldingItem(item) == BODY_LEFT_HAND_BOX ? ATTACK_LEFT_HAND : ATTACK_RIGHT_HAND;
    else
        chosenAttack = GameUtility::RandomInt(0, 1) == 0 ? ATTACK_LEFT_HAND : ATTACK_RIGHT_HAND;
    attackBody = GetAttackBody();
    b2Vec2 lower, upper;
    if (TargetBounds(lower, upper)) {
        const b2Vec2 centre = 0.5f * (lower + upper);
        if (Inside(attackBody, lower, upper)) {
            aimPoint = centre;
        } else {
            const float w = upper.x - lower.x, h = upper.y - lower.y;
            // Spreads the aim over the whole bounds: with w = 20 and h = 40 it lands up to 10
            // sideways and 20 up or down from the centre.
            aimPoint = centre + 0.5f * b2Vec2(GameUtility::RandomFloat(-w, w), GameUtility::RandomFloat(-h, h));
        }
    }
    aimLightIndex = 0;
    aimAlpha = 1;
    // A null item, meaning the skill, is not melee and so takes the shooting branch.
    if (IsUsingMelee(item)) {
        itemSwing = true;
        aimTimer = itemAimDelay;
    } else {
        shooting = true;
        aimTimer = shotAimDelay;
    }
    warningSprite->width = warningSprite->height = warningStart;
    warningSprite->position = aimPoint;
}

void RDControlAI::PickUpItem() {
    // Looked up again on each call, even during the aim delay, so the bot gives up as soon as the
    // item is out of range or its fighter is flying or already holding something.
    RDItem* item = delegate->GetNearestItem(ownPoint);
    if (!CanPickItem(item, 2)) {
        ChangeState(AI_IDLE);
        return;
    }
    if (chosenAttack != ATTACK_NONE) {
        aimPoint = item->GetPosition();
        if (aimTimer > 0) return;
        // The delegate must know which item is meant before the hand strikes at it.
        delegate->SetPickupTarggetItem(item);
        if (delegate->AttackControl(chosenAttack, aimPoint, 1.0f, true)) {
            delegate->GetBone()->DisableHitting();
            ChangeState(AI_IDLE);
            // Set after ChangeState, so that the state change cannot overwrite it.
            skillTimer = 30;
        }
        return;
    }
    // No hand is chosen until the walk has brought the fighter within attack distance.
    if (!GotoTarget(item->GetPosition(), GetAttackDistance())) return;
    delegate->StopMoving();
    if (attackTimer > 0) return;
    const BodyTypeEnum hand = delegate->GetFreeHandToPickUpItem();
    if (hand != BODY_LEFT_HAND_BOX && hand != BODY_RIGHT_HAND_BOX) {
        ChangeState(AI_IDLE);
        return;
    }
    chosenAttack = hand == BODY_LEFT_HAND_BOX ? ATTACK_LEFT_HAND : ATTACK_RIGHT_HAND;
    attackBody = GetAttackBody();
    aimPoint = item->GetPosition();
    // A fixed delay in ticks, not one of the level's delays.
    aimTimer = 30;
    aimLightIndex = 0;
}
