#pragma once
#include <box2d/b2_math.h>

#include "scene/entities/SceneEntity.h"

// One snow flake.
struct StructSnow {
    b2Vec2 position = b2Vec2(0, 0);
    float swayTimer = 0;
    float angle = 0;
    float spin = 0;
    b2Vec2 velocity = b2Vec2(0, 0);
    float sway = 0;  // horizontal acceleration while the flake drifts slowly
};

// Snow over the view: nine flakes that start in three rows above the screen, fall slowly
// while they turn, swing from side to side when they fall at a middling speed, come in at
// one side of the view when they leave it at the other and start again above the view
// once they fall out of its bottom. The flakes follow the camera. One sprite (owned) is
// moved for each flake. Main thread only.
class SnowEntity : public SceneEntity {
public:
    static constexpr int FLAKE_COUNT = 9;

    SnowEntity(EntityTypeEnum type, GameSprite* sprite);
    ~SnowEntity() override;

    void Update() override;
    void Draw(GameGraphic* graphic) override;
    // The first flakes: three rows of three above the screen at zoom 1.
    void ActiveEntity();

    GameSprite* sprite;  // owned
    StructSnow flakes[FLAKE_COUNT];
    float halfWidth = 0;  // of the view at the last update
    float halfHeight = 0;

private:
    // Speed, spin and drift of a flake starting anew.
    static void NewMotion(StructSnow& flake);
};
