#pragma once
#include "items/thrown/RDItemThrownWeapon.h"

class BrokenEffect;

// The rock (type 13): a stone drawn 3 across that shatters on the first thing it meets (its
// picture cut into shards by BrokenEffect) and fades out over 40 world ticks. A fighter it
// meets is hit and its touched body thrown on with 0.3 of the rock's velocity ("rock_hit");
// on scenery it cracks with "rock_hit_metal". Once broken the rock has no body and answers
// (1e9, 1e9) for its position, so it is never the nearest item again.
class RDItemRock : public RDItemThrownWeapon {
public:
    // Lying at the position: a ball of radius 1.35.
    RDItemRock(PhysicWorld* physicWorld, b2Vec2 position);
    ~RDItemRock() override;

    bool IsStabItem() override { return true; }
    float GetGravityOffset(float d) override { return 0.0024f * d * d; }
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // Shatters the rock's picture where the rock is (only once); the effect takes the sprite.
    void BreakRock();

    BrokenEffect* brokenEffect = nullptr;  // owned once broken

protected:
    float ThrowSpin() override;
    void Touch(b2Body* other) override;
    void StepStuck(GameContext* context) override;
    GameColor Tint() const override { return GameColor(1, 1, 1, alpha); }
};
