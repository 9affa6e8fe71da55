#pragma once
#include <vector>

#include "physics/control/AIPath.h"

class b2Body;
class GameGraphic;
class MaskEntity;
class MaskLayer;
class PhysicWorld;
class SceneEntity;

// One live layer of a scenery map, built from a layer of its map data file: the static
// ground, the entities its masks build (in file order) and the bots' paths. The physics
// layer lives in the battle world; every other layer in a world of its own, so scenery
// never touches the fighters.
//
// Ownership: the layer owns its entities, the bodies its masks built without an entity
// (types 26 and 27), its ground body and its private world (when it has one); the
// battle world is not owned and must outlive the layer. The destructor takes everything
// down, entities last to first, so that nothing of the layer (bodies, joints, the
// world's lists of breakable and sliding joints) survives it. Built and deleted outside
// a world step. Main thread only.
class EntityLayer {
public:
    // Copies the layer's size, kind and paths, builds its ground and its masks in world.
    // The masks stay the MaskLayer's. A null layer or world builds nothing.
    EntityLayer(MaskLayer* layer, PhysicWorld* world);
    ~EntityLayer();
    EntityLayer(const EntityLayer&) = delete;
    EntityLayer& operator=(const EntityLayer&) = delete;

    // Each mask's entity in file order, taking the mask's tag; sliders are joined last, once
    // every other body and joint of the layer exists.
    void BuildEntities(const std::vector<MaskEntity*>& masks, PhysicWorld* world);
    // Each entity's Update, in order (the private world is stepped by the scenery map).
    void Update();
    void Draw(GameGraphic* graphic);

    PhysicWorld* privateWorld = nullptr;  // owned; null for the physics layer
    b2Body* groundBody = nullptr;         // owned, in the layer's world
    std::vector<SceneEntity*> entities;   // owned, in mask order
    std::vector<AIPath> aiPaths;
    float width = 0;
    float height = 0;
    bool isPhysicsLayer = false;
    std::vector<b2Body*> looseBodies;  // owned: bodies the masks made without an entity

private:
    // Builds one mask; the bodies it made without an entity are kept as loose bodies.
    void Build(MaskEntity* mask, PhysicWorld* world);
};
