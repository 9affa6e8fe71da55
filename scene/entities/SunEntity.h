#pragma once
#include "scene/entities/SceneEntity.h"

// A sun that turns slowly and breathes: it grows for a second, then shrinks for one. Owns
// its sprite. Main thread only.
class SunEntity : public SceneEntity {
public:
    SunEntity(EntityTypeEnum type, GameSprite* sprite);
    ~SunEntity() override;

    void Update() override;
    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite;   // owned
    float direction = 1;  // growing or shrinking
    float timer = 0;
    float period = 60;  // world ticks of growing, then of shrinking
};
