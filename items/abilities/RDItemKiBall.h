#pragma once
#include <vector>

#include "items/abilities/RDItemSpell.h"

class KiBall;

// The ki ball: a small wobbling ball in the hand that the punch of that hand launches.
// It grows for 8 frames where the punch left it, then flies 1.8 units a world tick along
// the punch. Ground and walls do not stop it; the first fighter of another group it
// touches is pushed along the flight and the ball bursts: while the burst lasts, every
// fighter of another group within 25 units is hit once (power + the thrower's strength at
// the launch, pushed away from the ball), the first one included. A ball that touches
// nobody fades over the last 30 of its 70 flight ticks and vanishes.
//
// Ownership as RDBodyItem; the drawing is owned. Main thread only.
class RDItemKiBall : public RDItemSpell {
public:
    RDItemKiBall(PhysicWorld* world, b2Vec2 position);
    ~RDItemKiBall() override;

    // RDItem
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // Launches the ball along the direction; nothing once launched.
    void StartFire(b2Vec2 direction);
    void CheckHitTarget();
    void StopFire();

    static constexpr float FLIGHT_TICKS = 70;
    static constexpr float SPEED = 1.8f;
    static constexpr float BURST_RADIUS = 25;

    KiBall* ball = nullptr;
    bool firing = false;
    float fireDuration = FLIGHT_TICKS;
    float fireTime = 0;
    b2Vec2 direction = b2Vec2(0, 0);

private:
    void BurstHits();
    std::vector<Ragdoll*> fighters;  // reused for the burst's search
};
