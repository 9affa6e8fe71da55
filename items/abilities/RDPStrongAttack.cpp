/*
 * Replaces the damage of an unarmed strike with its own: while the fighter attacks, Update
 * switches the normal damage off and passes each attack sensor to CheckHitTarget, which walks the
 * sensor's contacts and hits the fighters behind them. The sensors of an attack share hitBones, so
 * two limbs touching one fighter hurt it once.
 */
#include "items/abilities/RDPStrongAttack.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/StructUserData.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDPluginDelegate.h"
#include "shell/GameContext.h"

RDPStrongAttack::RDPStrongAttack(PhysicWorld* physicWorld) : world(physicWorld) {
    type = RD_PLUGIN_STRONG_ATTACK;
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
}

void RDPStrongAttack::Update(GameContext*) {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone || !bone->IsAttacking()) return;
    const AttackTypeEnum attack = bone->GetAttackType();
    if (attack == ATTACK_LEFT_HAND && delegate->GetUsingItem(BODY_LEFT_HAND_BOX)) return;
    if (attack == ATTACK_RIGHT_HAND && delegate->GetUsingItem(BODY_RIGHT_HAND_BOX)) return;
    // Only a rise marks a new attack: from 12 to 30 clears the list, from 30 to 29 keeps it.
    if (bone->GetAttackDuration() > lastAttackDuration) hitBones.clear();  // a new attack
    lastAttackDuration = bone->GetAttackDuration();
    bone->DisableAttackDamage();
    const std::vector<b2Body*>& sensors = bone->attackSensors;
    for (size_t i = sensors.size(); i-- > 0;) CheckHitTarget(bone, sensors[i]);
}

void RDPStrongAttack::CheckHitTarget(RDBone* attacker, b2Body* sensor) {
    if (!attacker || !sensor) return;
    for (b2ContactEdge* edge = sensor->GetContactList(); edge; edge = edge->next) {
        // Box2D lists a contact as soon as the bounding boxes overlap; the shapes may still be
        // apart.
        if (!edge->contact->IsTouching()) continue;
        b2Body* other = edge->other;
        b2Fixture* first = other->GetFixtureList();
        if (!first || first->IsSensor()) continue;
        StructUserData* data = B2Compat::GetStructUserData(other);
        // The kind tells what object points to, so it must be tested before the cast.
        if (!data || data->kind != USER_DATA_RDBONE || !data->object) continue;
        auto* victim = static_cast<RDBone*>(data->object);
        if (victim == attacker) continue;
        // Two touching body parts in one tick take a remaining 16 down to 4.
        attacker->attackTime *= 0.5f;  // for every touch, also of fighters already hit
        if (std::find(hitBones.begin(), hitBones.end(), victim) != hitBones.end()) continue;
        const b2Vec2 direction = attacker->GetAttackDirect();
        victim->BeAttacked(other, extraDamage + attacker->GetStrength(), HURTING_TIME, direction, HIT_STRONG, nullptr);
        hitBones.push_back(victim);
        victim->ApplyLinearImpulse(PUSH * direction, sensor->GetPosition());
    }
}
