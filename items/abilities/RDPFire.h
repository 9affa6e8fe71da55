#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDPlugin.h"
#include "physics/ragdoll/RDTypes.h"

class PhysicWorld;
class RDItemCreator;

// The throwing hand: an empty hand box grows a throwable item of one type, the first at
// once and each next one 300 world ticks after the last was thrown. The wait counts only
// while the fighter is not attacking and, for a bot, while it is not about to strike with
// this hand.
//
// Ownership: the fighter owns the plugin and the items it takes; the plugin owns nothing
// (the item creator, the factory, outlives it). Main thread only.
class RDPFire : public RDPlugin {
public:
    // hand: BODY_LEFT_HAND_BOX or BODY_RIGHT_HAND_BOX; any other part never gets an item.
    RDPFire(PhysicWorld* world, BodyTypeEnum hand, RDItemTypeEnum item);

    void Update(GameContext* context) override;

    // A new item of the plugin's type at the position, from the item creator; null
    // without one. From the first call on the hand waits regrowDelay between items.
    RDItem* GenItem(const b2Vec2& position);

    static constexpr float REGROW_TICKS = 300;

    RDItemCreator* itemCreator = nullptr;  // not owned; set by the factory
    PhysicWorld* world = nullptr;
    float regrowDelay = 0;
    float regrowCountdown = 0;
    BodyTypeEnum hand;
    RDItemTypeEnum itemType;
};
