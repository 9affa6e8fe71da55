/*
 * Turns a placed picture into a Box2D body and, for some types, into the live entity that carries
 * it. CreateBody picks the shape from the type and the mask's current position, angle and size,
 * then records the body. GenerateSimpleEntity calls it first and wraps the result. Sizes therefore
 * have to be settled before either is called.
 */
#include "scene/maps/BasePhysicMask.h"

#include <cmath>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "scene/entities/BasePhysicEntity.h"
#include "scene/entities/BombEntity.h"
#include "scene/entities/BreakablePhysicEntity.h"
#include "shell/GameSprite.h"

BasePhysicMask::BasePhysicMask(EntityTypeEnum t, GameSprite* s) : MaskEntity(t, s) {}

SceneEntity* BasePhysicMask::Clone() {
    // The clone gets its own sprite and its own copy of the geometry list. No body is carried
    // over.
    auto* clone = new BasePhysicMask(type, CopySprite());
    CopyBaseInto(clone);
    clone->group = group;
    clone->useFilter = useFilter;
    clone->geometries = geometries;
    return clone;
}

// A custom body is built with one scale (x) and a circle from the width alone, so a picture
// stretched in one direction would no longer match its fixtures.
bool BasePhysicMask::KeepsAspect() const {
    switch (type) {
        case ENTITY_DYNAMIC_SHAPE:
        case ENTITY_DYNAMIC_CIRCLE:
        case ENTITY_STATIC_SHAPE:
        case ENTITY_STATIC_CIRCLE:
        case ENTITY_BODY_CIRCLE:
            return true;
        default:
            return false;
    }
}

void BasePhysicMask::SetWidth(float w) {
    MaskEntity::SetWidth(w);
    if (!KeepsAspect()) return;
    // Read after the base setter has run, so the new width leads: a scale of (2, 1) becomes (2,
    // 2).
    const float s = GetScale().x;
    SetScale(s, s);
}

void BasePhysicMask::SetHeight(float h) {
    MaskEntity::SetHeight(h);
    if (!KeepsAspect()) return;
    const float s = GetScale().y;
    SetScale(s, s);
}

void BasePhysicMask::AddRangeToWidth(float d) {
    MaskEntity::AddRangeToWidth(d);
    if (!KeepsAspect()) return;
    const float s = GetScale().x;
    SetScale(s, s);
}

void BasePhysicMask::AddRangeToHeight(float d) {
    MaskEntity::AddRangeToHeight(d);
    if (!KeepsAspect()) return;
    const float s = GetScale().y;
    SetScale(s, s);
}

void BasePhysicMask::UpdateExtraInfo() { useFilter = !useFilter; }

bool BasePhysicMask::CheckPoint(b2Vec2 p) {
    // With width 10, a point 4.9 away hits and one exactly 5 away misses.
    if (type == ENTITY_DYNAMIC_CIRCLE || type == ENTITY_STATIC_CIRCLE)
        return (p - GetPosition()).Length() < GetWidth() / 2;
    return sprite->CheckPoint(p);
}

// Each successful call builds and records another body; nothing here remembers an earlier one.
b2Body* BasePhysicMask::CreateBody(PhysicWorld* world) {
    if (!world || !world->world) return nullptr;
    b2World* w = world->world;
    const b2Vec2 p = GetPosition();
    const float a = GetAngle(), width = GetWidth(), height = GetHeight();
    b2Body* body = nullptr;
    bool makeStatic = false;
    switch (type) {
        case ENTITY_STATIC_SHAPE:
            // Static types share the shape code of their dynamic twins; the flag turns the
            // finished body static after the switch.
            makeStatic = true;
            [[fallthrough]];
        case ENTITY_DYNAMIC_SHAPE:
            body = CorePhysicUtility::CreateCustomBody(w, p, a, GetScale().x, geometries, origin, group);
            break;
        case ENTITY_STATIC_CIRCLE:
            makeStatic = true;
            [[fallthrough]];
        case ENTITY_DYNAMIC_CIRCLE:
        case ENTITY_BOMB:
        case ENTITY_BODY_CIRCLE:
            body = CorePhysicUtility::CreateCircleBody(w, width / 2, p, a, group);
            break;
        case ENTITY_STATIC_BOX:
            makeStatic = true;
            [[fallthrough]];
        case ENTITY_DYNAMIC_BOX:
        case ENTITY_BREAKABLE_BOX:
        case ENTITY_BODY_BOX:
            // The factory takes half extents: a 10 by 4 picture passes 5 and 2.
            body = CorePhysicUtility::CreateRectBody(w, width / 2, height / 2, p, a, group);
            break;
        default:
            return nullptr;
    }
    if (!body) return nullptr;
    if (makeStatic) B2Compat::SetType(body, b2_staticBody);
    if (useFilter) {
        b2Filter filter;
        filter.categoryBits = COLLIDE_BODY;
        filter.maskBits = COLLIDE_ALL;
        // Group 0 leaves the decision to the category and mask bits, replacing the group given to
        // the factory above.
        filter.groupIndex = 0;
        CorePhysicUtility::SetColisionFilter(body, filter);
    }
    Record(body);
    return body;
}

SceneEntity* BasePhysicMask::GenerateSimpleEntity(PhysicWorld* world) {
    b2Body* body = CreateBody(world);
    if (!body) return nullptr;
    switch (type) {
        case ENTITY_DYNAMIC_SHAPE:
        case ENTITY_DYNAMIC_CIRCLE:
        case ENTITY_DYNAMIC_BOX:
        case ENTITY_STATIC_SHAPE:
        case ENTITY_STATIC_CIRCLE:
        case ENTITY_STATIC_BOX: {
            // The picture is anchored at the body's origin.
            GameSprite* copy = CopySprite();
            copy->anchor = origin;
            const float c = std::cos(copy->angle), s = std::sin(copy->angle);
            // The new anchor would shift the picture, so the position moves by the origin rotated
            // through the angle: origin (2, 0) at a quarter turn adds (0, 2).
            copy->position += b2Vec2(origin.x * c - origin.y * s, origin.x * s + origin.y * c);
            return new BasePhysicEntity(type, copy, body, world->world);
        }
        case ENTITY_BREAKABLE_BOX:
            return new BreakablePhysicEntity(type, CopySprite(), body, world, useFilter);
        case ENTITY_BOMB:
            return new BombEntity(type, CopySprite(), body, world->world);
        // The body already exists and stays in the world, where EntityLayer finds it and takes
        // ownership.
        default:
            return nullptr;  // 26, 27: a body alone
    }
}
