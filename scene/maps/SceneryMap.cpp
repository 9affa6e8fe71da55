/*
 * Builds entity layers from loaded mask layers, then updates and draws them with parallax. Load
 * passes the file's layers to Build, which puts physics layers into the battle world and gives
 * every other layer a new one. When that yields no physics layer, AddEmptyArena can supply it.
 * Update and Draw place the camera for each layer by the same rule, so entities update under the
 * view they are drawn with.
 */
#include "scene/maps/SceneryMap.h"

#include <cmath>
#include <memory>

#include "physics/core/Geometry.h"
#include "physics/core/PhysicWorld.h"
#include "scene/maps/EntityLayer.h"
#include "scene/maps/MaskLayer.h"
#include "scene/maps/SceneLoader.h"
#include "scene/maps/SceneryMapDelegate.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"

namespace {

// The empty arena: the ships' size, the floor and walls as thick as the ships' bounder.
constexpr float ARENA_WIDTH = 200;
constexpr float ARENA_HEIGHT = 140;
constexpr float ARENA_WALL = 10;

// Moves the camera to the layer's parallax around centre for the life of the scope.
class ParallaxCamera {
public:
    // Scales the camera position by the factor: centre (10, 20) with factor (0.5, 0.5) gives (5,
    // 10). A null camera makes the whole object do nothing.
    ParallaxCamera(GameCamera* camera, b2Vec2 centre, b2Vec2 factor) : camera_(camera) {
        if (!camera_) return;
        camera_->BackupCamera();
        camera_->position = b2Vec2(centre.x * factor.x, centre.y * factor.y);
        camera_->UpdateCamera();
    }
    ~ParallaxCamera() {
        if (camera_) camera_->RestoreCamera();
    }
    // A copy would restore the camera a second time for a single backup.
    ParallaxCamera(const ParallaxCamera&) = delete;
    ParallaxCamera& operator=(const ParallaxCamera&) = delete;

private:
    GameCamera* camera_;
};

}  // namespace

SceneryMap::SceneryMap(SceneryMapDelegate* d) : delegate(d) {}

SceneryMap::~SceneryMap() {
    for (size_t i = layers.size(); i-- > 0;) delete layers[i];
    layers.clear();
    physicsLayer = nullptr;
}

bool SceneryMap::Load(const char* file, PhysicWorld* battleWorld) {
    return Build(SceneLoader::LoadGameScence(file), battleWorld);
}

bool SceneryMap::Build(std::vector<MaskLayer*> loaded, PhysicWorld* battleWorld) {
    for (MaskLayer*& raw : loaded) {
        // The mask layer is deleted at the end of this turn, so it serves the EntityLayer only
        // during construction.
        std::unique_ptr<MaskLayer> layer(raw);
        raw = nullptr;
        if (!layer) continue;
        if (layer->isPhysicsLayer) {
            auto* built = new EntityLayer(layer.get(), battleWorld);
            layers.push_back(built);
            // With several physics layers all are built in the battle world, but the last one sets
            // the size for the parallax.
            physicsLayer = built;
        } else {
            auto* world = new PhysicWorld();
            auto* built = new EntityLayer(layer.get(), world);
            // Update steps a layer's world only if this is set; physics layers do not get it, so
            // the battle world is not stepped here.
            built->privateWorld = world;
            layers.push_back(built);
        }
    }
    return physicsLayer != nullptr;
}

void SceneryMap::AddEmptyArena(b2Vec2 start, PhysicWorld* battleWorld) {
    MaskLayer arena;
    arena.width = ARENA_WIDTH;
    arena.height = ARENA_HEIGHT;
    arena.isPhysicsLayer = true;
    // 100 + 5 = 105, so the walls' inner faces are at x = -100 and 100. The floor is 220 wide and
    // reaches their outer faces at 110.
    const float side = ARENA_WIDTH / 2 + ARENA_WALL / 2;
    arena.geometries = {
        Geometry::Box(ARENA_WIDTH + 2 * ARENA_WALL, ARENA_WALL, b2Vec2(0, start.y - ARENA_WALL / 2)),
        Geometry::Box(ARENA_WALL, ARENA_HEIGHT, b2Vec2(-side, start.y + ARENA_HEIGHT / 2)),
        Geometry::Box(ARENA_WALL, ARENA_HEIGHT, b2Vec2(side, start.y + ARENA_HEIGHT / 2)),
    };
    AIPath floor;
    // Runs from x = -99 to 99, ending 1 short of each wall.
    floor.vertices = {b2Vec2(-ARENA_WIDTH / 2 + 1, start.y), b2Vec2(ARENA_WIDTH / 2 - 1, start.y)};
    floor.mark = -1;
    arena.aiPaths.push_back(floor);
    auto* built = new EntityLayer(&arena, battleWorld);
    layers.push_back(built);
    physicsLayer = built;
}

b2Vec2 SceneryMap::ParallaxOf(size_t i) const {
    if (i >= layers.size() || !physicsLayer) return b2Vec2(1, 1);
    const EntityLayer* layer = layers[i];
    auto ratio = [](float part, float whole) {
        // The quotient is used only after the checks, so a zero size gives 1. A layer 100 wide
        // over a physics layer 200 wide gives 0.5.
        const float f = part / whole;
        return whole != 0 && part != 0 && std::isfinite(f) ? f : 1.0f;
    };
    return b2Vec2(ratio(layer->width, physicsLayer->width), ratio(layer->height, physicsLayer->height));
}

void SceneryMap::Update() {
    GameCamera* camera = GAME_CONTEXT ? GAME_CONTEXT->camera : nullptr;
    const b2Vec2 centre = camera ? camera->position : b2Vec2(0, 0);
    const size_t count = layers.size();
    for (size_t i = 0; i < count; ++i) {
        EntityLayer* layer = layers[i];
        // The world steps first, so the entities update from the new state of their bodies.
        if (layer->privateWorld) layer->privateWorld->Update();
        ParallaxCamera parallax(camera, centre, ParallaxOf(i));
        layer->Update();
    }
}

void SceneryMap::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    GameCamera* camera = graphic->camera;
    const b2Vec2 centre = camera ? camera->position : b2Vec2(0, 0);
    const size_t count = layers.size();
    for (size_t i = 0; i < count; ++i) {
        // Lives until the end of the loop body, so each layer starts from the restored camera.
        ParallaxCamera parallax(camera, centre, ParallaxOf(i));
        const int index = static_cast<int>(i);
        if (delegate) delegate->PreDrawLayer(graphic, index);
        layers[i]->Draw(graphic);
        if (delegate) delegate->PostDrawLayer(graphic, index);
    }
}
