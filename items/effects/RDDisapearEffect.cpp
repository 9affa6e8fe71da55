/*
 * Plays a vanishing burst: dark particles that wander out from a point, and a puff of smoke over
 * it. StartEffect sets origin before it fills the particles, because InitParticleValue starts them
 * there. Update steers, slows and fades each one and ends the effect when none is alive. Either
 * sprite may be null; its part is then left undrawn.
 */
#include "items/effects/RDDisapearEffect.h"

#include <algorithm>

#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr float PI = 3.1416f;
constexpr float SECTOR = 1.0472f;  // 60 degrees
constexpr float DRIFT = 0.02f;
}  // namespace

RDDisapearEffect::RDDisapearEffect(GameSprite* particle, GameSprite* smokePuff)
    : particleSprite(particle), smokeSprite(smokePuff) {}

void RDDisapearEffect::StartEffect(b2Vec2 point) {
    active = true;
    origin = point;
    float a = GameUtility::RandomFloat(-PI, PI);
    for (StructDisapearParticle& p : particles) {
        // The base directions lie 60 degrees apart and each strays up to 60 either way, so
        // neighbours overlap: from 0, the first flies within -60 to 60, the second within 0 to
        // 120.
        InitParticleValue(p, a + GameUtility::RandomFloat(-SECTOR, SECTOR));
        a += SECTOR;
    }
    smoke.life = 0.8f;
    smoke.position = point;
    smoke.angle = GameUtility::RandomFloat(-PI, PI);
    smoke.scale = 0.4f;
}

void RDDisapearEffect::InitParticleValue(StructDisapearParticle& p, float direction) {
    p.life = 1;
    p.decay = 0.01f;
    p.position = origin;
    p.size = GameUtility::RandomFloat(0.2f, 0.4f);
    p.velocity = GameUtility::RandomFloat(0.2f, 0.6f) * GameUtility::RotToVec(direction);
    p.driftTimer = GameUtility::RandomFloat(30, 50);
    // The first drift points into the upper half, 0 to PI; those picked later in Update may point
    // anywhere.
    p.drift = DRIFT * GameUtility::RotToVec(GameUtility::RandomFloat(0, PI));
}

void RDDisapearEffect::Update() {
    if (!active) return;
    const float f = GameContext::FrameFactor();
    const float w = WORLD_SPEED_RATIO;
    bool alive = false;
    for (StructDisapearParticle& p : particles) {
        if (p.life <= 0) continue;
        p.position += f * w * p.velocity;
        float speed = p.velocity.Length();
        p.velocity += p.life * p.drift;
        // The speed was taken before the drift was added, so the drift only turns the particle.
        // The floor keeps it moving: from 0.2, at 0.03 a tick, it is reached after about 5 ticks.
        speed = std::max(speed - 0.03f * w * f, 0.05f);
        p.velocity = speed * GameUtility::UnitVector(p.velocity);
        p.driftTimer -= f * w;
        if (p.driftTimer <= 0) {
            p.driftTimer = GameUtility::RandomFloat(30, 50);
            p.drift = DRIFT * GameUtility::RotToVec(GameUtility::RandomFloat(-PI, PI));
        }
        p.life -= f * w * p.decay;
        alive = alive || p.life > 0;
    }
    // The smoke needs no test, as it is gone first: at full speed its 0.8 lasts 80 ticks and the
    // particles 100, and slow motion slows it less than them.
    active = alive;
    if (smoke.life > 0) {
        const float rate = 0.002f + 0.008f * w;
        smoke.scale += f * rate;
        smoke.life -= f * rate;
    }
}

void RDDisapearEffect::Draw(GameGraphic* graphic) {
    if (!active || !graphic) return;
    graphic->BackupColor();
    const float a = graphic->color.a;
    if (particleSprite) {
        for (const StructDisapearParticle& p : particles) {
            if (p.life <= 0) continue;
            graphic->SetColor(0.2f, 0.2f, 0.2f, p.life * 0.6f * a);
            particleSprite->SetScale(p.size);
            particleSprite->Update(p.position, 0);
            particleSprite->Draw(graphic);
        }
    }
    if (smokeSprite && smoke.life > 0) {
        graphic->SetColor(0, 0, 0, smoke.life * 0.5f * a);
        smokeSprite->Update(smoke.position, smoke.angle);
        smokeSprite->SetScale(smoke.scale);
        smokeSprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
