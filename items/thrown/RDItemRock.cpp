/*
 * Lets a rock fly like the other thrown weapons until Touch breaks it. BreakRock then hands the
 * sprite to a BrokenEffect, StepStuck removes the rock's own body, and Update and Draw work on the
 * shards until alpha runs out. From the break on, brokenEffect is set and sprite is null.
 */
#include "items/thrown/RDItemRock.h"

#include "items/effects/BrokenEffect.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
// The stone's outline in its picture's pixels; pixel (50, 50) is the sprite's position.
const b2Vec2 OUTLINE[] = {{20, 22}, {63, 11}, {91, 51}, {51, 89}, {13, 64}};
}  // namespace

RDItemRock::RDItemRock(PhysicWorld* physicWorld, b2Vec2 position)
    : RDItemThrownWeapon(physicWorld, RD_ITEM_ROCK, "game_images/rdworld/rock", 3, "throw_rock") {
    if (!world) return;
    LieInWorld(CorePhysicUtility::CreateCircleBody(world->world, 0.45f * size, position, 0, 0));
    if (body) B2Compat::SetAngularVelocity(body, GameUtility::RandomFloat(-1, 1));
}

RDItemRock::~RDItemRock() { delete brokenEffect; }

float RDItemRock::ThrowSpin() { return GameUtility::RandomFloatReflex(4, 8); }

void RDItemRock::Update(GameContext* context) {
    RDItemThrownWeapon::Update(context);
    if (!alive || !brokenEffect) return;
    // The whole rate is multiplied by world speed, so the fade stands still when the world does.
    alpha -= GameContext::FrameFactorOf(context) * WORLD_SPEED_RATIO * 0.025f;
    if (alpha <= 0) alive = false;
    brokenEffect->Update();
}

void RDItemRock::Touch(b2Body* other) {
    stuckBody = other;
    const b2Vec2 carried = 0.3f * body->GetLinearVelocity();
    BreakRock();
    // A body without user data counts as scenery. One that has user data but is no fighter hit by
    // HitFighter makes no sound here.
    if (!B2Compat::GetStructUserData(other)) {
        Play("rock_hit_metal");
    } else if (HitFighter(other)) {
        B2Compat::SetLinearVelocity(other, carried);
        Play("rock_hit");
    }
}

void RDItemRock::StepStuck(GameContext*) {
    if (!body) return;
    B2Compat::DestroyBody(body);  // the shards fly on; the rock itself is gone
    // Cleared at once, so the test above turns later calls into nothing.
    body = nullptr;
    slider = nullptr;
}

void RDItemRock::BreakRock() {
    if (brokenEffect || !body || !world) return;
    // The sprite is moved to the body first because the outline is built at the sprite's position.
    sprite->Update(body->GetPosition(), sprite->angle);
    const float scale = sprite->GetScale().x * WORLD_RATIO;
    std::vector<b2Vec2> outline;
    // Picture rows run downward and the world's y runs up, hence the flipped sign: pixel (20, 22)
    // becomes (-30, 28) times the scale.
    for (const b2Vec2& p : OUTLINE) outline.push_back(scale * b2Vec2(p.x - 50, 50 - p.y));
    b2Body* whole = CorePhysicUtility::CreatePolygonBody(world->world, outline, sprite->position, 0, 0);
    if (!whole) return;
    b2Filter filter = whole->GetFixtureList()->GetFilterData();
    // The outline lies over whatever the rock has just met, so it is made a sensor with an empty
    // mask before it is cut.
    filter.maskBits = COLLIDE_NOTHING;
    CorePhysicUtility::SetColisionFilter(whole, filter);
    CorePhysicUtility::SetSensor(whole, true);
    // Cloned while the rock still holds the sprite; after the next two statements it can be
    // reached only through the effect.
    GameSprite* piece = sprite->Clone();
    brokenEffect = new BrokenEffect(sprite, whole, world);
    sprite = nullptr;  // the effect's now
    if (piece) brokenEffect->pieceSprites.push_back(piece);
    brokenEffect->BreakBody(brokenEffect->sprite->position);
}

void RDItemRock::Draw(GameGraphic* graphic) {
    if (!alive || !graphic) return;
    // Once broken the rock has no sprite, so the inherited drawing must not run.
    if (!brokenEffect) {
        RDItemThrownWeapon::Draw(graphic);
        return;
    }
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, alpha);
    brokenEffect->Draw(graphic);
    graphic->RestoreColor();
}
