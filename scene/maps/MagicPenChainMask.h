#pragma once
#include "scene/maps/MagicPenMask.h"

// The mask of a pen stroke built as a chain (type 24): links of linkLength along the
// shaped stroke, dotSize thick, joined by hinges that break when pulled apart (the
// world's breakable list), all in one fresh collision group.
class MagicPenChainMask : public MagicPenMask {
public:
    MagicPenChainMask(EntityTypeEnum type, GameSprite* sprite);

    SceneEntity* Clone() override;
    // Toggles useFilter.
    void UpdateExtraInfo() override;
    // The links (recorded in the layer's list) and the chain stroke; nothing when no
    // link can be made.
    SceneEntity* GenerateSimpleEntity(PhysicWorld* world) override;

    float linkLength = 1.2f;
    bool useFilter = false;  // every link gets category COLLIDE_BODY
};
