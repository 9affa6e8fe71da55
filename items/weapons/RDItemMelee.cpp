/*
 * Carries a hand weapon from lying on the ground through being held to swinging and hitting, with
 * the figures taken from an RDMeleeDef. Update drives it: it compares the holder's attack time
 * with the last one to find new punches, then either lets the weapon follow the hand or turns it
 * and strikes the fighters it touches. Swings share hitBones, which both stops repeat hits and
 * tells EndSwing whether a use was spent. Subclasses replace single steps through the virtual
 * hooks.
 */
#include "items/weapons/RDItemMelee.h"

#include <algorithm>
#include <cmath>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

// The def is kept by reference, so it must outlive the item. The grip is measured from the centre:
// a 9 long blade held 1.3 from the back has it at 1.3 - 4.5 = -3.2.
RDItemMelee::RDItemMelee(PhysicWorld* w, b2Vec2 position, const RDMeleeDef& d)
    : RDBodyItem(w, d.type, d.image), def(d), grip(d.gripFromBack - d.length / 2, 0) {
    SetSpriteWidth(def.length);
    if (!world) return;
    const float h = def.length / 2, half = def.bladeHalfWidth;
    const b2Vec2 centre = position + b2Vec2(0, h);
    const float angle = GameUtility::RandomFloat(-1.7708f, -1.3707999f);  // the tip points down
    b2Body* made = nullptr;
    if (def.circleRadius > 0) {
        made = CorePhysicUtility::CreateCircleBody(world->world, def.circleRadius, position, angle, 0);
    } else if (def.boxBody) {
        made = CorePhysicUtility::CreateRectBody(world->world, h, height / 4, centre, angle, 0);
    } else {
        // A strip with its point at +x, narrowing over the last half width; for length 9 and half
        // width 0.5 the taper runs from x = 4 to 4.5.
        const std::vector<b2Vec2> blade = {b2Vec2(-h, half), b2Vec2(-h, -half), b2Vec2(h - half, -half), b2Vec2(h, 0),
                                           b2Vec2(h - half, half)};
        made = CorePhysicUtility::CreatePolygonBody(world->world, blade, centre, angle, 0);
    }
    LieInWorld(made);
}

void RDItemMelee::SetOwner(Ragdoll* fighter) {
    TakeIntoHand(fighter, true);
    // Must follow TakeIntoHand, as it needs the new hand's angle. Body at -1.5 and hand at 0.5
    // give -2, so a hand turned to 1 puts the body at -1.
    holdAngle = GetBodyAngle() - HandAngle();
}

bool RDItemMelee::QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) {
    if (!body) return false;
    return GameUtility::ChechOverlapRectangle(centre, halfSize, 0, body->GetPosition(), def.hitHalfSize,
                                              body->GetAngle());
}

void RDItemMelee::Update(GameContext* context) {
    if (!StepLife(context)) return;
    RDBone* holder = OwnerBone();
    if (!holder || !body || !HandBox()) return;
    attacking = IsHandAttacking();
    if (!attacking) {
        EndSwing();
        // Back to 0, so that the next punch counts as new even if it is shorter than the last.
        lastAttackDuration = 0;
        UpdateIdle(context);
        return;
    }
    const float duration = holder->GetAttackDuration();
    // Within one punch the time is not expected to rise: 6, 5, then 8 means a second punch
    // followed without a pause.
    if (duration > lastAttackDuration) {  // a new punch began
        EndSwing();
        // Tested after EndSwing, which may just have taken the last use.
        if (uses >= 1) StartAttack();
    }
    lastAttackDuration = duration;
    if (uses < 1) {  // spent: it stays with the hand while it fades
        UpdateIdle(context);
        return;
    }
    UpdateAttackBodyTransform(context);
    DisableFist(holder);
    ForEachTouchedFighter([this](RDBone* victim, b2Body* touched) { TouchFighter(victim, touched); });
}

