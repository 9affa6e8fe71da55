/*
 * Runs a coin through two phases. While untaken, a physics body moves it and lifeTimer decides
 * when it may be taken and when it fades. TakeCoin ends that phase: the body is destroyed, the
 * sprite stays where it last was, and two tweens on the sprite take over until the swell's end
 * clears alive. Two opacities are multiplied when drawing: alpha for old age and the sprite's own
 * for the pick-up.
 */
#include "items/worldplugins/RDCoin.h"

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

RDCoin::RDCoin(PhysicWorld* physicWorld, b2Vec2 position, b2Vec2 velocity, int coinValue)
    : world(physicWorld), value(coinValue) {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    sprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/coin") : nullptr);
    sprite->position = position;
    sprite->width = sprite->height = SIZE;
    if (world && world->world) {
        body = CorePhysicUtility::CreateCircleBody(world->world, 0.5f * SIZE, position,
                                                   GameUtility::RandomFloat(0, 3.1416f), world->GetNextGroupFilter());
    }
    if (body) {
        // Lands on standing surfaces; passes through fighters, items, coins and one-way
        // platforms.
        b2Filter filter = body->GetFixtureList()->GetFilterData();
        // Only the mask is replaced; the category and group the body was created with stay as they
        // were.
        filter.maskBits = COLLIDE_GROUND;
        CorePhysicUtility::SetColisionFilter(body, filter);
        B2Compat::SetLinearVelocity(body, velocity);
    }
    actionManager = new GameActionManager();
}

RDCoin::~RDCoin() {
    delete actionManager;  // first: its tweens write into the sprite
    if (body) B2Compat::DestroyBody(body);
    delete sprite;
}

void RDCoin::Update(GameContext* context) {
    if (!alive) return;
    const float f = GameContext::FrameFactorOf(context);
    if (taken) {
        // A coin may be taken while it is already fading, so its age fade is undone and the
        // pick-up starts at full strength.
        alpha = 1;
    } else {
        // Life runs on world time, but the fade below uses the frame factor alone, so slow motion
        // delays the fade's start and not its speed.
        lifeTimer -= f * WORLD_SPEED_RATIO;
        if (lifeTimer <= 0) {
            alpha -= 0.01f * f;
            if (alpha <= 0) alive = false;
        }
    }
    if (body) sprite->Update(body->GetPosition(), body->GetAngle());
}

bool RDCoin::HitTest(const b2Vec2& lower, const b2Vec2& upper) const {
    // The overlap test takes centres and half sizes: a box from (0, 0) to (2, 4) becomes centre
    // (1, 2) and half size (1, 2).
    return GameUtility::ChechSimpleOverlapRectangle(0.5f * (lower + upper), 0.5f * (upper - lower), sprite->position,
                                                    b2Vec2(0.5f * sprite->width, 0.5f * sprite->height));
}

bool RDCoin::TakeCoin() {
    // The limit is strict: at exactly 240 left the coin is still refused, just below it the coin
    // can be taken.
    if (taken || !alive || lifeTimer >= TAKEABLE) return false;
    taken = true;
    if (body) B2Compat::DestroyBody(body);
    // The null pointer stops Update and the destructor from touching the destroyed body.
    body = nullptr;
    sprite->alpha = 1;
    ActionItemDef fade;
    fade.type = EASE_LINEAR;
    fade.from = 1;
    fade.to = 0;
    fade.duration = 20;
    fade.worldSpeed = false;  // slow motion does not hold the pick-up
    actionManager->AddAction(sprite->alpha, fade, this);
    ActionItemDef swell = fade;
    swell.from = sprite->width;
    swell.to = 3 * sprite->width;
    // Both tweens report to this coin and last equally long, but only the swell's tag is kept, so
    // the coin dies once. The width goes from 2.2 to 6.6.
    takeTag = actionManager->AddAction(sprite->width, swell, this);
    return true;
}

void RDCoin::DidFinishAction(int tag) {
    if (tag == takeTag) alive = false;
}

void RDCoin::Draw(GameGraphic* graphic) {
    if (!alive || !graphic) return;
    DrawCoint(graphic);
}

void RDCoin::DrawCoint(GameGraphic* graphic) {
    graphic->BackupColor();
    if (taken) {
        // A taken coin turns white and starts at half opacity: 1 * 0.5 * 1 = 0.5, falling to 0
        // with the sprite's alpha.
        graphic->SetColor(1, 1, 1, sprite->alpha * 0.5f * alpha);
        sprite->height = sprite->width;  // the swell keeps the coin round
    } else {
        graphic->SetColor(0.85f, 0.75f, 0, sprite->alpha * alpha);  // a gold tint of the picture
    }
    sprite->Draw(graphic);
    graphic->RestoreColor();
}
