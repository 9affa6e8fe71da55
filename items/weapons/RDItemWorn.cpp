/*
 * Places a worn item's body as soon as it is taken; without a swing sound a punch shows no word
 * either.
 */
#include "items/weapons/RDItemWorn.h"

void RDItemWorn::SetOwner(Ragdoll* fighter) {
    TakeIntoHand(fighter, true);
    UpdateBodyTransform();
}

void RDItemWorn::StartAttack() {
    if (!def.swingSound) return;
    Play(def.swingSound);
    Word(def.swingWord, GetPosition());
}
