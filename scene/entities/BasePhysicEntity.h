#pragma once
#include "scene/entities/SceneEntity.h"

class b2Body;
class b2World;

// A map body with its picture: the sprite follows the body every update. Owns the sprite
// and the body, which it destroys in its world; so it must be deleted before that world.
class BasePhysicEntity : public SceneEntity {
public:
    // A null body leaves the sprite where it is.
    BasePhysicEntity(EntityTypeEnum type, GameSprite* sprite, b2Body* body, b2World* world);
    ~BasePhysicEntity() override;

    void Update() override;
    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite;  // owned
    b2Body* body;        // owned, in world
    b2World* world;
};
