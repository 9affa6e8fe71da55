/*
 * Runs a piece of food from lying on the ground to being eaten at a fighter's mouth. Once SetOwner
 * has been called, Update counts down chewDelay, then eatTime, then alpha, while the heal number
 * fades in DrawScore, which Draw calls. An eaten food with a heal therefore needs both Update and
 * Draw calls before it can die.
 */
#include "items/RDItemFood.h"

#include <algorithm>
#include <string>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr float SCORE_SIZE = 2.2f;
}  // namespace

const char* RDItemFood::ImageOf(int kind) {
    static const char* const images[] = {"game_images/rdworld/food1", "game_images/rdworld/food2",
                                         "game_images/rdworld/food3", "game_images/rdworld/food4",
                                         "game_images/rdworld/food5"};
    return kind >= 0 && kind <= 4 ? images[kind] : images[0];
}

RDItemFood::RDItemFood(int foodKind, int heal, float drawSize, PhysicWorld* physicWorld, b2Vec2 position)
    : RDBodyItem(physicWorld, RD_ITEM_FOOD, ImageOf(foodKind)), kind(foodKind), size(drawSize) {
    uses = std::max(0, heal);
    SetSpriteWidth(size);
    if (!world) return;
    // The ball is a little narrower than the picture: size 2 gives radius 0.9, a width of 1.8
    // against 2.
    LieInWorld(CorePhysicUtility::CreateCircleBody(world->world, 0.45f * size, position, 0, 0));
    if (body) B2Compat::SetAngularVelocity(body, GameUtility::RandomFloat(-1, 1));
}

void RDItemFood::SetOwner(Ragdoll* eater) {
    TakeIntoHand(eater, false);
    Play("eating");
    // uses is public and may have been rewritten since construction, so it is clamped again before
    // it decides whether a number is shown.
    uses = std::max(0, uses);
    if (uses > 0 && body) {
        scoreAlpha = 1;
        // The number starts where the food lay and rises from there; it does not follow the mouth.
        scorePosition = body->GetPosition();
    }
}

bool RDItemFood::QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) {
    // The extent passed for the food is (1, 1) whatever its size.
    return body && GameUtility::ChechSimpleOverlapRectangle(centre, halfSize, body->GetPosition(), b2Vec2(1, 1));
}

void RDItemFood::Update(GameContext* context) {
    if (!alive) return;
    if (!owner) {
        StepLying(context);
        return;
    }
    const float f = GameContext::FrameFactorOf(context);
    if (eatTime > 0) {
        alpha = 1;
    } else {
        alpha -= 0.1f * f;
        // The food waits for the slower of the two fades, so the number is not cut off.
        if (alpha <= 0 && scoreAlpha <= 0) alive = false;
    }
    b2Body* head = owner->GetBody(BODY_HEAD);
    if (!head || !body) return;
    // Half a unit from the head's centre, along the head's angle less a quarter turn, so the point
    // turns with the head.
    const b2Vec2 mouth = head->GetPosition() + 0.5f * GameUtility::RotToVec(head->GetAngle() - 1.5708f);
    B2Compat::SetTransform(body, mouth, body->GetAngle());
    // One counter runs per call: eatTime is untouched until chewDelay is used up, and the eating
    // word appears as each one ends.
    if (chewDelay > 0) {
        chewDelay -= f;
        if (chewDelay <= 0) Word(SOUND_TEXT_EATING, mouth);
    } else if (eatTime > 0) {
        eatTime -= f;
        if (eatTime <= 0) Word(SOUND_TEXT_EATING, mouth);
    }
}

void RDItemFood::Draw(GameGraphic* graphic) {
    if (!alive || !graphic) return;
    graphic->BackupColor();
    // With size 2 and eatTime 7.5 of 15 this is 0.8 + 0.4 = 1.2. The max is needed because the
    // last step can take eatTime below 0.
    const float shown = size * 0.8f * std::max(0.0f, eatTime) / eatTimeMax + size * 0.2f;
    SetSpriteWidth(shown);
    DrawSprite(graphic, GameColor(1, 1, 1, alpha));
    graphic->RestoreColor();
    DrawScore(graphic);
}

void RDItemFood::DrawScore(GameGraphic* graphic) {
    if (!(scoreAlpha > 0) || uses == 0) return;
    graphic->BackupColor();
    graphic->SetFont("Chalkduster.ttf", SCORE_SIZE);
    graphic->SetColor(0.1f, 1, 0.1f, scoreAlpha);
    const std::string text = "+" + std::to_string(uses);
    graphic->DrawString(text.c_str(), scorePosition, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    graphic->RestoreColor();
    const float f = GameContext::FrameFactor();
    scoreAlpha -= 0.02f * f;
    scorePosition.y += 0.05f * f;
}
