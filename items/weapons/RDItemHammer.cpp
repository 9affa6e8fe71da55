/*
 * Gives the held weapon a free spin in place of the timed swing of RDItemMelee. StartAttack sets a
 * signed spin step, UpdateAttackBodyTransform adds it on each tick of the punch, and UpdateIdle
 * keeps calling that while the step shrinks to zero. The inherited Update picks which of them runs
 * and looks for touched fighters during the punch, not during the run-down.
 */
#include "items/weapons/RDItemHammer.h"

#include <cmath>

#include "physics/ragdoll/RDBone.h"
#include "shell/GameUtility.h"

namespace {
const RDMeleeDef HAMMER = {RD_ITEM_HAMMER,
                           "game_images/rdworld/hammer",
                           6,
                           1.0f,
                           b2Vec2(3.5f, 0.5f),
                           true,
                           false,
                           10,
                           300,
                           300,
                           nullptr,
                           SOUND_TEXT_WIND,
                           "attack_impact_strong",
                           GameColor(1, 1, 1, 1)};
constexpr float SPIN = 0.4f;
constexpr float SPIN_DOWN = 0.02f;  // per update, whatever the frame factor
}  // namespace

RDItemHammer::RDItemHammer(PhysicWorld* physicWorld, b2Vec2 position) : RDItemMelee(physicWorld, position, HAMMER) {}

// BeginSwing is not used here, so the 10 swing ticks and the null swing sound of HAMMER play no
// part.
void RDItemHammer::StartAttack() {
    const b2Vec2 direction = OwnerBone()->GetAttackDirect();
    swingStep = direction.x < 0 ? -SPIN : SPIN;
    targetAngle = GameUtility::VecToRot(direction);
    Word(SOUND_TEXT_WIND, GetPosition());
}

void RDItemHammer::UpdateAttackBodyTransform(GameContext* context) {
    const float angle = GetBodyAngle() + swingStep * OwnerTick(context);
    PlaceAt(angle);
    // Taken from the angle just reached, so when the spin hits zero the hammer follows the hand
    // from there without a jump.
    holdAngle = angle - HandAngle();
}

void RDItemHammer::UpdateIdle(GameContext* context) {
    if (swingStep == 0) {
        UpdateBodyTransform();
        return;
    }
    // The float steps of 0.02 would leave a crumb of spin after the twentieth.
    if (std::fabs(swingStep) <= SPIN_DOWN * 1.001f)
        swingStep = 0;
    else
        swingStep -= std::copysign(SPIN_DOWN, swingStep);
    UpdateAttackBodyTransform(context);
}

void RDItemHammer::HitFighter(RDBone* victim, b2Body* touched) {
    // The angle is drawn for a hit to the right and mirrored for one to the left: 0.5236 gives
    // about (0.87, 0.5) or (-0.87, 0.5), and with push 300 an impulse of about (260, 150) or
    // (-260, 150).
    b2Vec2 direction = GameUtility::RotToVec(GameUtility::RandomFloat(0.5236f, 1.3962666f));
    if (OwnerBone()->GetAttackDirect().x < 0) direction.x = -direction.x;
    victim->BeAttacked(touched, HitDamage(), def.hurtingTime, direction, HIT_ITEM, static_cast<RDItem*>(this));
    victim->ApplyLinearImpulse(def.push * direction, touched->GetPosition());
    Play(def.hitSound);
    Word(SOUND_TEXT_BOP_COMBO, touched->GetPosition());
}
