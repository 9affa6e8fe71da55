#pragma once
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "scene/maps/SceneMap.h"
#include "scene/maps/SceneryMapDelegate.h"

class SceneryMap;

// What sets one scenery map apart from the others: its number, its map data file, where
// fighters enter and how much narrower than the map the walkable deck is.
struct SceneryMapInfo {
    SceneMapEnum id;
    const char* file;  // packaged
    b2Vec2 startPoint;
    float groundWidthCut;  // ground width = physics layer width - this
};

// The base of the eight scenery maps (MapGrass ... MapCity): a SceneMap whose ground,
// bodies, bot paths and scenery come from a map data file through a SceneryMap. The map's
// size is its physics layer's. A file that is missing, unreadable or has no physics layer
// (one line on stderr names it) gives an empty arena of the ships' size with a floor at
// the start point instead, so a fight can always go on. After each physics layer the
// scene's backdrop is drawn faded over the layers behind it.
//
// Ownership: the map owns its SceneryMap (and through it every body, joint and world it
// built); the battle world is not owned and must outlive the map. Built and deleted
// outside a world step. Main thread only.
class FileMap : public SceneMap, public SceneryMapDelegate {
public:
    // The table of the eight maps, in map number order.
    static const std::vector<SceneryMapInfo>& Maps();
    // The entry of a map number, or of a file named like a map's (its last path part); null
    // for the ships and other numbers and names.
    static const SceneryMapInfo* InfoOf(int mapId);
    static const SceneryMapInfo* InfoOfFile(const std::string& path);

    // The map of that number (MAP_GRASS ... MAP_CITY) from its packaged file, or from the
    // given file instead (tests, the map tools).
    FileMap(PhysicWorld* battleWorld, SceneMapEnum id);
    FileMap(PhysicWorld* battleWorld, SceneMapEnum id, const char* file);
    ~FileMap() override;

    // A copy of the physics layer's bot paths.
    std::vector<AIPath> GetAIPaths() override;
    // A new world with a copy of the physics layer's ground only (no entity bodies).
    PhysicWorld* CreateClonePhysicWorld() override;
    void Update(float lift) override;
    void Draw(GameGraphic* graphic) override;

    void PreDrawLayer(GameGraphic* graphic, int layerIndex) override {}
    // After a physics layer: the faded backdrop.
    void PostDrawLayer(GameGraphic* graphic, int layerIndex) override;

    SceneryMap* sceneryMap;    // owned
    PhysicWorld* physicWorld;  // the battle's, not owned
    float lift = 0;            // the last value passed to Update
};
