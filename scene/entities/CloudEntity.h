#pragma once
#include "scene/entities/SceneEntity.h"

// A cloud drifting left across its layer for ever: the layer is a ring of width 2R around
// its centre, so a cloud leaving one edge comes back at the other, and while it overlaps
// an edge a copy shows where it comes in. Owns its sprite. Main thread only.
class CloudEntity : public SceneEntity {
public:
    CloudEntity(EntityTypeEnum type, GameSprite* sprite, float range);
    ~CloudEntity() override;

    void Update() override;
    // Also moves the cloud round the ring once it has left it.
    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite;    // owned
    float speed = -0.03f;  // world units a tick
    float range;           // R: half the width of the cloud's layer
};
