#pragma once
#include <vector>

#include "physics/ragdoll/RDWorldPlugin.h"

class FrozenAura;

// Ice over a fighter hit by a frozen bomb (world plugin 8): the bomb's hit covers a fighter
// not yet in ice with a crust; any other hit shatters it along the hit's direction, the end
// of the freeze shatters it without a push, and so does the fighter leaving. A frozen-bomb
// hit on a fighter in ice does nothing.
//
// Ownership: the plugin owns its crusts and deletes each once it has faded out; the
// ragdoll world owns the plugin. Main thread only.
class RDWPFrozenEffect : public RDWorldPlugin {
public:
    RDWPFrozenEffect() = default;
    ~RDWPFrozenEffect() override;

    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // The crust still on the fighter (searched from the newest), or null; null for null.
    FrozenAura* GetFrozenAura(Ragdoll* ragdoll) const;
    // A hit of a frozen bomb: HIT_ITEM from an item of type RD_ITEM_BOMB_FROZEN.
    static bool IsHitByFrozenBomb(HitType type, void* source);

    std::vector<FrozenAura*> auras;
};
