/*
 * Leaves a puff at the point of a hit, in a fixed array of slots reused without allocation.
 * RagdollBeAttacked chooses the starting scale from the kind of hit, and scale 0 means no puff.
 * Life doubles as the puff's clock and its brightness: Update lowers it, and Draw derives both
 * colour and opacity from it. The single sprite is set up again for each puff drawn.
 */
#include "items/worldplugins/RDWPSmokeEffect.h"

#include "items/worldplugins/EffectPool.h"
#include "physics/ragdoll/RDItem.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

RDWPSmokeEffect::RDWPSmokeEffect() {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    sprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/smoke") : nullptr);
}

RDWPSmokeEffect::~RDWPSmokeEffect() { delete sprite; }

void RDWPSmokeEffect::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction,
                                        HitType type, void* source) {
    float scale = 0;
    if (type == HIT_BODY) {
        scale = 0.1f;
    } else if (type == HIT_STRONG) {
        scale = 0.2f;
    } else if (type == HIT_ITEM) {
        const RDItem* item = static_cast<const RDItem*>(source);
        if (item && item->type == RD_ITEM_GLOVE) scale = 0.2f;
    }
    if (scale > 0) AddSmoke(HitPoint(ragdoll, body), 0.9f, scale);
}

void RDWPSmokeEffect::AddSmoke(const b2Vec2& point, float life, float scale) {
    StructSmokeParticle& p = particles[WeakestSlot(particles)];
    p.life = life;
    p.position = point;
    p.angle = GameUtility::RandomFloat(-3.1416f, 3.1416f);
    p.scale = scale;
}

void RDWPSmokeEffect::Update(GameContext* context) {
    const float f = context ? context->frameFactor : 1.0f;
    // One rate drives both growth and fading, so scale gains what life loses: a puff of life 0.9
    // and scale 0.1 ends near scale 1. The constant 0.002 keeps puffs fading even at world speed
    // 0, where that life lasts about 450 ticks.
    const float rate = 0.002f + 0.008f * WORLD_SPEED_RATIO;
    for (StructSmokeParticle& p : particles) {
        if (p.life <= 0) continue;
        p.scale += f * rate;
        p.life -= f * rate;
    }
}

void RDWPSmokeEffect::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    graphic->BackupColor();
    for (const StructSmokeParticle& p : particles) {
        if (p.life <= 0) continue;
        // Red follows life while opacity is half of it, so a puff darkens towards black as it
        // thins out: life 0.9 gives red 0.9 and opacity 0.45.
        graphic->SetColor(p.life, 0, 0, 0.5f * p.life);
        sprite->Update(p.position, p.angle);
        sprite->SetScale(p.scale);
        sprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
