#pragma once
#include <vector>

#include "physics/ragdoll/RDTypes.h"
#include "physics/ragdoll/RDWorldPlugin.h"

class GameSprite;
class RDBleedingEffect;

// Drops of blood from a part cut or stabbed by a blade (world plugin 5): every hit of a
// stabbing item bleeds from the struck part for 200 world ticks. At most eight bleedings
// ever exist: a ninth restarts the one with the least time left (its drops vanish). Two
// stabs in one part bleed twice.
//
// Ownership: the plugin owns its bleedings (kept until it is deleted) and the sprite it
// lends them; the ragdoll world owns the plugin. Bleedings forget a fighter that leaves.
// Main thread only.
class RDWPBleedingEffect : public RDWorldPlugin {
public:
    static constexpr int MOST = 8;

    RDWPBleedingEffect();
    ~RDWPBleedingEffect() override;

    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // A bleeding of that part for that many world ticks; a null fighter is ignored.
    void AddBlood(Ragdoll* ragdoll, BodyTypeEnum bodyType, float time);

    GameSprite* sprite = nullptr;  // "game_images/rdworld/blood"
    std::vector<RDBleedingEffect*> bleedings;
};
