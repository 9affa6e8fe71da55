#pragma once
#include <array>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDWorldPlugin.h"

class GameSprite;

// One dark shock-wave flash; live while its life is above 0.
struct StructSmackParticle {
    float life = 0;
    b2Vec2 position{0, 0};
    float scale = 0;
    float angle = 0;
};

// A dark shock wave flashing where a fist, a foot, a strong attack or a glove lands (world
// plugin 2; the training mode adds its own through AddSmack). A flash lives 15 ticks at
// world speed 1, growing as it fades. Five slots that never refuse a flash: a new one
// overwrites the weakest.
//
// Ownership: the plugin owns its sprite; the ragdoll world owns the plugin. Nothing is
// allocated per hit. Main thread only.
class RDWPSmackEffect : public RDWorldPlugin {
public:
    static constexpr int SLOTS = 5;

    RDWPSmackEffect();
    ~RDWPSmackEffect() override;

    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // A flash of 1.2 to 1.8 times that size.
    void AddSmack(const b2Vec2& point, float size);

    GameSprite* sprite = nullptr;
    std::array<StructSmackParticle, SLOTS> particles{};
};
