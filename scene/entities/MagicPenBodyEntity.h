#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "scene/entities/SceneEntity.h"

class b2Body;
class b2World;

// A pen stroke that is one dynamic body: its dots move and turn with the body. Owns its
// sprite and the body, which it destroys in its world; so it must be deleted before it.
class MagicPenBodyEntity : public SceneEntity {
public:
    // The points are in the body's frame.
    MagicPenBodyEntity(EntityTypeEnum type, GameSprite* sprite, float dotSize, const std::vector<b2Vec2>& points,
                       b2Body* body, b2World* world, float dotSpacing);
    ~MagicPenBodyEntity() override;

    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite;          // owned
    std::vector<b2Vec2> points;  // in the body's frame
    b2Body* body;                // owned, in world
    b2World* world;
    float dotSize;
    float dotSpacing;

private:
    std::vector<b2Vec2> worldPoints_;  // reused by every draw
    std::vector<b2Vec2> dots_;
};
