/*
 * Turns the masks of a map layer into live entities and bodies in one physics world, then updates
 * and draws them in order. The constructor copies the plain data first, then builds the ground,
 * then the masks.
 */
#include "scene/maps/EntityLayer.h"

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/PhysicWorld.h"
#include "scene/entities/SceneEntity.h"
#include "scene/maps/MaskEntity.h"
#include "scene/maps/MaskLayer.h"

EntityLayer::EntityLayer(MaskLayer* layer, PhysicWorld* world) {
    if (!layer) return;
    width = layer->width;
    height = layer->height;
    isPhysicsLayer = layer->isPhysicsLayer;
    aiPaths = layer->aiPaths;
    // Size, kind and paths are kept even without a world to build in.
    if (!world || !world->world) return;
    groundBody = layer->BuildGround(world);
    BuildEntities(layer->masks, world);
}

EntityLayer::~EntityLayer() {
    for (size_t i = entities.size(); i-- > 0;) delete entities[i];
    entities.clear();
    for (size_t i = looseBodies.size(); i-- > 0;) B2Compat::DestroyBody(looseBodies[i]);
    looseBodies.clear();
    if (groundBody) B2Compat::DestroyBody(groundBody);
    groundBody = nullptr;
    // Last, because the bodies destroyed above may live in this world.
    delete privateWorld;
}

void EntityLayer::Build(MaskEntity* mask, PhysicWorld* world) {
    // Box2D puts a new body at the head of the world's list: what lies before the old head
    // afterwards is what the mask made.
    b2Body* oldHead = world->world->GetBodyList();
    if (SceneEntity* entity = mask->GenerateSimpleEntity(world)) {
        entity->tag = mask->tag;
        entities.push_back(entity);
        return;
    }
    // A mask that made no body leaves the head unchanged, so the loop ends at once.
    for (b2Body* b = world->world->GetBodyList(); b && b != oldHead; b = b->GetNext()) looseBodies.push_back(b);
}

void EntityLayer::BuildEntities(const std::vector<MaskEntity*>& masks, PhysicWorld* world) {
    if (!world || !world->world || B2Compat::IsLocked(world->world)) return;
    std::vector<MaskEntity*> sliders;
    for (MaskEntity* mask : masks) {
        if (!mask) continue;
        if (mask->type == ENTITY_JOINT_SLIDER)
            sliders.push_back(mask);
        else
            Build(mask, world);
    }
    for (MaskEntity* slider : sliders) Build(slider, world);
}

void EntityLayer::Update() {
    // The count is fixed first, so an entity appended during an Update waits for the next tick.
    // Removing one during the loop would make it overrun.
    const size_t count = entities.size();
    for (size_t i = 0; i < count; ++i) entities[i]->Update();
}

void EntityLayer::Draw(GameGraphic* graphic) {
    const size_t count = entities.size();
    for (size_t i = 0; i < count; ++i) entities[i]->Draw(graphic);
}
