/*
 * Burns a pool of flames along pairs of physics bodies and fades it as a whole. SetColor belongs
 * before StartAura, since it zeroes the alpha that StartAura raises to 1. Update lights, moves and
 * relights the flames through InitParticleValue. After StopAura, Update and Draw go on working
 * until the alpha is used up.
 */
#include "items/effects/FireSkillAura.h"

#include <box2d/box2d.h>

#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

FireSkillAura::FireSkillAura(GameSprite* s) : sprite(s) {}

FireSkillAura::~FireSkillAura() {
    StopAura();
    delete sprite;
}

void FireSkillAura::SetColor(const GameColor& colour) { color = GameColor(colour.r, colour.g, colour.b, 0); }

void FireSkillAura::StartAura(const std::vector<BodyPair>& pairs) {
    active = true;
    bodyPairs = pairs;
    particleCount = 0;
    spawnTimer = 0;
    color.a = 1;
}

void FireSkillAura::Update() {
    if (!active && color.a <= 0) return;
    const float f = GameContext::FrameFactor(), w = WORLD_SPEED_RATIO;
    spawnTimer -= f * w;
    while (!bodyPairs.empty() && particleCount < MAX_FLAMES && spawnTimer <= 0) {
        // Set rather than added to, so one update lights at most one flame, however far the timer
        // had run down.
        spawnTimer = 1;
        InitParticleValue(particles[static_cast<size_t>(particleCount)]);
        ++particleCount;
    }
    const float k = f * (0.5f + 0.5f * w);
    for (int i = 0; i < particleCount; ++i) {
        StructFireParticle& p = particles[static_cast<size_t>(i)];
        p.position += k * p.velocity;
        p.life -= k * p.decay;
        // Relit just before it goes out: with a decay of 0.05 to 0.1, falling from 1 to 0.1 takes
        // 18 to 9 ticks at full speed.
        if (p.life <= 0.1f && !bodyPairs.empty()) InitParticleValue(p);
    }
    // Leaves out the world speed, so slow motion does not prolong the fade.
    if (!active) color.a -= 0.05f * f;
}

void FireSkillAura::InitParticleValue(StructFireParticle& p) {
    const BodyPair& pair =
        bodyPairs[static_cast<size_t>(GameUtility::RandomInt(0, static_cast<int>(bodyPairs.size()) - 1))];
    if (!pair[0] || !pair[1]) return;
    // The bodies are read here, so every non-null pointer in bodyPairs must still be valid when
    // Update runs.
    const b2Vec2 a = pair[0]->GetPosition(), b = pair[1]->GetPosition();
    p.position = 0.5f * (a + b) + GameUtility::RandomFloat(-0.5f, 0.5f) * (b - a);
    p.life = 1;
    p.decay = GameUtility::RandomFloat(0.05f, 0.1f);
    p.velocity = b2Vec2(GameUtility::RandomFloat(-0.01f, 0.01f), GameUtility::RandomFloat(0.15f, 0.25f));
    p.angle = GameUtility::RandomFloat(-3.1416f, 3.1416f);
}

void FireSkillAura::Draw(GameGraphic* graphic) {
    if (!graphic || (!active && color.a <= 0)) return;
    const GameColor before = graphic->color;
    const float drawAlpha = before.a;
    for (int i = 0; i < particleCount; ++i) {
        const StructFireParticle& p = particles[static_cast<size_t>(i)];
        graphic->SetColor(color.r, color.g, color.b, color.a * p.life * drawAlpha);
        sprite->width = sprite->height = (0.1f + 0.9f * p.life) * FLAME_SIZE;
        sprite->Update(p.position, p.angle);
        sprite->Draw(graphic);
    }
    graphic->SetColor(before.r, before.g, before.b, before.a);
}
