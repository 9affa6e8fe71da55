/*
 * Animates the glow and sparks of a fire item. Update takes the item's new point, steps the pulse,
 * then has UpdateAura move the spark pool while the member position still holds the previous
 * point. InitParticleValue fills a spark at its first birth and at each rebirth, so the pool never
 * shrinks. Draw shows the state the last Update left and changes no spark.
 */
#include "items/effects/FireItemAura.h"

#include "items/effects/AuraDrawing.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr float GLOW_SIZE = 5;
constexpr float PULSE_LOW = 0.9f;
constexpr float PULSE_HIGH = 1.1f;
}  // namespace

FireItemAura::FireItemAura()
    : glowSprite(AuraDrawing::MakeSprite("game_images/rdworld/particle")),
      particleSprite(AuraDrawing::MakeSprite("game_images/rdworld/fire_aura")) {
    glowSprite->width = glowSprite->height = pulse * GLOW_SIZE;
    particles.reserve(FLYING_SPARKS);
}

FireItemAura::~FireItemAura() {
    delete glowSprite;
    delete particleSprite;
}

void FireItemAura::Update(const b2Vec2& at) {
    glowSprite->width = glowSprite->height = pulse * GLOW_SIZE;
    pulse += GameContext::FrameFactor() * pulseSpeed * WORLD_SPEED_RATIO;
    // Clamping before the reversal puts the pulse on its bound, so the next step leads inwards
    // instead of reversing again: 1.08 + 0.1 gives 1.18, which becomes 1.1, then 1.0.
    if (pulse < PULSE_LOW || pulse > PULSE_HIGH) {
        pulse = pulse < PULSE_LOW ? PULSE_LOW : PULSE_HIGH;
        pulseSpeed = -pulseSpeed;
    }
    UpdateAura(at);
    position = at;
}

void FireItemAura::UpdateAura(const b2Vec2& at) {
    // Counted before a spark is added, so the new one is first moved on the next update.
    const size_t n = particles.size();
    if (n < RESTING_SPARKS || (flying && n < FLYING_SPARKS)) {
        particles.emplace_back();
        InitParticleValue(particles.back(), at, at);
    }
    const float f = GameContext::FrameFactor();
    // Slow motion slows the sparks of a flying item almost as much as the world, those of a
    // resting one by half at most: at world speed 0.1 the factors are 0.145 and 0.55.
    const float k = flying ? f * (0.05f + 0.95f * WORLD_SPEED_RATIO) : f * (0.5f + 0.5f * WORLD_SPEED_RATIO);
    for (size_t i = 0; i < n; ++i) {
        StructFireParticle& p = particles[i];
        p.position += k * p.velocity;
        p.life -= k * p.decay;
        if (p.life <= 0) InitParticleValue(p, position, at);
    }
}

void FireItemAura::InitParticleValue(StructFireParticle& p, b2Vec2 a, b2Vec2 b) {
    a += b2Vec2(GameUtility::RandomFloat(-0.1f, 0.1f), GameUtility::RandomFloat(-0.1f, 0.1f));
    b += b2Vec2(GameUtility::RandomFloat(-0.1f, 0.1f), GameUtility::RandomFloat(-0.1f, 0.1f));
    b2Vec2 d = b - a;
    const float length = d.Normalize();  // stays (0, 0) when a and b meet
    p.position = 0.5f * (a + b) + (GameUtility::RandomFloat(-0.5f, 0.5f) * length) * d;
    p.life = 1;
    p.decay = GameUtility::RandomFloat(0.02f, 0.05f);
    p.velocity.Set(GameUtility::RandomFloat(-0.01f, 0.01f), GameUtility::RandomFloat(0.1f, 0.2f));
    p.angle = GameUtility::RandomFloat(-3.1416f, 3.1416f);
}

void FireItemAura::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    const GameColor c = graphic->color;
    graphic->BackupColor();
    glowSprite->Update(position, 0);
    glowSprite->Draw(graphic);
    for (const StructFireParticle& p : particles) {
        graphic->SetColor(c.r, c.g, c.b, c.a * p.life);
        particleSprite->width = particleSprite->height = (0.1f + 0.9f * p.life) * size;
        particleSprite->Update(p.position, p.angle);
        particleSprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
