/*
 * Draws its one sprite and deletes it at the end; a null sprite draws nothing.
 */
#include "scene/entities/SimpleEntity.h"

#include "shell/GameSprite.h"

SimpleEntity::SimpleEntity(EntityTypeEnum t, GameSprite* s) : sprite(s) { type = t; }

SimpleEntity::~SimpleEntity() { delete sprite; }

void SimpleEntity::Draw(GameGraphic* graphic) {
    if (sprite) sprite->Draw(graphic);
}
