/*
 * Provides the default behaviour of a mask by passing position, size, angle, drawing and pixel
 * tests on to its sprite. Subclasses that keep their own placement override the accessors, and the
 * helpers that go through those accessors then follow along. Building a live entity hands over a
 * sprite copy, so the mask can be deleted right after.
 */
#include "scene/maps/MaskEntity.h"

#include <cmath>

#include "scene/entities/SimpleEntity.h"
#include "shell/GameSprite.h"

namespace {

// The limits of an editing nudge of a width or height.
constexpr float MIN_NUDGED_SIZE = 0.5f;
constexpr float MAX_NUDGED_SIZE = 100.0f;

}  // namespace

MaskEntity::MaskEntity(EntityTypeEnum t, GameSprite* s)
    : sprite(s ? s : new GameSprite(static_cast<GameImage*>(nullptr))) {
    type = t;
}

MaskEntity::~MaskEntity() { delete sprite; }

GameSprite* MaskEntity::CopySprite() const { return new GameSprite(sprite); }

void MaskEntity::CopyBaseInto(MaskEntity* clone) const {
    clone->type = type;
    clone->origin = origin;
    clone->imageName = imageName;
    // The clone shares the list pointer, not a copy of the list, so bodies it builds are recorded
    // in the same layer.
    clone->layerBodies = layerBodies;
}

void MaskEntity::Record(b2Body* body) const {
    if (body && layerBodies) layerBodies->push_back(body);
}

SceneEntity* MaskEntity::Clone() {
    auto* clone = new MaskEntity(type, CopySprite());
    CopyBaseInto(clone);
    return clone;
}

void MaskEntity::Draw(GameGraphic* graphic) { sprite->Draw(graphic); }

b2Vec2 MaskEntity::GetPosition() { return sprite->position; }
b2Vec2 MaskEntity::GetScale() { return sprite->GetScale(); }
float MaskEntity::GetAngle() { return sprite->angle; }
float MaskEntity::GetWidth() { return sprite->width; }
float MaskEntity::GetHeight() { return sprite->height; }
float MaskEntity::GetArea() { return std::fabs(GetWidth() * GetHeight()); }

void MaskEntity::SetPosition(b2Vec2 p) { sprite->position = p; }
void MaskEntity::SetAngle(float a) { sprite->angle = a; }
void MaskEntity::SetWidth(float w) { sprite->width = w; }
void MaskEntity::SetHeight(float h) { sprite->height = h; }
void MaskEntity::SetScale(float x, float y) { sprite->SetScale(x, y); }

void MaskEntity::AddRangeToWidth(float d) {
    const float w = sprite->width + d;
    // A nudge that leaves the range is dropped, not clamped: 1 less 0.5 is exactly 0.5, so the
    // width stays 1.
    if (w > MIN_NUDGED_SIZE && w < MAX_NUDGED_SIZE) sprite->width = w;
}

void MaskEntity::AddRangeToHeight(float d) {
    const float h = sprite->height + d;
    if (h > MIN_NUDGED_SIZE && h < MAX_NUDGED_SIZE) sprite->height = h;
}

// Goes through the virtual accessors, so a subclass with its own position moves that instead of
// the sprite's.
void MaskEntity::AddRangeToPosition(b2Vec2 d) { SetPosition(GetPosition() + d); }
void MaskEntity::AddRangeToAngle(float d) { sprite->angle += d; }
void MaskEntity::UpdateExtraInfo() {}
bool MaskEntity::CheckPoint(b2Vec2 p) { return sprite->CheckPointPixel(p); }

bool MaskEntity::CheckOverlap(b2Vec2 lower, b2Vec2 upper) {
    const b2Vec2 p = GetPosition();
    return p.x > lower.x && p.x < upper.x && p.y > lower.y && p.y < upper.y;
}

SceneEntity* MaskEntity::GenerateSimpleEntity(PhysicWorld* world) { return new SimpleEntity(type, CopySprite()); }
