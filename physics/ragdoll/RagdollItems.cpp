// Holding items in the two hand boxes, picking them up by punching, giving them back.
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollDelegate.h"
#include "shell/GameUtility.h"

// Turning a hand off only blocks new pickups: an item already in it stays held, and ItemUpdate
// goes on updating it.
void Ragdoll::SetPickupItemAbility(bool left, bool right) {
    leftPickup = left;
    rightPickup = right;
}

bool Ragdoll::CanPickupItem() { return (leftPickup && !leftItem) || (rightPickup && !rightItem); }

// A hand is free when its pickup is enabled and it holds nothing. With both free a random draw
// picks the side.
BodyTypeEnum Ragdoll::GetFreeHandToPickUpItem() {
    const bool left = leftPickup && !leftItem, right = rightPickup && !rightItem;
    if (left && right) return GameUtility::RandomInt(0, 1) == 1 ? BODY_LEFT_HAND_BOX : BODY_RIGHT_HAND_BOX;
    if (right) return BODY_RIGHT_HAND_BOX;
    if (left) return BODY_LEFT_HAND_BOX;
    return BODY_NONE;
}

// Any part other than the two hand boxes means either hand, so the result is null only when both
// are empty.
RDItem* Ragdoll::GetUsingItem(BodyTypeEnum part) {
    if (part == BODY_LEFT_HAND_BOX) return leftItem;
    if (part == BODY_RIGHT_HAND_BOX) return rightItem;
    if (leftItem && rightItem) return GameUtility::RandomInt(0, 1) == 1 ? leftItem : rightItem;
    return leftItem ? leftItem : rightItem;
}

BodyTypeEnum Ragdoll::GetRDPartHoldingItem(RDItem* item) {
    if (!item) return BODY_NONE;
    if (item == leftItem) return BODY_LEFT_HAND_BOX;
    if (item == rightItem) return BODY_RIGHT_HAND_BOX;
    return BODY_NONE;
}

// Any part other than the left hand box counts as the right one. The item that was in the box is
// deleted, so a null item destroys what the hand held; ReturnItemToWorld lets it go alive.
void Ragdoll::TakeItem(RDItem* item, BodyTypeEnum part) {
    RDItem*& box = part == BODY_LEFT_HAND_BOX ? leftItem : rightItem;
    RDItem*& other = part == BODY_LEFT_HAND_BOX ? rightItem : leftItem;
    if (item && item == other) other = nullptr;  // moves to the other hand instead of being held twice
    // Taking the item the box already holds must not delete it, so only the delegate and the owner
    // are set again.
    if (item != box) {
        delete box;
        box = item;
    }
    if (!item) return;
    if (delegate) {
        delegate->TakeItemOutWorld(item);  // never owned by the world and a hand at once
        delegate->AddWorldDelegateForItem(item);
    }
    item->SetOwner(this);
}

// The hands let go before the world gets the item. A slot still pointing at it would let
// ItemUpdate delete an item that the world lists.
void Ragdoll::ReturnItemToWorld(RDItem* item) {
    if (!item) return;
    if (item == leftItem) leftItem = nullptr;
    if (item == rightItem) rightItem = nullptr;
    if (delegate) delegate->ReturnItemToWorld(item);
}

// An item picked up here gets its first update in the next frame, since it has left the world's
// list by the time the world updates its items.
void Ragdoll::ItemUpdate(GameContext* ctx) {
    if (leftItem) {
        leftItem->Update(ctx);
    } else if (RDItem* item = TryTakeItem(BODY_LEFT_HAND_BOX)) {
        leftItem = item;
        item->SetOwner(this);
    }
    if (rightItem) {
        rightItem->Update(ctx);
    } else if (RDItem* item = TryTakeItem(BODY_RIGHT_HAND_BOX)) {
        rightItem = item;
        item->SetOwner(this);
    }
    // Cleared after both hands have tried, so a punch that missed its target does not pass it on
    // to a later punch.
    if (!IsAttacking()) pickupTarget = nullptr;
    if (leftItem && !leftItem->alive) {
        delete leftItem;
        leftItem = nullptr;
    }
    if (rightItem && !rightItem->alive) {
        delete rightItem;
        rightItem = nullptr;
    }
}

// Works only during a punch of the same hand. The returned item is already out of the world, so
// the caller must store it.
RDItem* Ragdoll::TryTakeItem(BodyTypeEnum box) {
    const bool left = box == BODY_LEFT_HAND_BOX;
    if (!bone || !delegate || !(left ? leftPickup : rightPickup)) return nullptr;
    if (bone->GetAttackType() != (left ? ATTACK_LEFT_HAND : ATTACK_RIGHT_HAND)) return nullptr;
    // With a half size of 0.5 and the hand at (2, 3) the box runs from (1.5, 2.5) to (2.5, 3.5).
    const float r = bone->GetFixPointHalfSize();
    const b2Vec2 hand = bone->GetBodyPartPosition(left ? BODY_LEFT_HAND : BODY_RIGHT_HAND);
    const b2Vec2 lower = hand - b2Vec2(r, r), upper = hand + b2Vec2(r, r);
    RDItem* item = nullptr;
    // A chosen target shuts out the others: until the hand reaches it, no other item is taken,
    // even one that touches the hand.
    if (pickupTarget) {
        if (!delegate->CanTakeItem(pickupTarget, lower, upper)) return nullptr;
        item = pickupTarget;
        pickupTarget = nullptr;
    } else {
        item = delegate->GetHittestItem(lower, upper);
    }
    if (!item) return nullptr;
    delegate->TakeItemOutWorld(item);
    if (bone->IsAttackJump()) {
        bone->DoAttackJump();
    } else {
        bone->StopAttacking();
        grabTime = 10;
    }
    return item;
}

// A throw item in the punching hand is enough by itself; otherwise the fighter must be bending
// with a shot skill.
bool Ragdoll::IsFire(AttackTypeEnum t) {
    if (t != ATTACK_LEFT_HAND && t != ATTACK_RIGHT_HAND) return false;
    RDItem* item = t == ATTACK_LEFT_HAND ? leftItem : rightItem;
    if (item && item->IsThrowItem()) return true;
    return IsBending() && skill->IsShotSkill();
}
