/*
 * Arms a hand once: Update creates the item at the hand, remembers its pointer and passes it to
 * the delegate; from then on that pointer, which nothing here clears, blocks another gift.
 */
#include "items/abilities/RDPMelee.h"

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItemCreator.h"
#include "physics/ragdoll/RDPluginDelegate.h"

RDPMelee::RDPMelee(PhysicWorld* physicWorld, BodyTypeEnum handBox, RDItemTypeEnum melee)
    : world(physicWorld), hand(handBox), itemType(melee) {
    type = RD_PLUGIN_MELEE;
}

void RDPMelee::Update(GameContext*) {
    if (item || (hand != BODY_LEFT_HAND_BOX && hand != BODY_RIGHT_HAND_BOX)) return;
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone || !itemCreator) return;
    RDItem* made = itemCreator->CreateRDItem(itemType, bone->GetBodyPartPosition(hand));
    // Nothing is remembered on failure, so the next tick tries again.
    if (!made) return;
    made->uses = ENDLESS_USES;
    item = made;
    delegate->TakeItem(made, hand);
}

RDItem* RDPMelee::GetItem() {
    // Compared, never followed: the hand box may have deleted it.
    return item && delegate && delegate->GetUsingItem(hand) == item ? item : nullptr;
}
