#pragma once
#include "items/weapons/RDItemMelee.h"

// A weapon worn on the hand rather than swung: the claw and the glove. It counts swings and
// uses as every hand weapon does, but never turns against the hand: held, it sits on the
// hand box every tick at the hand's angle (turned by a further 3.1416 in the left hand), its
// grip on the box, whether the hand punches or not.
class RDItemWorn : public RDItemMelee {
public:
    // Taken as every hand weapon (a static sensor of the holder's group), then put on the
    // hand at once.
    void SetOwner(Ragdoll* fighter) override;

protected:
    RDItemWorn(PhysicWorld* physicWorld, b2Vec2 position, const RDMeleeDef& definition)
        : RDItemMelee(physicWorld, position, definition) {}

    // A new punch with uses left: the swing sound and word, when the weapon has them.
    void StartAttack() override;
    void UpdateAttackBodyTransform(GameContext*) override { UpdateBodyTransform(); }
    void UpdateBodyTransform() override { PlaceAt(HandAngle()); }
};
