// Map data files on arbitrary contents: reading must never crash or hit undefined
// behaviour, only well-formed bot paths may come out, and building every layer's ground,
// bodies and joints in headless worlds, stepping them and taking them down again must
// never make Box2D abort. Built a second time as the game builds a scenery map, the map's
// layers and entities are stepped, and deleting it leaves nothing in the
// battle world: no body, joint or listed joint.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "physics/core/B2Compat.h"
#include "physics/core/PhysicWorld.h"
#include "scene/entities/DottedStroke.h"
#include "scene/entities/SceneEntity.h"
#include "scene/maps/MagicPenMask.h"
#include "scene/maps/MaskEntity.h"
#include "scene/maps/MaskLayer.h"
#include "scene/maps/SceneLoader.h"
#include "scene/maps/SceneryMap.h"
#include "shell/GameContext.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"

namespace {

// A picture of a size and nothing else: the masks need sizes, not pixels.
class SizedImage : public GameImage {
public:
    SizedImage(const char* n, int w, int h) {
        name = n;
        SetSize(w, h);
    }
};

void SetUpContext() {
    static GameContext* context = nullptr;
    if (context) return;
    context = new GameContext();
    context->imageManager->images.push_back(new SizedImage("blank", 16, 16));  // what unknown names get
    context->imageManager->images.push_back(new SizedImage("box", 100, 50));
    context->imageManager->images.push_back(new SizedImage("dot", 6, 6));
    GAME_CONTEXT = context;
}

void CheckPaths(const MaskLayer& layer) {
    const int count = static_cast<int>(layer.aiPaths.size());
    for (int i = 0; i < count; ++i) {
        if (layer.aiPaths[i].vertices.size() < 2) std::abort();
        for (const AILink& link : layer.aiPaths[i].links)
            if (link.source < 0 || link.source >= count || link.source == i) std::abort();
    }
}

std::vector<PhysicWorld*> WorldsOf(PhysicWorld& battle, const std::vector<std::unique_ptr<PhysicWorld>>& scenery) {
    std::vector<PhysicWorld*> all = {&battle};
    for (const auto& w : scenery) all.push_back(w.get());
    return all;
}

bool BuiltByALayer(const std::vector<MaskLayer*>& layers, b2Body* body) {
    for (const MaskLayer* layer : layers)
        for (const b2Body* b : layer->bodies)
            if (b == body) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > SceneLoader::MAX_FILE_BYTES) return 0;
    SetUpContext();
    std::vector<char> text(data, data + size);
    text.push_back('\0');  // the file reader stops at a zero byte too
    std::vector<MaskLayer*> layers = SceneLoader::ParseGameScence(text.data());
    {
        PhysicWorld battle;
        std::vector<std::unique_ptr<PhysicWorld>> scenery;
        std::vector<SceneEntity*> entities;
        std::vector<b2Body*> grounds;
        std::vector<b2Vec2> dots;
        for (MaskLayer* layer : layers) {
            CheckPaths(*layer);
            PhysicWorld* world = &battle;
            if (!layer->isPhysicsLayer) {
                scenery.push_back(std::make_unique<PhysicWorld>());
                world = scenery.back().get();
            }
            if (b2Body* ground = layer->BuildGround(world)) grounds.push_back(ground);
            std::vector<MaskEntity*> sliders;
            for (MaskEntity* mask : layer->masks) {
                if (mask->type == ENTITY_JOINT_SLIDER) {
                    sliders.push_back(mask);
                    continue;
                }
                delete mask->Clone();
                mask->CheckPoint(b2Vec2(0, 0));
                if (auto* pen = dynamic_cast<MagicPenMask*>(mask))
                    DottedStroke::FindDots(pen->shapedPoints, 0.3f, dots);
                if (SceneEntity* e = mask->GenerateSimpleEntity(world)) entities.push_back(e);
            }
            for (MaskEntity* slider : sliders)
                if (SceneEntity* e = slider->GenerateSimpleEntity(world)) entities.push_back(e);
        }
        // Joints hold only bodies their own layer built, or the world's anchor.
        for (PhysicWorld* w : WorldsOf(battle, scenery))
            for (b2Joint* j = w->world->GetJointList(); j; j = j->GetNext())
                for (b2Body* b : {j->GetBodyA(), j->GetBodyB()})
                    if (b != w->anchorBody && !BuiltByALayer(layers, b)) std::abort();
        for (int frame = 0; frame < 20; ++frame) {
            battle.Update();
            for (auto& w : scenery) w->Update();
            for (SceneEntity* e : entities) e->Update();
        }
        for (size_t i = entities.size(); i-- > 0;) delete entities[i];
        for (b2Body* ground : grounds) B2Compat::DestroyBody(ground);
    }
    for (MaskLayer* layer : layers) delete layer;

    std::vector<char> again(data, data + size);
    again.push_back('\0');
    PhysicWorld battle;
    const int emptyBodies = battle.world->GetBodyCount();
    {
        SceneryMap map(nullptr);
        if (!map.Build(SceneLoader::ParseGameScence(again.data()), &battle)) map.AddEmptyArena(b2Vec2(0, -34), &battle);
        for (int frame = 0; frame < 20; ++frame) {
            battle.Update();
            map.Update();
        }
    }
    if (battle.world->GetBodyCount() != emptyBodies || battle.world->GetJointCount() != 0 ||
        !battle.breakableJoints.empty() || !battle.prismaticJoints.empty() || !battle.prismaticLastPositions.empty())
        std::abort();
    return 0;
}
