#pragma once
#include "items/weapons/RDItemWorn.h"

// The glove (type 15), centred on the hand box: its punches knock the whole victim away
// (250 along the attack) and stun it for 60 ticks; the fist still pushes but deals no hit of
// its own. A landing punch ends sooner: every tick the glove touches a fighter the holder's
// remaining attack time is halved. Silent when swung.
class RDItemGlove : public RDItemWorn {
public:
    // Lying at the position, a ball of radius 1.
    RDItemGlove(PhysicWorld* physicWorld, b2Vec2 position);

    float GetMeleeDistance() override { return 0; }

protected:
    void DisableFist(RDBone* holder) override;
    void TouchFighter(RDBone* victim, b2Body* touched) override;
    void HitFighter(RDBone* victim, b2Body* touched) override;
};
