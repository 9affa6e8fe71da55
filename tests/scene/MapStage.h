#pragma once
// A light stage for map data and mask tests: pictures of known sizes (PictureContext: no
// files, no host), a physics world, and the building of a loaded layer's ground and masks
// as a map builds them (sliders last). The stage owns the layers, their entities and
// grounds, and removes them before its world. Main thread only.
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
#include "shell/GameGlobals.h"
#include "tests/support/PictureContext.h"

class MapStage {
public:
    // Unknown names get the first picture, "blank".
    MapStage() : pictures_({{"blank", 16, 16}, {"square", 100, 100}, {"wide", 200, 100}, {"dot", 6, 6}}) {
        WORLD_SPEED_RATIO = 1;
        world.world->SetAllowSleeping(false);
    }
    ~MapStage() { Clear(); }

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

private:
    PictureContext pictures_;  // first: the sprites below hold its pictures

public:
    PhysicWorld world;
    std::vector<std::unique_ptr<MaskLayer>> layers;
    std::vector<std::unique_ptr<SceneEntity>> entities;
    std::vector<b2Body*> grounds;
};
