#pragma once
#include <vector>

#include "physics/ragdoll/RDWorldPlugin.h"

class ElectricShock;

// Lightning crackling over a fighter stunned by a lightning item (world plugin 7): a hit of
// a lightning item starts a shock on a fighter that has none; the shock goes as soon as
// the stun ends or the fighter leaves.
//
// Ownership: the plugin owns its shocks, at most one per fighter; the ragdoll world owns
// the plugin. Main thread only.
class RDWPZapEffect : public RDWorldPlugin {
public:
    RDWPZapEffect() = default;
    ~RDWPZapEffect() override;

    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // The fighter has a shock; false for null.
    bool IsZapped(Ragdoll* ragdoll) const;

    std::vector<ElectricShock*> shocks;
};
