/*
 * Ties a sprite to a Box2D body by copying the body's position and angle to it on each update.
 */
#include "scene/entities/BasePhysicEntity.h"

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "shell/GameSprite.h"

BasePhysicEntity::BasePhysicEntity(EntityTypeEnum t, GameSprite* s, b2Body* b, b2World* w)
    : sprite(s), body(b), world(w) {
    type = t;
}

BasePhysicEntity::~BasePhysicEntity() {
    delete sprite;
    // A subclass that destroys the body early sets it to null, so it is not destroyed twice.
    if (body) B2Compat::DestroyBody(body);
}

void BasePhysicEntity::Update() {
    if (sprite && body) sprite->Update(body->GetPosition(), body->GetAngle());
}

void BasePhysicEntity::Draw(GameGraphic* graphic) {
    if (sprite) sprite->Draw(graphic);
}
