#pragma once
#include "scene/entities/SceneEntity.h"

// A map picture that does nothing but draw itself: decorations, tiles and weather shown
// as still images. Owns its sprite.
class SimpleEntity : public SceneEntity {
public:
    SimpleEntity(EntityTypeEnum type, GameSprite* sprite);
    ~SimpleEntity() override;

    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite;  // owned
};
