/*
 * Takes a bomb through its states by flags: Update polls the body's contacts until lit is set,
 * counts the fuse, and calls Explode, which swaps the body for an animation that later updates
 * advance and Draw shows. The body's user data points to a record inside the entity, through which
 * another bomb's Explode finds this one and lights it.
 */
#include "scene/entities/BombEntity.h"

#include <algorithm>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"

namespace {

GameSprite* NewExplosionSprite() {
    std::vector<GameImage*> frames;
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    if (images)
        for (int i = 0; i < BombEntity::EXPLOSION_FRAMES; ++i)
            frames.push_back(images->GetImageByName(BombEntity::ExplosionImage(i)));
    return new GameSprite(frames);
}

}  // namespace

const char* BombEntity::ExplosionImage(int frame) {
    static const char* const names[EXPLOSION_FRAMES] = {
        "game_images/map/scenery/explosion0", "game_images/map/scenery/explosion1",
        "game_images/map/scenery/explosion2", "game_images/map/scenery/explosion3",
        "game_images/map/scenery/explosion4", "game_images/map/scenery/explosion5",
    };
    // Out-of-range frames take the nearest picture: -1 gives explosion0 and 9 gives explosion5.
    return names[std::clamp(frame, 0, EXPLOSION_FRAMES - 1)];
}

BombEntity::BombEntity(EntityTypeEnum t, GameSprite* s, b2Body* b, b2World* w)
    : BasePhysicEntity(t, s, b, w), explosionSprite(NewExplosionSprite()) {
    userData.SetUserData(USER_DATA_BOMB_ENTITY, this, 0);
    if (body) {
        B2Compat::SetUserData(body, &userData);
        lastPosition = body->GetPosition();
    }
}

BombEntity::~BombEntity() {
    delete explosionSprite;
    // The record dies with the entity; the base destroys the body.
    if (body) B2Compat::SetUserData(body, nullptr);
}

void BombEntity::BoomThisBomb() { lit = true; }

bool BombEntity::TouchedByFighter() const {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so nearness alone must not
        // light the bomb.
        if (!e->contact->IsTouching()) continue;
        const StructUserData* data = B2Compat::GetStructUserData(e->other);
        if (data && data->kind == USER_DATA_RDBONE) return true;
    }
    return false;
}

void BombEntity::Update() {
    if (exploded) {
        if (explosionFrame >= explosionSprite->frameCount) {
            animationOver = true;  // nothing is left of the bomb
            return;
        }
        explosionSprite->Update(explosionFrame);
        explosionSprite->BackToOriSize();
        // With a limit of 1 the delay passes at once, so each update shows one new frame.
        if (++frameDelay >= 1) {
            frameDelay = 0;
            ++explosionFrame;
        }
        return;
    }
    if (!body) return;
    lastPosition = body->GetPosition();
    sprite->Update(lastPosition, body->GetAngle());
    if (!lit) {
        lit = TouchedByFighter();
        // The update that notices the touch does not count; the fuse starts at 1 on the next one
        // and blows at 100.
        return;
    }
    if (++fuseCount >= fuse) Explode();
}

void BombEntity::Explode() {
    if (B2Compat::IsLocked(world)) return;  // never inside a step; the next update tries again
    for (b2Body* other = world->GetBodyList(); other; other = other->GetNext()) {
        if (other == body || other->GetType() == b2_staticBody) continue;
        b2Vec2 d = other->GetPosition() - lastPosition;
        float r = d.Normalize();
        if (r == 0) {
            r = 0.01f;
            d = b2Vec2(0, 1);  // straight up from the bomb's own place
        }
        const float mass = other->GetMass();
        // The force falls off with distance but is capped within 1 unit. For mass 2 it is 30000 *
        // 2 * 0.1 + 4 = 6004 at 1 unit or closer, and 604 at 10 units.
        const float force = std::min(BLAST_FORCE, BLAST_FORCE / r) * mass * 0.1f + mass * 2;
        if (B2Compat::IsFinite(force)) other->ApplyForceToCenter(force * d, true);
        // r still holds the distance from before d was normalised. Lighting only sets a flag, so a
        // chain of bombs never explodes recursively inside this loop.
        if (r < CHAIN_DISTANCE) {
            const StructUserData* data = B2Compat::GetStructUserData(other);
            if (data && data->kind == USER_DATA_BOMB_ENTITY && data->object)
                static_cast<BombEntity*>(data->object)->BoomThisBomb();
        }
    }
    explosionSprite->position = lastPosition;
    explosionSprite->angle = 0;
    // The body is destroyed only after the loop, which walks the world's list through it.
    B2Compat::SetUserData(body, nullptr);
    B2Compat::DestroyBody(body);
    body = nullptr;
    exploded = true;
    if (GAME_CONTEXT && GAME_CONTEXT->soundManager) GAME_CONTEXT->soundManager->PlaySound("explosion");
}

void BombEntity::Draw(GameGraphic* graphic) {
    if (!exploded) {
        sprite->Draw(graphic);
        return;
    }
    if (!animationOver) explosionSprite->Draw(graphic);
}
