#pragma once
#include "items/abilities/RDItemSpell.h"

class AirFireAura;
class AirItemAura;

// The air spell: the punch of its hand lets loose a wind cone (a triangle 12 long and 6
// wide at the back) that travels 1.65 units a world tick along the punch for 70 / 0.9
// world ticks. Every fighter body it sweeps (never the thrower's group) is carried along
// at 70 units a second; each fighter takes power + the thrower's strength at the release
// once, and harmless hits on every later frame of contact.
//
// Ownership as RDBodyItem; the auras are owned (the item aura until the release, the
// stream after it). Main thread only.
class RDItemAir : public RDItemSpell {
public:
    RDItemAir(PhysicWorld* world, b2Vec2 position);
    ~RDItemAir() override;

    // RDItem
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // Lets the wind loose along the direction from position; nothing once released.
    void StartFire(b2Vec2 direction);
    // The wind's centre at the ball, then StartFire.
    void Release(b2Vec2 toward) override;
    void CheckHitTarget();

    static constexpr float SPEED = 1.65f;
    static constexpr float CARRY_SPEED = 70;

    AirItemAura* itemAura = nullptr;  // until the release
    AirFireAura* fireAura = nullptr;  // after it
    bool firing = false;
    float fireDuration = 70;
    float fireTime = 0;
    b2Vec2 direction = b2Vec2(0, 0);
    b2Vec2 position = b2Vec2(0, 0);  // the wind's centre once released
    float streamWidth = 10;
    float streamLength = 15;
};
