#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/control/AIPath.h"

class GameGraphic;
class PhysicWorld;
class SceneMapDelegate;

// The twelve battle maps: four ships built in code, eight scenery maps read from map data
// files. The number is stored in the settings and keys the modes' best scores; any other
// value builds the flat ship.
enum SceneMapEnum : int {
    MAP_FLAT_SHIP = 0,
    MAP_GROUND_SHIP = 1,
    MAP_ROOM_SHIP = 2,
    MAP_INFINITE_SHIP = 3,
    MAP_GRASS = 4,
    MAP_GATE = 5,
    MAP_CAVE = 6,
    MAP_FOREST = 7,
    MAP_GHOST = 8,
    MAP_PIRATE = 9,
    MAP_DESERT = 10,
    MAP_CITY = 11,
    MAP_COUNT = 12,
};
static_assert(MAP_FLAT_SHIP == 0 && MAP_INFINITE_SHIP == 3 && MAP_GRASS == 4 && MAP_CITY == 11,
              "map numbers are stored in the settings file and key the best scores");

// The base of every battle map: where fighters enter, how wide the walkable deck is and
// how far the map reaches. A subclass builds its bodies in the battle's physics world in
// its constructor and removes them in its destructor, so a map must be deleted before
// that world. The delegate (the scene) is set after building and is not owned. Main
// thread only.
class SceneMap {
public:
    SceneMap() = default;
    SceneMap(const SceneMap&) = delete;
    SceneMap& operator=(const SceneMap&) = delete;

    // The bots' walk paths, a copy; none by default.
    virtual std::vector<AIPath> GetAIPaths() { return {}; }
    // A new world (the caller owns it) holding copies of the map's static ground, for slow
    // motion; null by default.
    virtual PhysicWorld* CreateClonePhysicWorld() { return nullptr; }
    // Once a frame with the distance the scene has flown up.
    virtual void Update(float lift) {}
    virtual void Draw(GameGraphic* graphic) {}
    virtual ~SceneMap() = default;

    int mapId = MAP_FLAT_SHIP;         // a SceneMapEnum
    float groundWidth = 0;             // the walkable deck: bounds the bots' box and where ships land
    b2Vec2 startPoint = b2Vec2(0, 0);  // where fighters enter; the camera's lower limit follows it
    float width = 0;                   // the map's extent, centred on the origin: sets the camera limits
    float height = 0;
    SceneMapDelegate* delegate = nullptr;

protected:
    // The delegate's backdrop over the view at opacity 0.35, the camera lifted by lift so
    // that it lines up with the backdrop behind the map; nothing without a delegate or
    // backdrop.
    void DrawFadedBackground(GameGraphic* graphic, float lift);
};
