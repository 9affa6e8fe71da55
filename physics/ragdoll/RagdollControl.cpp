// The fighter's orders from its control, bending, and the hit report.
#include <cmath>
#include <cstdio>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControl.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollDelegate.h"
#include "physics/ragdoll/SoundText.h"
#include "shell/GameSoundManager.h"
#include "shell/GameUtility.h"

// ---------------- Body orders ----------------

void Ragdoll::Move(float dx) {
    if (bone) bone->Move(dx);
}

void Ragdoll::StopMoving() {
    if (bone) bone->StopMoving();
}

void Ragdoll::Jump(JumpTypeEnum t, const b2Vec2& velocity) {
    if (bone) bone->Jump(t, velocity);
}

void Ragdoll::JumpDown() { Jump(JUMP_DOWN, b2Vec2(0, -50)); }

void Ragdoll::StandUp() {
    if (bone) bone->StandUp();
}

void Ragdoll::LayDown() {
    if (bone) bone->LayDown();
}

void Ragdoll::AttactJump(const b2Vec2& point, float speed) {
    if (bone) bone->AttackJump(point, speed);
}

bool Ragdoll::Attack(AttackTypeEnum t, const b2Vec2& target, float power, bool notWhileAttacking) {
    // A refused attack ends here and makes neither sound nor word. The word appears at the head,
    // whichever part strikes.
    if (!bone || !bone->Attack(t, target, power, notWhileAttacking)) return false;
    if (soundManager) soundManager->PlaySound("attack");
    if (soundText) soundText->AddSoundText(SOUND_TEXT_ATTACK, bone->GetBodyPartPosition(BODY_HEAD));
    return true;
}

// ---------------- Control orders ----------------

void Ragdoll::MovingControl(b2Vec2 point) {
    // Foot positions and height are read below, so the body has to be built first.
    if (!bone || !bone->IsBuilt()) return;
    const b2Vec2 hip = bone->GetPosition();
    b2Vec2 d = point - hip;
    // Normalize returns the distance and leaves d with length 1, so the jump at the end has the
    // same speed for near and far points.
    const float L = d.Normalize();
    // The lower foot stands for the ground level, as y grows upwards.
    const float y0 =
        std::fmin(bone->GetBodyPartPosition(BODY_LEFT_FOOT).y, bone->GetBodyPartPosition(BODY_RIGHT_FOOT).y);
    const float H = 1.1f * bone->GetHeight();
    controlPoint = point;
    // Comes before the branches so that a lying fighter gets up for any order; the short order
    // below lays it down again.
    StandUp();
    // In the air and not idle, the order steers an attack jump instead of walking, and while grab
    // time is left it also triggers the jump's attack.
    if (bone->IsFlying() && !bone->IsIdle()) {
        AttactJump(point, 50);
        if (grabTime > 0) bone->DoAttackJump();
        return;
    }
    // With a height of 100, H is 110, and a point closer than 55 to the hip, in any direction,
    // counts as short.
    if (L < 0.5f * H) {
        LayDown();  // a short order under the fighter
        return;
    }
    // With the lower foot at 0 and H at 110, a point at height 80 means walking and one at 180 a
    // jump. A point below the feet means a drop only if it lies within 110 to either side of the
    // hip; further out the fighter walks towards it.
    if (point.y < y0 + H) {
        if (point.y < y0 && hip.x - H < point.x && point.x < hip.x + H)
            JumpDown();
        else
            Move(point.x - hip.x);
        return;
    }
    // For a point 90 to the side and 120 above the hip, d is (0.6, 0.8) and the jump velocity (36,
    // 48).
    Jump(JUMP_UP, 60 * d);
}

bool Ragdoll::AttackControl(AttackTypeEnum t, const b2Vec2& target, float power, bool notWhileAttacking) {
    controlPoint = target;
    // Asked once before the attack, as the answer sets both the power and whether the striking
    // part may hit: a fire order of power 50 attacks with 20.
    const bool fire = IsFire(t);
    if (fire) power *= 0.4f;
    // Written as a negation so that a NaN power is refused along with zero and negative ones. The
    // control point has already changed by then.
    if (!(power > 0)) return false;
    const bool ok = Attack(t, target, power, notWhileAttacking);
    if (ok) StandUp();
    // The item or the skill does the damage, not the striking part.
    if (fire && bone) bone->DisableHitting();
    return ok;
}

// ---------------- Bending ----------------

bool Ragdoll::IsBending() { return skill && skill->IsActive(); }

SkillTypeEnum Ragdoll::GetBendingType() { return skill ? skill->type : SKILL_NONE; }

void Ragdoll::BendingControl() {
    // IsBending is false without a skill, so the last test is still needed before the skill is
    // used.
    if (!bone || bone->GetHealth() <= 0 || bone->GetMana() <= 0 || IsBending() || !skill) return;
    skill->StartSkill();
}

void Ragdoll::SpecialControl(ControlTypeEnum) { BendingControl(); }

void Ragdoll::StopBending() {
    if (skill) skill->StopSkill();
}

// ---------------- The hit report ----------------

b2Vec2 Ragdoll::WordPoint(b2Body* body) const {
    if (body) return body->GetPosition();
    return bone ? bone->GetBodyPartPosition(BODY_HEAD) : b2Vec2(0, 0);
}

void Ragdoll::BeAttacked(b2Body* body, float damage, const b2Vec2& direction, HitType t, void* source) {
    if (delegate) delegate->RagdollBeAttacked(this, body, damage, direction, t, source);
    // World and control are told of every kind of hit, including a push, which has no sound or
    // word below.
    if (control) control->RagdollBeHitted();
    switch (t) {
        case HIT_BODY: {
            char name[32];
            // The name takes at most 13 letters, 11 characters of number and the terminator, so 32
            // are enough.
            std::snprintf(name, sizeof name, "attack_impact%d", GameUtility::RandomInt(0, 4) + 1);
            if (soundManager) soundManager->PlaySound(name);
            if (soundText) soundText->AddSoundText(SOUND_TEXT_BOP, WordPoint(body));
            break;
        }
        case HIT_STRONG:
            if (soundManager) soundManager->PlaySound("attack_impact_strong");
            if (soundText) soundText->AddSoundText(SOUND_TEXT_BOP_COMBO, WordPoint(body));
            break;
        case HIT_ITEM: {
            // The void pointer carries no type, so this cast relies on the reporter passing an
            // RDItem with HIT_ITEM.
            RDItem* item = static_cast<RDItem*>(source);
            if (!item || !soundText) break;
            // A stab puts its word at the head even when the struck body is known, hence the null;
            // the two laser types use the struck body, and other items add no word.
            if (item->IsStabItem())
                soundText->AddSoundText(SOUND_TEXT_HITTED, WordPoint(nullptr));
            else if (item->type == RD_ITEM_LAZER || item->type == RD_ITEM_LIGHTSABER)
                soundText->AddSoundText(SOUND_TEXT_LAZER_HIT, WordPoint(body));
            break;
        }
        case HIT_PUSH:
            break;
    }
}
