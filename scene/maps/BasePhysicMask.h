#pragma once
#include <vector>

#include "physics/core/Geometry.h"
#include "scene/maps/MaskEntity.h"

class b2Body;

// The mask of a map body with physics (types 2 to 9, 26, 27): a shape from the body's
// geometry records (2, 5), a circle as wide as the picture (3, 6, 9, 26) or a box of the
// picture's size (4, 7, 8, 27), dynamic unless static (5, 6, 7). Circles and custom
// shapes keep the picture's aspect: each size setter rescales it uniformly, so after the
// loader's SetWidth then SetHeight the height wins. Every shape goes through the checked
// body factory: a size or record that makes no shape builds no body, and then no entity.
class BasePhysicMask : public MaskEntity {
public:
    BasePhysicMask(EntityTypeEnum type, GameSprite* sprite);

    SceneEntity* Clone() override;
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    void AddRangeToWidth(float delta) override;
    void AddRangeToHeight(float delta) override;
    // Toggles useFilter.
    void UpdateExtraInfo() override;
    // Circles: closer to the position than half the width; others: the sprite's box.
    bool CheckPoint(b2Vec2 p) override;
    // The body (recorded in the layer's list) and its entity: the picture following the
    // body (types 2 to 9); types 26 and 27 make a body and no entity.
    SceneEntity* GenerateSimpleEntity(PhysicWorld* world) override;

    void SetGeometryList(const std::vector<Geometry>& list) { geometries = list; }
    // The mask's one body in the world, recorded in the layer's list; null when the type
    // has no body or the shape cannot be made.
    b2Body* CreateBody(PhysicWorld* world);

    int group = 0;
    bool useFilter = false;            // fixtures get category COLLIDE_BODY, mask COLLIDE_ALL, group 0
    std::vector<Geometry> geometries;  // types 2 and 5

private:
    bool KeepsAspect() const;
};
