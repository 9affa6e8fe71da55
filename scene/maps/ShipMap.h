#pragma once
#include <vector>

#include "physics/core/Geometry.h"
#include "scene/maps/SceneMap.h"
#include "shell/ActionItem.h"

class b2Body;
class GameSprite;

// What the four ships built in code share: the hull picture, the static ground body and
// (but for the infinite ship) the bounder, a closed frame of walls around the map that
// keeps everything thrown off the deck inside the map, and the lift last passed to
// Update. The ships float in space with the backdrop behind them.
//
// Ownership: the ship owns its hull sprite and its bodies, which it destroys in their
// world when deleted; the physics world is not owned and must outlive the ship.
class ShipMap : public SceneMap, public ActionItemDelegate {
public:
    ~ShipMap() override;

    // A new world with copies of the ground and the bounder.
    PhysicWorld* CreateClonePhysicWorld() override;
    void Update(float lift) override;

    float lift = 0;
    PhysicWorld* physicWorld;       // not owned
    GameSprite* hull;               // owned
    b2Body* groundBody = nullptr;   // owned, in physicWorld
    b2Body* bounderBody = nullptr;  // owned, in physicWorld; none on the infinite ship

protected:
    ShipMap(PhysicWorld* world, SceneMapEnum id, float mapWidth, float mapHeight, float deckWidth, b2Vec2 start,
            const char* hullImage);

    // The bounder's four walls for a map of that size: 5 thick, 30 outside the map on
    // every side, the floor raised by 15.
    static std::vector<Geometry> BounderGeometry(float mapWidth, float mapHeight);
    static Geometry Box(float w, float h, b2Vec2 centre);
    static Geometry Edges(int type, std::vector<b2Vec2> vertices);
    // A static body of the geometry in the ship's world.
    b2Body* BuildBody(const std::vector<Geometry>& geometries);
};
