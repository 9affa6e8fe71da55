#pragma once
#include <vector>

#include <box2d/b2_math.h>

class EntityLayer;
class GameGraphic;
class MaskLayer;
class PhysicWorld;
class SceneryMapDelegate;

// The layers of a scenery map, drawn back to front with parallax: each layer scrolls by
// its size over the physics layer's size, so smaller layers are distant background and
// larger ones foreground. The physics layer (the last one of the file with P = 1) lives
// in the battle world and sets the map's size; every other layer steps a world of its own
// each update. A file without a physics layer leaves physicsLayer null until the owner
// adds the empty arena (AddEmptyArena).
//
// Ownership: the map owns its layers (and through them their entities, bodies and
// private worlds) and deletes them last to first; the delegate and the battle world are
// not owned, and the battle world must outlive the map. Update and Draw use the context
// camera, which they leave as they found it. Loading, updating and deleting happen outside
// a world step. Main thread only.
class SceneryMap {
public:
    explicit SceneryMap(SceneryMapDelegate* delegate);
    ~SceneryMap();
    SceneryMap(const SceneryMap&) = delete;
    SceneryMap& operator=(const SceneryMap&) = delete;

    // Reads the map data file (SceneLoader; a file that cannot be read or has no physics
    // layer is reported there in one line) and builds its layers; false when no physics
    // layer came of it.
    bool Load(const char* file, PhysicWorld* battleWorld);
    // Builds the layers from loaded ones (taken and deleted); false without a physics layer.
    bool Build(std::vector<MaskLayer*> loaded, PhysicWorld* battleWorld);
    // A physics layer for a map without one: an empty arena of the ships' size (200 x 140)
    // with a solid floor whose top is at the start point, walls at both ends and one bot
    // path along the floor, so that a fight can go on.
    void AddEmptyArena(b2Vec2 startPoint, PhysicWorld* battleWorld);

    // Every layer in order: its own world steps (not the battle world), then its entities,
    // the camera moved for the layer's parallax as it is when the layer is drawn.
    void Update();
    void Draw(GameGraphic* graphic);
    // The parallax of layer i: its size over the physics layer's, 1 where either is 0.
    b2Vec2 ParallaxOf(size_t i) const;

    SceneryMapDelegate* delegate;
    std::vector<EntityLayer*> layers;     // owned, file order
    EntityLayer* physicsLayer = nullptr;  // one of layers
};
