/*
 * Shifts the stroke by its position once, in the constructor, so each draw hands ready world
 * points to DottedStroke, which finds the dots again in the kept buffer.
 */
#include "scene/entities/MagicPenEntity.h"

#include "scene/entities/DottedStroke.h"
#include "shell/GameSprite.h"

MagicPenEntity::MagicPenEntity(EntityTypeEnum t, GameSprite* s, float size, const std::vector<b2Vec2>& stroke,
                               b2Vec2 position, float spacing)
    : sprite(s), dotSize(size), dotSpacing(spacing) {
    type = t;
    points.reserve(stroke.size());
    for (const b2Vec2& p : stroke) points.push_back(position + p);
}

MagicPenEntity::~MagicPenEntity() { delete sprite; }

void MagicPenEntity::Draw(GameGraphic* graphic) {
    DottedStroke::Draw(graphic, sprite, points.data(), static_cast<int>(points.size()), dotSpacing, dotSize, dots_);
}