void RDItemMelee::EndSwing() {
    // Three fighters hit in one swing still cost one use, and a miss costs none. Clearing the list
    // keeps the idle calls of each tick from charging again.
    if (!hitBones.empty()) uses -= 1;
    hitBones.clear();
}

// ---------------- The swing ----------------

void RDItemMelee::StartAttack() {
    const b2Vec2 direction = OwnerBone()->GetAttackDirect();
    const float turn = GameUtility::AngleBetweenTwoVector(GameUtility::RotToVec(GetBodyAngle()), direction);
    BeginSwing(turn, GameUtility::VecToRot(direction), def.swingTicks);
}

void RDItemMelee::BeginSwing(float turn, float target, float ticks) {
    targetAngle = target;
    swingTime = ticks;
    // The sign of the turn gives the way round; ticks must not be 0. A turn of 1.5 over 10 ticks
    // is 0.15 a tick.
    swingStep = turn / ticks;
    Play(def.swingSound);
    Word(def.swingWord, GetPosition());
}

void RDItemMelee::UpdateAttackBodyTransform(GameContext* context) {
    const float step = OwnerTick(context);
    float angle = targetAngle;
    // The last step is not shortened: with steps of 3, a 10-tick swing adds 12 ticks of turn, and
    // the next tick sets the exact target.
    if (swingTime > 0) {
        swingTime -= step;
        angle = GetBodyAngle() + swingStep * step;
    }
    PlaceAt(angle);
    // Uses the target rather than the present angle, so a punch cut short leaves the weapon at its
    // final pose.
    holdAngle = targetAngle - HandAngle();  // after the swing it keeps pointing the way it struck
}

void RDItemMelee::UpdateBodyTransform() { PlaceAt(HandAngle() + holdAngle); }

void RDItemMelee::PlaceAt(float angle) {
    b2Body* hand = HandBox();
    if (!hand || !body) return;
    // With grip (-3.2, 0), angle 0 and the hand at (0, 0), the centre lands at (3.2, 0).
    B2Compat::SetTransform(body, hand->GetPosition() - GameUtility::RotateVector(grip, angle), angle);
}

// ---------------- Hits ----------------

void RDItemMelee::DisableFist(RDBone* holder) { holder->DisableHitting(); }

void RDItemMelee::TouchFighter(RDBone* victim, b2Body* touched) {
    if (std::find(hitBones.begin(), hitBones.end(), victim) != hitBones.end()) return;
    // Returns before the victim is recorded, so touching a beaten fighter spends no use.
    if (victim->GetHealth() <= 0) return;  // a beaten fighter takes no more hits
    HitFighter(victim, touched);
    hitBones.push_back(victim);
}

float RDItemMelee::HitDamage() const {
    RDBone* holder = OwnerBone();
    return power + (holder ? holder->GetStrength() : 0.0f);
}

void RDItemMelee::HitFighter(RDBone* victim, b2Body* touched) {
    const b2Vec2 direction = OwnerBone()->GetAttackDirect();
    victim->BeAttacked(touched, HitDamage(), def.hurtingTime, direction, HIT_ITEM, static_cast<RDItem*>(this));
    // Applied at the centre of mass, so the push adds no spin to the touched body.
    touched->ApplyLinearImpulse(def.push * direction, touched->GetWorldCenter(), true);
    Play(def.hitSound);
}

// ---------------- Drawing ----------------

void RDItemMelee::Draw(GameGraphic* graphic) {
    if (!alive || !graphic || !body) return;
    graphic->BackupColor();
    DrawSprite(graphic, Tint(alpha));
    DrawAttackEffect(graphic);
    graphic->RestoreColor();
}

void RDItemMelee::DrawAttackEffect(GameGraphic* graphic) {
    if (attacking) attackEffect.Add(sprite, Tint(0.5f));
    // Drawn outside swings too, so that snapshots already kept can still show after the punch.
    attackEffect.Draw(graphic);
}
