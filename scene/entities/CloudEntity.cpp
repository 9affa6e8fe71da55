/*
 * Drifts a cloud sideways and wraps it round between -range and range, drawing a second copy while
 * it straddles an edge.
 */
#include "scene/entities/CloudEntity.h"

#include <cmath>

#include "shell/GameContext.h"
#include "shell/GameSprite.h"

CloudEntity::CloudEntity(EntityTypeEnum t, GameSprite* s, float r) : sprite(s), range(r) { type = t; }

CloudEntity::~CloudEntity() { delete sprite; }

void CloudEntity::Update() { sprite->position.x += GameContext::GameTick() * speed; }

void CloudEntity::Draw(GameGraphic* graphic) {
    const float x = sprite->position.x;
    const float h = std::fabs(sprite->width / 2);
    const float R = range;
    const bool overRight = R - h < x && x < R + h;
    const bool overLeft = -R - h < x && x < h - R;
    // With range 100, half width 10 and rightward drift, a cloud at 95 is also drawn at -105. At
    // 110 it moves to -90, where the copy had arrived, so nothing jumps.
    if ((overRight || overLeft) && speed != 0) {
        sprite->position.x = speed > 0 ? x - 2 * R : x + 2 * R;
        sprite->Draw(graphic);
        sprite->position.x = x;
    }
    if (x >= R + h)
        sprite->position.x -= 2 * R;
    else if (x <= -R - h)
        sprite->position.x += 2 * R;
    sprite->Draw(graphic);
}
