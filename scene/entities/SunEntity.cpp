/*
 * Advances the sprite's angle and size by the game tick and reverses the size change whenever the
 * timer fills a period.
 */
#include "scene/entities/SunEntity.h"

#include "shell/GameContext.h"
#include "shell/GameSprite.h"

namespace {

constexpr float TURN = 0.005f;   // radians a tick
constexpr float GROWTH = 0.02f;  // world units a tick, on each side

}  // namespace

SunEntity::SunEntity(EntityTypeEnum t, GameSprite* s) : sprite(s) { type = t; }

SunEntity::~SunEntity() { delete sprite; }

void SunEntity::Update() {
    const float tick = GameContext::GameTick();
    sprite->angle += tick * TURN;
    // With period 60, one phase changes width and height by about 60 x 0.02 = 1.2 units.
    sprite->width += tick * direction * GROWTH;
    sprite->height += tick * direction * GROWTH;
    timer += tick;
    if (timer >= period) {
        timer = 0;
        direction = -direction;
    }
}

void SunEntity::Draw(GameGraphic* graphic) { sprite->Draw(graphic); }
