#pragma once
#include "items/thrown/RDItemBombFrozen.h"

// The blast bomb (type 10): no particles, a red flash, and every fighter of another
// collision group that comes within 25 units while the flash lasts is hit in the chest for
// 60 ticks of hurting and pushed away from the bomb (less the farther each body is from the
// chest).
class RDItemBombBlash : public RDItemBombFrozen {
public:
    // Lying at the position: a ball of radius 1.
    RDItemBombBlash(PhysicWorld* physicWorld, b2Vec2 position);

protected:
    void HitInReach(Ragdoll* ragdoll, RDBone* bone, b2Vec2 direction) override;
    void StepBurst(GameContext* context) override;
    void DrawBomb(GameGraphic* graphic) override;
};
