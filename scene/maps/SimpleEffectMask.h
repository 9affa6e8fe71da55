#pragma once
#include "scene/maps/MaskEntity.h"

// The mask of a weather or nature body (types 16 to 21: rain, snow, falling leaves,
// cloud, sun, grass): animated when the file's EFFECT is 1, otherwise a still picture.
class SimpleEffectMask : public MaskEntity {
public:
    SimpleEffectMask(EntityTypeEnum type, GameSprite* sprite);

    SceneEntity* Clone() override;
    void Draw(GameGraphic* graphic) override;
    // Toggles animated.
    void UpdateExtraInfo() override;
    // A still picture when not animated, else the weather or nature entity of the type.
    // Grass is anchored at its origin (scaled with the picture) and moved by it, turned by
    // the picture's angle.
    SceneEntity* GenerateSimpleEntity(PhysicWorld* world) override;

    bool animated = true;
    float cloudRange = 0;  // half the width of the layer the body was read in
};
