#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "scene/entities/SceneEntity.h"

// A pen stroke of the map drawn as dots, with no body. Owns its sprite (the dot picture).
class MagicPenEntity : public SceneEntity {
public:
    // The stroke is position + each point.
    MagicPenEntity(EntityTypeEnum type, GameSprite* sprite, float dotSize, const std::vector<b2Vec2>& points,
                   b2Vec2 position, float dotSpacing);
    ~MagicPenEntity() override;

    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite;          // owned
    std::vector<b2Vec2> points;  // world positions
    float dotSize;
    float dotSpacing;

private:
    std::vector<b2Vec2> dots_;  // reused by every draw
};
