/*
 * Holds the set-up and clean-up that the ships share, with helpers that turn boxes or edges into a
 * body. The constructor stores the sizes and puts the hull at the start point, but builds no body.
 * Both body pointers start null, so the destructor and the world copy check each before using it.
 * BuildBody also gives null when there is no world to build in.
 */
#include "scene/maps/ShipMap.h"

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "scene/entities/SceneEntity.h"
#include "shell/GameSprite.h"

ShipMap::ShipMap(PhysicWorld* world, SceneMapEnum id, float mapWidth, float mapHeight, float deckWidth, b2Vec2 start,
                 const char* hullImage)
    : physicWorld(world), hull(NewSceneSprite(hullImage)) {
    mapId = id;
    width = mapWidth;
    height = mapHeight;
    groundWidth = deckWidth;
    startPoint = start;
    hull->position = start;
}

ShipMap::~ShipMap() {
    delete hull;
    if (bounderBody) B2Compat::DestroyBody(bounderBody);
    if (groundBody) B2Compat::DestroyBody(groundBody);
}

void ShipMap::Update(float l) { lift = l; }

PhysicWorld* ShipMap::CreateClonePhysicWorld() {
    auto* clone = new PhysicWorld();
    if (groundBody) CorePhysicUtility::CopyBody(groundBody, clone->world);
    if (bounderBody) CorePhysicUtility::CopyBody(bounderBody, clone->world);
    return clone;
}

Geometry ShipMap::Box(float w, float h, b2Vec2 centre) { return Geometry::Box(w, h, centre); }

Geometry ShipMap::Edges(int type, std::vector<b2Vec2> vertices) {
    Geometry g;
    g.type = type;
    g.vertices = std::move(vertices);
    return g;
}

std::vector<Geometry> ShipMap::BounderGeometry(float mapWidth, float mapHeight) {
    // a and b are half the map's size plus a margin of 30. A 100 by 60 map gives 80 and 60: side
    // walls centred at x = -85 and 85, the ceiling at y = 65 and the floor at -65 + 15 = -50.
    const float a = (mapWidth + 60) / 2, b = (mapHeight + 60) / 2, t = 5;
    return {Box(2 * t, 2 * b + 4 * t, b2Vec2(-(a + t), 0)), Box(2 * t, 2 * b + 4 * t, b2Vec2(a + t, 0)),
            Box(2 * a + 4 * t, 2 * t, b2Vec2(0, b + t)), Box(2 * a + 4 * t, 2 * t, b2Vec2(0, -(b + t) + 15))};
}

b2Body* ShipMap::BuildBody(const std::vector<Geometry>& geometries) {
    if (!physicWorld || !physicWorld->world) return nullptr;
    return CorePhysicUtility::CreateLayerBone(physicWorld->world, geometries);
}
