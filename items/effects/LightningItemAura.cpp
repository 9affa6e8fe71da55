/*
 * Draws flickering bolts around a point. Update moves the centre and renews the points when the
 * countdown has run out; in between they keep their place in the world, and only the root of the
 * first bolt follows the item. Draw works on jittered copies, so the stored points do not drift.
 */
#include "items/effects/LightningItemAura.h"

#include "items/effects/AuraDrawing.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr int RENEW_EVERY = 9;  // countdown after a renewal: the points last ten updates
constexpr float CRACKLE_HEIGHT = 5;
}  // namespace

LightningItemAura::LightningItemAura(const b2Vec2& c)
    : sprite(AuraDrawing::MakeSprite("game_images/rdworld/lightning_aura")), centre(c) {
    for (b2Vec2& p : points) p = c;
}

LightningItemAura::~LightningItemAura() { delete sprite; }

void LightningItemAura::Update(const b2Vec2& c) {
    centre = c;
    // The initial -1 takes the other branch, so the very first update already sets the points.
    if (countdown > 0) {
        // Truncated: one whole step per update for any frame factor up to 1.
        countdown = static_cast<int>(static_cast<float>(countdown) - GameContext::FrameFactor());
    } else {
        countdown = RENEW_EVERY;
        UpdateAuraLightningPoint();
    }
}

void LightningItemAura::UpdateAuraLightningPoint() {
    const float r = GameUtility::RandomFloat(2, 3);
    for (b2Vec2& p : points) p = centre + b2Vec2(GameUtility::RandomFloat(-r, r), GameUtility::RandomFloat(-r, r));
}

void LightningItemAura::DrawLightning(GameGraphic* graphic, GameSprite* s, const b2Vec2& a, const b2Vec2& b) {
    AuraDrawing::DrawBolt(graphic, s, a, b);
}

void LightningItemAura::Draw(GameGraphic* graphic) {
    if (countdown == -1 || !graphic) return;
    sprite->height = CRACKLE_HEIGHT;
    const float jitter = GameContext::FrameFactor() * (0.1f + 0.2f * WORLD_SPEED_RATIO);
    b2Vec2 p[POINT_COUNT];
    // Jittered once per point, so two segments that meet there stay joined.
    for (int i = 0; i < POINT_COUNT; ++i) p[i] = points[i] + jitter * AuraDrawing::RandomDirection();
    DrawLightning(graphic, sprite, centre, p[0]);
    DrawLightning(graphic, sprite, p[0], p[1]);
    // Points 2 to 4 form the second bolt, which touches neither the first nor the centre.
    DrawLightning(graphic, sprite, p[2], p[3]);
    DrawLightning(graphic, sprite, p[3], p[4]);
}
