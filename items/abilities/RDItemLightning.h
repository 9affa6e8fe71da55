#pragma once
#include "items/abilities/RDItemSpell.h"
#include "physics/ragdoll/RDTypes.h"

class LightningFireAura;
class LightningItemAura;

// The lightning spell: the punch of its hand strikes the point it aims at. For 70 world
// ticks a circle of radius 5 stands there and a bolt runs from the thrower's hand to it;
// every fighter body inside (never the thrower's group) is hit every frame with a stun of
// 150 ticks, each fighter taking power + the thrower's strength at the strike once and
// harmless hits after that. The frame right after the strike hits nobody.
//
// The item keeps no body of the thrower: the hand is reached through the owner, which is
// cleared when the thrower leaves the world (the bolt then starts at the strike). A strike
// without its thrower fades like a lying item while it lasts. Ownership as RDBodyItem; the
// auras are owned (the crackle until the strike, the bolt after it). Main thread only.
class RDItemLightning : public RDItemSpell {
public:
    RDItemLightning(PhysicWorld* world, b2Vec2 position);
    ~RDItemLightning() override;

    // RDItem
    // Remembers the hand box that took the item.
    void SetOwner(Ragdoll* fighter) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // Strikes at the point; nothing once released.
    void StartFire(b2Vec2 point);
    void CheckHitTarget();
    // The strike is over: the hit list is cleared.
    void StopFire();

    static constexpr float STRIKE_TICKS = 70;
    static constexpr float HURTING = 150;

    LightningItemAura* itemAura = nullptr;  // until the strike
    LightningFireAura* fireAura = nullptr;  // after it
    b2Vec2 position = b2Vec2(0, 0);         // where the auras are: the hand, else the body
    float strikeRadius = 5;
    bool firing = false;
    float fireDuration = STRIKE_TICKS;
    float fireTime = 0;
    b2Vec2 target = b2Vec2(0, 0);
    bool skipCheck = true;  // the first check after the strike hits nobody
    BodyTypeEnum hand = BODY_NONE;

private:
    // The remembered hand box of the owner, null without an owner.
    b2Body* Hand() const;
};
