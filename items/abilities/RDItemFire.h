#pragma once
#include "items/abilities/RDItemSpell.h"

class FireItemAura;
class RDExploreEffect;

// The fire spell: a glowing fireball that the punch of its hand throws along the punch.
// It flies 1.6 units a world tick for 100 world ticks and bursts at its first touch of a
// fighter of another group or of the ground (the orange burst); from there on it stays
// put and hits each fighter its radius-1 circle touches once (power + the thrower's
// strength at the throw, pushed along the flight) until the burst is over. A fireball
// that meets nothing vanishes at the end of its flight.
//
// The thrown fireball is a weightless dynamic sensor moved by the item, so that it meets
// static ground too. Ownership as RDBodyItem; the aura and the burst are owned. Main
// thread only.
class RDItemFire : public RDItemSpell {
public:
    RDItemFire(PhysicWorld* world, b2Vec2 position);
    ~RDItemFire() override;

    // RDItem
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // Throws the fireball along the direction; nothing once thrown.
    void StartFire(b2Vec2 direction);
    void Release(b2Vec2 toward) override { StartFire(toward); }
    void CheckHitTarget();
    // The flight is over: the hit list is cleared.
    void StopFire();

    static constexpr float FLIGHT_TICKS = 100;
    static constexpr float SPEED = 1.6f;

    RDExploreEffect* burst = nullptr;
    FireItemAura* aura = nullptr;
    bool firing = false;
    bool exploded = false;
    float fireDuration = FLIGHT_TICKS;
    float fireTime = 0;
    b2Vec2 direction = b2Vec2(0, 0);
    b2Vec2 lastPosition = b2Vec2(0, 0);
};
