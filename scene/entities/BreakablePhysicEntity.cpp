/*
 * Splits breaking into two halves, because Box2D bodies cannot be created or destroyed during a
 * step: PreSolveContact only records the blow, and the next Update calls Break. Break reads the
 * box's motion, makes the quarters and splinters from it and destroys the box body. From then on
 * broken sends Update and Draw to the fragments, and age, counted in world ticks, times both fades
 * and the removal of the quarters. The box's own sprite is reused to draw each quarter.
 */
#include "scene/entities/BreakablePhysicEntity.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

constexpr float PIECE_KICK = 8;                      // world units a second, away from the point struck
constexpr float PIECE_LIFT = 6;                      // and upwards
constexpr float PIECE_SPIN = 6;                      // radians a second, at most
constexpr float SPLINTER_GRAVITY = 50.0f / 3600.0f;  // the world's, in units a tick squared

// Turns v anticlockwise about the origin: (2, 0) turned by a quarter circle becomes (0, 2).
b2Vec2 Turn(b2Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return b2Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

bool OneWay(const b2Fixture* fixture) { return (fixture->GetFilterData().categoryBits & COLLIDE_ONE_WAY) != 0; }

}  // namespace

// The size is taken as absolute values, so a sprite with a negative width or height still gives
// positive halves for the quarters.
BreakablePhysicEntity::BreakablePhysicEntity(EntityTypeEnum t, GameSprite* s, b2Body* b, PhysicWorld* w, bool filter)
    : BasePhysicEntity(t, s, b, w ? w->world : nullptr),
      physicWorld(w),
      useFilter(filter),
      boxSize(std::fabs(s ? s->width : 0), std::fabs(s ? s->height : 0)),
      splinterSprite(NewSceneSprite(SPLINTER_IMAGE)) {
    splinterSprite->width = SPLINTER_WIDTH;
    splinterSprite->height = SPLINTER_WIDTH * 0.4f;
    if (body && physicWorld) {
        physicWorld->RegisterContactListener(body, this);
        listening = true;
    }
}

BreakablePhysicEntity::~BreakablePhysicEntity() {
    // Must come before the base destructor destroys the body. After a break listening is false, as
    // Break has already unregistered the box.
    if (listening) physicWorld->UnregisterContactListener(body, this);
    RemovePieces();
    delete splinterSprite;
}

bool BreakablePhysicEntity::PreSolveContact(b2Body* ownBody, b2Body* otherBody, b2Contact* contact) {
    // The first hard blow decides the point struck; later ones before the break are ignored.
    if (broken || breakPending) return true;
    if (OneWay(contact->GetFixtureA()) || OneWay(contact->GetFixtureB())) return true;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    const int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 p = manifold.points[i];
        // The normal points from A to B: A closing on B moves along it faster than B.
        const float approach =
            b2Dot(a->GetLinearVelocityFromWorldPoint(p) - b->GetLinearVelocityFromWorldPoint(p), manifold.normal);
        // The solver has not run yet, so this is still the speed of the blow. A falling at 20 onto
        // a resting B with the normal (0, -1) gives 20 and breaks the box; sliding sideways at 20
        // gives 0.
        if (approach >= BREAK_SPEED && B2Compat::IsFinite(p)) {
            breakPending = true;
            hitPoint = p;
            break;
        }
    }
    return true;
}

