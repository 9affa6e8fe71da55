#pragma once
#include <box2d/b2_math.h>

#include "scene/entities/SceneEntity.h"

// One rain drop.
struct StructRain {
    b2Vec2 position = b2Vec2(0, 0);
    float angle = 0;
    b2Vec2 velocity = b2Vec2(0, 0);
    float length = 0;
};

// Rain over the view: up to 15 drops, one more every world tick until all fall, released
// at random across the top of the view and falling at the body's angle off vertical;
// drops leaving the view at a side come in at the other, drops leaving it at the bottom
// start again at the top. The drops follow the camera, not the body's place. One sprite
// (owned) is moved and stretched for each drop. Main thread only.
class RainEntity : public SceneEntity {
public:
    static constexpr int DROP_COUNT = 15;

    RainEntity(EntityTypeEnum type, GameSprite* sprite, float baseAngle);
    ~RainEntity() override;

    void Update() override;
    void Draw(GameGraphic* graphic) override;
    // A drop at the point with a new random speed, slant and length.
    void InitRain(StructRain& drop, b2Vec2 point);

    GameSprite* sprite;  // owned
    StructRain drops[DROP_COUNT];
    float baseAngle;
    float halfWidth = 0;  // of the view at the last update
    float halfHeight = 0;
    int activeCount = 0;  // the first activeCount drops fall
    float spawnTimer = 0;

private:
    // A random point across the top of the view around centre.
    b2Vec2 TopPoint(b2Vec2 centre) const;
};
