#pragma once
#include <array>

#include <box2d/b2_math.h>

#include "items/effects/StructSmokeParticle.h"
#include "physics/ragdoll/RDWorldPlugin.h"

class GameSprite;

// Puffs of smoke where a fist, a foot, a strong attack or a glove lands (world plugin 1).
// A puff grows while it fades, faster at higher world speed: one of life 0.9 lasts 90 ticks
// at world speed 1. Ten slots that never refuse a puff: a new one overwrites the weakest.
//
// Ownership: the plugin owns its sprite; the ragdoll world owns the plugin. Nothing is
// allocated per hit. Main thread only.
class RDWPSmokeEffect : public RDWorldPlugin {
public:
    static constexpr int SLOTS = 10;

    RDWPSmokeEffect();
    ~RDWPSmokeEffect() override;

    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    void AddSmoke(const b2Vec2& point, float life, float scale);

    GameSprite* sprite = nullptr;
    std::array<StructSmokeParticle, SLOTS> particles{};
};
