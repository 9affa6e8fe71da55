#pragma once
// A light stage for map data and mask tests: a game context whose image manager holds
// pictures of known sizes (no files, no host), a physics world, and the building of a
// loaded layer's ground and masks as a map builds them (sliders last).
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/PhysicWorld.h"
#include "scene/entities/SceneEntity.h"
#include "scene/maps/MaskEntity.h"
#include "scene/maps/MaskLayer.h"
#include "scene/maps/SceneLoader.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"

// A picture of a size and nothing else.
class SizedImage : public GameImage {
public:
    SizedImage(const std::string& n, int w, int h) {
        name = n;
        SetSize(w, h);
    }
};

class MapStage {
public:
    MapStage() : old_(GAME_CONTEXT) {
        WORLD_SPEED_RATIO = 1;
        // Unknown names get the first picture, as in the game.
        for (auto [n, w, h] : {std::tuple<const char*, int, int>{"blank", 16, 16},
                               {"square", 100, 100},
                               {"wide", 200, 100},
                               {"dot", 6, 6}})
            context_.imageManager->images.push_back(new SizedImage(n, w, h));
        GAME_CONTEXT = &context_;
        world.world->SetAllowSleeping(false);
    }
    ~MapStage() {
        Clear();
        GAME_CONTEXT = old_;
    }

    std::vector<MaskLayer*> Parse(std::string text, SceneLoader::Report* report = nullptr) {
        text.push_back('\0');
        return SceneLoader::ParseGameScence(text.data(), report);
    }
    // Parses the text and builds every layer in the one world; the stage keeps the layers.
    void Build(const std::string& text) {
        for (MaskLayer* layer : Parse(text)) {
            layers.emplace_back(layer);
            BuildLayer(*layer);
        }
    }
    void BuildLayer(MaskLayer& layer) {
        grounds.push_back(layer.BuildGround(&world));
        std::vector<MaskEntity*> sliders;
        for (MaskEntity* mask : layer.masks) {
            if (mask->type == ENTITY_JOINT_SLIDER) {
                sliders.push_back(mask);
                continue;
            }
            if (SceneEntity* e = mask->GenerateSimpleEntity(&world)) entities.emplace_back(e);
        }
        for (MaskEntity* mask : sliders) mask->GenerateSimpleEntity(&world);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Update();
            for (auto& e : entities) e->Update();
        }
    }
    // Entities first (they remove their bodies), then the grounds.
    void Clear() {
        while (!entities.empty()) entities.pop_back();
        for (b2Body* g : grounds)
            if (g) B2Compat::DestroyBody(g);
        grounds.clear();
        layers.clear();
    }
    int BodyCount() const { return world.world->GetBodyCount(); }
    // The dynamic and static bodies built from masks (not the anchor or grounds), newest first.
    std::vector<b2Body*> MaskBodies() const {
        std::vector<b2Body*> out;
        for (b2Body* b = world.world->GetBodyList(); b; b = b->GetNext()) {
            bool ground = b == world.anchorBody;
            for (b2Body* g : grounds) ground = ground || b == g;
            if (!ground) out.push_back(b);
        }
        return out;
    }

    PhysicWorld world;
    std::vector<std::unique_ptr<MaskLayer>> layers;
    std::vector<std::unique_ptr<SceneEntity>> entities;
    std::vector<b2Body*> grounds;

private:
    GameContext context_;
    GameContext* old_;
};
