#pragma once
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDPlugin.h"
#include "physics/ragdoll/RDTypes.h"

class PhysicWorld;
class RDItemCreator;

// The melee hand: puts one melee item of a type, with practically endless uses, into one
// hand box, once. It replaces what the box held; it never gives a second item, also when
// the first one is gone.
//
// Ownership: the fighter owns the plugin and the item; the plugin only remembers which
// item it gave, and never reaches it once the hand box holds something else (a skill's
// shot or a picked-up weapon may have replaced and deleted it). Main thread only.
class RDPMelee : public RDPlugin {
public:
    // hand: BODY_LEFT_HAND_BOX or BODY_RIGHT_HAND_BOX; any other part never gets an item.
    RDPMelee(PhysicWorld* world, BodyTypeEnum hand, RDItemTypeEnum item);

    void Update(GameContext* context) override;

    // The item given, while the hand box still holds it; null before and after.
    RDItem* GetItem();

    static constexpr int ENDLESS_USES = 1000000000;

    RDItemCreator* itemCreator = nullptr;  // not owned; set by the factory
    PhysicWorld* world = nullptr;
    RDItem* item = nullptr;  // the item given, compared only: it may be gone
    BodyTypeEnum hand;
    RDItemTypeEnum itemType;
};
