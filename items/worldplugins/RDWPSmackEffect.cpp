/*
 * Stamps a black flash at the point of a hit and lets it swell and fade. RagdollBeAttacked picks a
 * size from the kind of hit, and size 0 means no flash. AddSmack fills a slot of the fixed array,
 * and Update and Draw skip slots whose life has run out. One sprite serves all flashes, so Draw
 * sets its place, angle and scale anew for each.
 */
#include "items/worldplugins/RDWPSmackEffect.h"

#include "items/worldplugins/EffectPool.h"
#include "physics/ragdoll/RDItem.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

RDWPSmackEffect::RDWPSmackEffect() {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    sprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/shockwave") : nullptr);
}

RDWPSmackEffect::~RDWPSmackEffect() { delete sprite; }

void RDWPSmackEffect::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction,
                                        HitType type, void* source) {
    float size = 0;
    if (type == HIT_BODY) {
        size = 1;
    } else if (type == HIT_STRONG) {
        size = 1.5f;
    } else if (type == HIT_ITEM) {
        const RDItem* item = static_cast<const RDItem*>(source);
        if (item && item->type == RD_ITEM_GLOVE) size = 1.5f;
    }
    if (size > 0) AddSmack(HitPoint(ragdoll, body), size);
}

void RDWPSmackEffect::AddSmack(const b2Vec2& point, float size) {
    StructSmackParticle& p = particles[WeakestSlot(particles)];
    p.life = 1;
    p.position = point;
    p.angle = GameUtility::RandomFloat(0, 6.2832f);
    // A strong hit of size 1.5 starts at a scale between 1.8 and 2.7.
    p.scale = size * GameUtility::RandomFloat(1.2f, 1.8f);
}

void RDWPSmackEffect::Update(GameContext* context) {
    const float f = context ? context->frameFactor : 1.0f;
    const float w = WORLD_SPEED_RATIO;
    for (StructSmackParticle& p : particles) {
        if (p.life <= 0) continue;
        p.scale += f * (0.1f + 0.2f * w) * 0.2f;
        // At world speed 1 a tick takes 0.07, so life 1 is used up on the 15th tick. At world
        // speed 0 the constant part still takes 0.024, so a flash ends after about 42 ticks
        // instead of hanging in the air.
        p.life -= f * (0.024f + 0.046f * w);
    }
}

void RDWPSmackEffect::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    graphic->BackupColor();
    for (const StructSmackParticle& p : particles) {
        if (p.life <= 0) continue;
        graphic->SetColor(0, 0, 0, 0.4f * p.life);
        sprite->Update(p.position, p.angle);
        sprite->SetScale(p.scale);
        sprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