bool BreakablePhysicEntity::Break(b2Vec2 point) {
    // On a locked world breakPending stays set, so Update tries again next time.
    if (broken || !body || !physicWorld || B2Compat::IsLocked(world)) return false;
    const b2Vec2 centre = body->GetPosition();
    const float angle = body->GetAngle();
    const float spin = body->GetAngularVelocity();
    if (listening) {
        physicWorld->UnregisterContactListener(body, this);
        listening = false;
    }
    const b2Vec2 boxVelocity = body->GetLinearVelocity();
    const int group = physicWorld->GetNextGroupFilter();
    const float hw = boxSize.x / 2, hh = boxSize.y / 2;
    const b2Vec2 from = B2Compat::IsFinite(point) ? point : centre;
    for (int i = 0; i < PIECE_COUNT; ++i) {
        Piece& piece = pieces[i];
        // The two low bits of i pick the corner. For an 8 by 4 box, i = 3 gives signs (1, 1), a
        // centre at (2, 1) and an outline from (0, 0) to (4, 2).
        const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f;
        piece.offset = b2Vec2(sx * hw / 2, sy * hh / 2);
        piece.quarter = {b2Vec2(0, 0), b2Vec2(sx * hw, 0), b2Vec2(sx * hw, sy * hh), b2Vec2(0, sy * hh)};
        const b2Vec2 at = centre + Turn(piece.offset, angle);
        // Box2D's default filter: the quarters meet the ground and the map's bodies but not
        // fighters (whose bodies meet only COLLIDE_BODY) and, in one group, not each other.
        piece.body = CorePhysicUtility::CreateRectBody(world, hw / 2, hh / 2, at, angle, group);
        // A quarter that could not be made keeps a null body, which counting, drawing and removal
        // all skip.
        if (!piece.body) continue;
        b2Vec2 away = at - from;
        // A blow exactly at the quarter's centre has no direction, so the quarter flies out
        // towards its own corner.
        if (away.Normalize() == 0) away = b2Vec2(sx, sy);
        // The cross product is the speed the box's rotation gave this spot: a spin of 2 at (3, 0)
        // from the centre adds (0, 6). The quarters thus carry on the box's motion before the kick
        // and lift are added.
        const b2Vec2 velocity = boxVelocity + b2Cross(spin, at - centre) + PIECE_KICK * away + b2Vec2(0, PIECE_LIFT);
        B2Compat::SetLinearVelocity(piece.body, velocity);
        B2Compat::SetAngularVelocity(piece.body, spin + GameUtility::RandomFloat(-PIECE_SPIN, PIECE_SPIN));
    }
    for (Splinter& splinter : splinters) {
        const float direction = GameUtility::RandomFloat(0.3f, 2.84f);  // upwards, either side
        const float speed = GameUtility::RandomFloat(0.25f, 0.5f);
        splinter.position =
            centre + b2Vec2(GameUtility::RandomFloat(-hw, hw) / 2, GameUtility::RandomFloat(-hh, hh) / 2);
        splinter.velocity = b2Vec2(speed * std::cos(direction), speed * std::sin(direction));
        splinter.angle = GameUtility::RandomFloat(0, 6.28f);
        splinter.spin = GameUtility::RandomFloat(-0.3f, 0.3f);
    }
    // Comes last, since the quarters and splinters are placed from values read off this body.
    B2Compat::DestroyBody(body);
    body = nullptr;
    broken = true;
    breakPending = false;
    age = 0;
    return true;
}

int BreakablePhysicEntity::PieceCount() const {
    int n = 0;
    for (const Piece& piece : pieces) n += piece.body ? 1 : 0;
    return n;
}

void BreakablePhysicEntity::RemovePieces() {
    for (Piece& piece : pieces) {
        if (piece.body) B2Compat::DestroyBody(piece.body);
        piece.body = nullptr;
    }
}

void BreakablePhysicEntity::UpdatePieces() {
    const float tick = GameContext::GameTick();
    age += tick;
    for (Splinter& splinter : splinters) {
        splinter.velocity.y -= tick * SPLINTER_GRAVITY;
        splinter.position += tick * splinter.velocity;
        splinter.angle += tick * splinter.spin;
    }
    // At 120 + 30 = 150 ticks the quarters are fully faded. Later calls find null bodies and do
    // nothing.
    if (age >= PIECE_LIFE + PIECE_FADE) RemovePieces();
}

void BreakablePhysicEntity::Update() {
    if (broken) {
        UpdatePieces();
        return;
    }
    if (breakPending && Break(hitPoint)) return;
    BasePhysicEntity::Update();
}

void BreakablePhysicEntity::DrawPieces(GameGraphic* graphic, float alpha) {
    const GameColor colour = graphic->color;
    graphic->BackupColor();
    // Scales the caller's colour instead of replacing it, so a tint or transparency already set
    // still applies.
    graphic->SetColor(colour.r, colour.g, colour.b, colour.a * alpha);
    for (const Piece& piece : pieces) {
        if (!piece.body) continue;
        // The whole picture placed where the box would be, cut to this quarter.
        const float angle = piece.body->GetAngle();
        // Taking off the turned offset gives back the box's centre: a quarter at (12, 6) with
        // offset (2, 1) and no rotation puts the picture at (10, 5).
        sprite->position = piece.body->GetPosition() - Turn(piece.offset, angle);
        sprite->angle = angle;
        sprite->DrawPolygon(graphic, piece.quarter);
    }
    graphic->RestoreColor();
}

void BreakablePhysicEntity::DrawSplinters(GameGraphic* graphic) {
    if (age >= SPLINTER_LIFE) return;
    const GameColor colour = graphic->color;
    graphic->BackupColor();
    // Age 20 of 40 gives 1, age 30 gives 0.5.
    const float fade = std::clamp(2 * (1 - age / SPLINTER_LIFE), 0.0f, 1.0f);  // the second half fades
    graphic->SetColor(colour.r, colour.g, colour.b, colour.a * fade);
    for (const Splinter& splinter : splinters) {
        splinterSprite->position = splinter.position;
        splinterSprite->angle = splinter.angle;
        splinterSprite->Draw(graphic);
    }
    graphic->RestoreColor();
}

void BreakablePhysicEntity::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    if (!broken) {
        BasePhysicEntity::Draw(graphic);
        return;
    }
    // Stays clamped at 1 until age 120, is 0.5 at 135 and reaches 0 at 150.
    const float alpha = std::clamp(1 - (age - PIECE_LIFE) / PIECE_FADE, 0.0f, 1.0f);
    if (alpha > 0) DrawPieces(graphic, alpha);
    DrawSplinters(graphic);
}
