/*
 * Defines the glove's values and replaces three steps of the worn weapon: what happens to the
 * fist, to a touched fighter and to one that is hit. TouchFighter shortens the punch first and
 * then leaves the rest of the touch to RDItemMelee.
 */
#include "items/weapons/RDItemGlove.h"

#include "physics/ragdoll/RDBone.h"

namespace {
const RDMeleeDef GLOVE = {RD_ITEM_GLOVE,
                          "game_images/rdworld/glove",
                          3.2f,
                          1.6f,
                          b2Vec2(3.5f, 0.5f),
                          false,
                          false,
                          0,
                          60,
                          250,
                          nullptr,
                          SOUND_TEXT_BOP_COMBO,
                          "attack_impact_strong",
                          GameColor(0, 0, 0, 1),
                          0.5f,
                          1};
}  // namespace

RDItemGlove::RDItemGlove(PhysicWorld* physicWorld, b2Vec2 position) : RDItemWorn(physicWorld, position, GLOVE) {}

void RDItemGlove::DisableFist(RDBone* holder) { holder->DisableAttackDamage(); }

void RDItemGlove::TouchFighter(RDBone* victim, b2Body* touched) {
    // Repeated touches shrink the time quickly: 16 ticks left become 8, then 4, besides the normal
    // countdown.
    if (RDBone* holder = OwnerBone()) holder->attackTime *= 0.5f;  // even when already hit
    RDItemMelee::TouchFighter(victim, touched);
}

void RDItemGlove::HitFighter(RDBone* victim, b2Body* touched) {
    // The holder is used unchecked, so a hit needs the glove to be on a hand.
    const b2Vec2 direction = OwnerBone()->GetAttackDirect();
    Play(def.hitSound);
    victim->BeAttacked(touched, HitDamage(), def.hurtingTime, direction, HIT_ITEM, static_cast<RDItem*>(this));
    // The push goes to the victim as a whole, applied at the glove's position rather than at the
    // touched body.
    victim->ApplyLinearImpulse(def.push * direction, GetPosition());
    Word(SOUND_TEXT_BOP_COMBO, touched->GetPosition());
}
