#pragma once
#include <vector>

#include "items/RDBodyItem.h"

// What the fire, air and lightning items and the ki ball share: a circle body of radius
// 1 that lies like every body item, a static sensor of the holder's group in the hand,
// where it follows the hand box keeping its angle, and a release with the punch of that
// hand once it has reached its target. Each subclass says what the release does.
// Ownership as RDBodyItem. Main thread only.
class RDItemSpell : public RDBodyItem {
public:
    // RDItem
    bool IsThrowItem() override { return true; }
    void SetOwner(Ragdoll* fighter) override { TakeIntoHand(fighter, true); }
    // The box of half size (1, 1) at the body.
    bool QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) override;

    std::vector<RDBone*> hitBones;  // fighters already damaged

protected:
    // The fire item's body turns freely; the others keep their angle and grip with
    // friction 10.
    RDItemSpell(PhysicWorld* world, RDItemTypeEnum type, b2Vec2 position, bool steady);

    // The tick of a fire or air item before its flight: it lies while nobody holds it; held,
    // it follows the hand and is let loose (Release) along the punch once the punch has
    // reached its target. Alpha 1 from the hold on. True when that was the whole tick, false
    // once released: the flight is the subclass's.
    bool StepToRelease(GameContext* context);
    // Lets the item loose along that direction; nothing by default.
    virtual void Release(b2Vec2 direction) {}
    // Moves the body onto the holding hand box, keeping its angle; false in no hand box.
    bool FollowHand();
    // The holding hand's punch has reached its target.
    bool IsReleaseDue() const;
    // The body's circle grows (or shrinks) to that radius.
    void SetRadius(float radius);
    bool HasHit(RDBone* bone) const;
};
