/*
 * Runs a short burst of smoke puffs as a list of particles. Explore appends six and sets active,
 * Update moves and ages the live ones and clears active when none is left, and Draw shows them one
 * after another through a single shared sprite. The tuning chosen at construction gives the orange
 * and the cyan burst their different look on the same code.
 */
#include "items/effects/RDExploreEffect.h"

#include <algorithm>

#include "items/effects/FrozenEffect.h"
#include "physics/core/B2Compat.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

constexpr int PARTICLES_PER_BURST = 6;
constexpr float DRIFT_DAMPING = 0.9f;  // per update, whatever the frame factor

// The sprite is made even when there is no image manager, with a null image, so Draw can use it
// without a test.
GameSprite* SmokeSprite() {
    GameImage* image = GAME_CONTEXT && GAME_CONTEXT->imageManager
                           ? GAME_CONTEXT->imageManager->GetImageByName("game_images/rdworld/smoke")
                           : nullptr;
    return new GameSprite(image);
}

}  // namespace

RDExploreEffect::RDExploreEffect()
    : RDExploreEffect(GameColor(1, 0.5f, 0.07f, 1), Tuning{0.5f, 0.5f, 0.7f, 0.7f, 0.7f, 0.3f, 0.5f, true, 30}) {}

RDExploreEffect::RDExploreEffect(const GameColor& tint, const Tuning& t)
    : sprite(SmokeSprite()), color(tint), tuning(t) {}

RDExploreEffect::~RDExploreEffect() { delete sprite; }

// Equal decay rates make the cyan burst fade evenly, where the orange one slows down below a life
// of 0.2.
FrozenEffect::FrozenEffect()
    : RDExploreEffect(GameColor(0, 1, 1, 1), Tuning{2, 3, 0.8f, 1, 0.5f, 0.5f, 0.3f, false, 40}) {}

void RDExploreEffect::Explore(b2Vec2 at) {
    // Returning before anything is set leaves a burst that is already running as it was.
    if (!B2Compat::IsFinite(at)) return;
    active = true;
    centre = at;
    // One sixth of a turn, about 1.0472 radians. Particle 2 therefore heads somewhere between
    // 2.0944 and 3.1416, and no two particles share a sector.
    const float sector = 6.2832f / PARTICLES_PER_BURST;
    for (int i = 0; i < PARTICLES_PER_BURST; ++i) {
        const float heading = GameUtility::RandomFloat(0, sector) + i * sector;
        const b2Vec2 offset =
            GameUtility::RotateVector(b2Vec2(GameUtility::RandomFloat(tuning.startMin, tuning.startMax), 0), heading);
        b2Vec2 unit = offset;
        unit.Normalize();
        StructFireParticle p;
        p.position = at + offset;
        p.velocity = GameUtility::RandomFloat(tuning.speedMin, tuning.speedMax) * unit;
        p.life = 1;
        p.angle = GameUtility::RandomFloat(-3.1416f, 3.1416f);
        particles.push_back(p);
    }
}

void RDExploreEffect::Update() {
    if (!active) return;
    const float f = GameContext::FrameFactor();
    // The 0.02 share does not depend on world speed, so puffs still fade when the world is
    // stopped. At frame factor 1 and world speed 1 the step is 0.045: an orange puff loses 0.0315
    // per update, then 0.0135, and is spent after 40 updates.
    const float step = f * (0.02f + 0.025f * WORLD_SPEED_RATIO);
    bool alive = false;
    for (StructFireParticle& p : particles) {
        if (p.life <= 0) continue;
        p.position += p.velocity;
        p.velocity *= DRIFT_DAMPING;
        p.life -= step * (p.life > 0.2f ? tuning.fastDecay : tuning.slowDecay);
        alive = alive || p.life > 0;
    }
    active = alive;
}

void RDExploreEffect::Draw(GameGraphic* graphic) {
    if (!active || !graphic) return;
    graphic->BackupColor();
    for (const StructFireParticle& p : particles) {
        if (p.life <= 0) continue;
        // Full strength until life falls to two thirds, then in proportion: a life of 0.4 gives
        // 0.6, drawn by the orange burst at alpha 0.3.
        const float b = std::min(1.0f, 1.5f * p.life);
        const float shade = tuning.shadeColour ? b : 1;
        graphic->SetColor(color.r * shade, color.g * shade, color.b * shade, b * tuning.alphaScale);
        sprite->Update(p.position, p.angle);
        // Grows as life runs out: from 5 to 30 for the orange burst, from 15 to 40 for the cyan
        // one.
        sprite->width = sprite->height = tuning.baseSize - 25 * p.life;
        sprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
