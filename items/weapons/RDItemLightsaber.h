#pragma once
#include "items/weapons/RDItemMelee.h"

// The lightsaber (type 25): a 12 long glowing blade on a handle. A turn of more than a
// quarter goes the long way round, over 17 ticks. The blade flickers (one flicker phase
// shared by every lightsaber) and draws untinted, with its handle over it.
class RDItemLightsaber : public RDItemMelee {
public:
    // Lying at the position, standing on its end.
    RDItemLightsaber(PhysicWorld* physicWorld, b2Vec2 position);
    ~RDItemLightsaber() override;

    void Draw(GameGraphic* graphic) override;

    GameSprite* handleSprite = nullptr;  // owned; drawn at the blade's size and place

protected:
    void StartAttack() override;
};
