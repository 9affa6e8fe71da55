/*
 * Connects a scenery map's table entry to the SceneryMap that loads and runs its layers. The
 * constructor settles the file, loads it or falls back to an empty arena, then reads the size from
 * the physics layer. Later calls are mostly forwarded, and PostDrawLayer adds the backdrop between
 * layers.
 */
#include "scene/maps/FileMap.h"

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "scene/maps/EntityLayer.h"
#include "scene/maps/SceneryMap.h"

const std::vector<SceneryMapInfo>& FileMap::Maps() {
    // Built on first use and never changed, so the pointers handed out by InfoOf and InfoOfFile
    // stay valid until the program exits.
    static const std::vector<SceneryMapInfo> maps = {
        {MAP_GRASS, "GameData/Data/KelvoraMapGrass.dat", b2Vec2(0, -34), 0},
        {MAP_GATE, "GameData/Data/KelvoraMapGate.dat", b2Vec2(-15, -41.5f), 0},
        {MAP_CAVE, "GameData/Data/KelvoraMapCave.dat", b2Vec2(25, -37), 26},
        {MAP_FOREST, "GameData/Data/KelvoraMapForest.dat", b2Vec2(-20, -35), 0},
        {MAP_GHOST, "GameData/Data/KelvoraMapGhost.dat", b2Vec2(10, -33.5f), 0},
        {MAP_PIRATE, "GameData/Data/KelvoraMapPirate.dat", b2Vec2(0, -35), 0},
        {MAP_DESERT, "GameData/Data/KelvoraMapDesert.dat", b2Vec2(-25, -35), 0},
        {MAP_CITY, "GameData/Data/KelvoraMapCity.dat", b2Vec2(-8, -32.5f), 0},
    };
    return maps;
}

const SceneryMapInfo* FileMap::InfoOf(int mapId) {
    for (const SceneryMapInfo& info : Maps())
        if (info.id == mapId) return &info;
    return nullptr;
}

const SceneryMapInfo* FileMap::InfoOfFile(const std::string& path) {
    // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so a bare file name is
    // kept whole.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (const SceneryMapInfo& info : Maps()) {
        const std::string own(info.file);
        if (own.substr(own.find_last_of('/') + 1) == name) return &info;
    }
    return nullptr;
}

FileMap::FileMap(PhysicWorld* world, SceneMapEnum id) : FileMap(world, id, nullptr) {}

FileMap::FileMap(PhysicWorld* world, SceneMapEnum id, const char* file)
    : sceneryMap(new SceneryMap(this)), physicWorld(world) {
    const SceneryMapInfo* info = InfoOf(id);
    mapId = id;
    if (info) startPoint = info->startPoint;
    // A given file wins over the table's, yet the start point and ground cut still come from the
    // table.
    if (!file && info) file = info->file;
    // The null test comes first, so Load never gets a null path. Either way a physics layer has to
    // exist afterwards, as the next lines read it unchecked.
    if (!file || !sceneryMap->Load(file, world)) sceneryMap->AddEmptyArena(startPoint, world);
    width = sceneryMap->physicsLayer->width;
    height = sceneryMap->physicsLayer->height;
    // A cut of 26 on a layer 200 wide leaves 174 of ground.
    groundWidth = width - (info ? info->groundWidthCut : 0);
}

FileMap::~FileMap() { delete sceneryMap; }

std::vector<AIPath> FileMap::GetAIPaths() { return sceneryMap->physicsLayer->aiPaths; }

PhysicWorld* FileMap::CreateClonePhysicWorld() {
    auto* clone = new PhysicWorld();
    if (b2Body* ground = sceneryMap->physicsLayer->groundBody) CorePhysicUtility::CopyBody(ground, clone->world);
    // The caller takes over the new world; no pointer to it is kept here.
    return clone;
}

void FileMap::Update(float l) {
    lift = l;
    sceneryMap->Update();
}

void FileMap::Draw(GameGraphic* graphic) { sceneryMap->Draw(graphic); }

void FileMap::PostDrawLayer(GameGraphic* graphic, int layerIndex) {
    if (layerIndex < 0 || static_cast<size_t>(layerIndex) >= sceneryMap->layers.size()) return;
    if (sceneryMap->layers[static_cast<size_t>(layerIndex)]->isPhysicsLayer) DrawFadedBackground(graphic, lift);
}
