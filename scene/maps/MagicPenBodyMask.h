#pragma once
#include "scene/maps/MagicPenMask.h"

// The mask of a pen stroke that is one dynamic body (type 23): a box along each segment
// of the shaped stroke, extraLength longer and dotSize thick.
class MagicPenBodyMask : public MagicPenMask {
public:
    MagicPenBodyMask(EntityTypeEnum type, GameSprite* sprite);

    SceneEntity* Clone() override;
    // Toggles useFilter.
    void UpdateExtraInfo() override;
    // The body (recorded in the layer's list) and the stroke that moves with it; nothing
    // when no body can be made.
    SceneEntity* GenerateSimpleEntity(PhysicWorld* world) override;

    int group = 0;
    bool useFilter = false;  // the fixtures get category COLLIDE_BODY
};
