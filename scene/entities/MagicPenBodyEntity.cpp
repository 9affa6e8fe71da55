/*
 * Keeps the stroke in the body's frame and turns it into world points at each draw, so the dots
 * follow the body. A null body draws nothing. The destructor destroys a body that is not null, so
 * code that removes it earlier must clear the pointer.
 */
#include "scene/entities/MagicPenBodyEntity.h"

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "scene/entities/DottedStroke.h"
#include "shell/GameSprite.h"

MagicPenBodyEntity::MagicPenBodyEntity(EntityTypeEnum t, GameSprite* s, float size, const std::vector<b2Vec2>& stroke,
                                       b2Body* b, b2World* w, float spacing)
    : sprite(s), points(stroke), body(b), world(w), dotSize(size), dotSpacing(spacing) {
    type = t;
}

MagicPenBodyEntity::~MagicPenBodyEntity() {
    delete sprite;
    if (body) B2Compat::DestroyBody(body);
}

void MagicPenBodyEntity::Draw(GameGraphic* graphic) {
    if (!body) return;
    worldPoints_.clear();
    for (const b2Vec2& p : points) worldPoints_.push_back(body->GetWorldPoint(p));
    DottedStroke::Draw(graphic, sprite, worldPoints_.data(), static_cast<int>(worldPoints_.size()), dotSpacing, dotSize,
                       dots_);
}
