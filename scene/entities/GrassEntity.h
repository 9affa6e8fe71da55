#pragma once
#include <box2d/b2_math.h>

#include "scene/entities/SceneEntity.h"

// A tuft of grass swaying in the wind: it leans to and fro about its base angle, and
// widens while it shortens and the reverse, between three quarters and one and a half of
// its size on each axis. The sprite (owned) was anchored at the tuft's root by its mask.
// Main thread only.
class GrassEntity : public SceneEntity {
public:
    GrassEntity(EntityTypeEnum type, GameSprite* sprite);
    ~GrassEntity() override;

    void Update() override;
    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite;  // owned
    double phase;        // of the lean
    float baseAngle;
    float swaySpeed;       // phase a tick, either sign
    b2Vec2 scale;          // the sprite's scale now
    b2Vec2 upperScale;     // per axis, the larger bound
    b2Vec2 lowerScale;     // per axis, the smaller bound
    b2Vec2 scaleVelocity;  // (v, -v): one axis grows while the other shrinks
};
