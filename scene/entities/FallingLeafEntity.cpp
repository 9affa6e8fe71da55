/*
 * Recycles a fixed set of leaf slots through one sprite. Update fills at most one free slot a
 * call, then moves the active leaves; a leaf's alpha ends its life, rising to 1, sinking to 0 and
 * then freeing the slot. Draw overwrites the sprite's place, size and angle, so the constructor
 * copies the release line and leaf size out of it first.
 */
#include "scene/entities/FallingLeafEntity.h"

#include <algorithm>
#include <cmath>

#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

constexpr float MAX_DRIFT = 0.09f;
constexpr float SWAY = 0.005f;
constexpr float FADE_IN = 0.05f;
constexpr float FADE_OUT = -0.005f;

}  // namespace

FallingLeafEntity::FallingLeafEntity(EntityTypeEnum t, GameSprite* s)
    : sprite(s),
      direction(std::cos(s->angle), std::sin(s->angle)),
      spread(std::max(std::fabs(s->width), std::fabs(s->height)) / 2),
      leafSize(std::min(std::fabs(s->width), std::fabs(s->height))),
      releasePoint(s->position) {
    type = t;
}

FallingLeafEntity::~FallingLeafEntity() { delete sprite; }

void FallingLeafEntity::ActiveLeafEntity(StructLeaf& leaf) {
    leaf.position = releasePoint + GameUtility::RandomFloat(-spread, spread) * direction;
    leaf.velocity = b2Vec2(GameUtility::RandomFloat(-MAX_DRIFT, MAX_DRIFT), GameUtility::RandomFloat(-0.2f, -0.05f));
    leaf.spin = GameUtility::RandomFloat(-0.03f, 0.03f);
    leaf.sway = 0;
    leaf.angle = 0;
    leaf.alpha = 0;
    leaf.fadeSpeed = FADE_IN;
    leaf.swayTimer = 0;
    leaf.size = GameUtility::RandomFloat(0.75f * leafSize, leafSize);
    leaf.active = true;
}

void FallingLeafEntity::Update() {
    const float tick = GameContext::GameTick();
    // While all slots are taken the timer stays at or below zero, so a slot that frees up is
    // filled on the next update without a new wait.
    if (spawnTimer <= 0) {
        for (StructLeaf& leaf : leaves) {
            if (leaf.active) continue;
            ActiveLeafEntity(leaf);
            spawnTimer = GameUtility::RandomFloat(50, 100);
            break;
        }
    } else {
        spawnTimer -= tick;
    }
    for (StructLeaf& leaf : leaves) {
        if (!leaf.active) continue;
        leaf.position += tick * leaf.velocity;
        leaf.velocity.x = std::clamp(leaf.velocity.x + tick * leaf.sway, -MAX_DRIFT, MAX_DRIFT);
        leaf.angle += tick * leaf.spin;
        leaf.alpha += tick * leaf.fadeSpeed;
        // Counts updates, not ticks. A new leaf starts at 0, so its first update picks a sway
        // against its drift. At tick 1 the swing from one drift limit to the other takes 0.18 /
        // 0.005 = 36 updates; the clamp then holds it until the timer runs out.
        if (--leaf.swayTimer <= 0) {
            leaf.sway = leaf.velocity.x < 0 ? SWAY : -SWAY;
            leaf.swayTimer = static_cast<int>(GameUtility::RandomFloat(50, 100));
        }
        if (leaf.fadeSpeed > 0 && leaf.alpha >= 1) {
            leaf.alpha = 1;
            leaf.fadeSpeed = FADE_OUT;
        } else if (leaf.fadeSpeed <= 0 && leaf.alpha <= 0) {
            leaf.active = false;
        }
    }
}

void FallingLeafEntity::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    // Each leaf's alpha scales this saved colour, not the one set for the leaf before, or the
    // leaves would fade one another.
    const GameColor colour = graphic->color;
    graphic->BackupColor();
    for (const StructLeaf& leaf : leaves) {
        if (!leaf.active) continue;
        graphic->SetColor(colour.r, colour.g, colour.b, colour.a * std::clamp(leaf.alpha, 0.0f, 1.0f));
        sprite->width = leaf.size;
        sprite->height = leaf.size;
        sprite->position = leaf.position;
        sprite->angle = leaf.angle;
        sprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
