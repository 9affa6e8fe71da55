/*
 * Turns punches into shots: UpdateShots watches the attack duration for a new swing, and once that
 * swing reaches its target, StartFire has the subclass make an item and gives it to the fighter
 * through the delegate. The shot uses up newSwing, so a punch that stays at its target for several
 * ticks fires once.
 */
#include "items/abilities/RDShotSkill.h"

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDSkillDelegate.h"
#include "shell/GameContext.h"

RDShotSkill::RDShotSkill(PhysicWorld* physicWorld, SkillTypeEnum skillType, const GameColor& colour)
    : world(physicWorld), color(colour) {
    type = skillType;
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
}

void RDShotSkill::UpdateShots(float f) {
    if (!active && color.a <= 0) return;
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone) return;
    const AttackTypeEnum attack = bone->GetAttackType();
    if (attack != ATTACK_LEFT_HAND && attack != ATTACK_RIGHT_HAND) {
        // From 0, the next punch counts as a rise even if it lasts no longer than the one before.
        lastAttackDuration = 0;
        return;
    }
    if (bone->GetAttackDuration() > lastAttackDuration) newSwing = true;
    lastAttackDuration = bone->GetAttackDuration();
    if (!auraOnly) {
        bone->DisableHitting();
        if (newSwing && bone->IsReachAttackTarget()) {
            newSwing = false;
            StartFire(attack == ATTACK_LEFT_HAND ? BODY_LEFT_HAND_BOX : BODY_RIGHT_HAND_BOX);
        }
    }
    if (!active) color.a -= 0.05f * f;
}

void RDShotSkill::StartFire(BodyTypeEnum hand) {
    if (!delegate) return;
    RDItem* item = MakeShot();
    item->SetGameSoundText(soundText);
    item->power = power;
    delegate->TakeItem(item, hand);
}
