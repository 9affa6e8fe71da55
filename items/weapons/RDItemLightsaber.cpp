/*
 * Swings a blade through RDItemMelee with its own choice of turn and its own drawing. StartAttack
 * picks the way round and hands it to BeginSwing; the inherited Update then moves the body and
 * deals the hits. Draw lays the flickering blade, the trail and the steady handle over one
 * another, all from the same body.
 */
#include "items/weapons/RDItemLightsaber.h"

#include <cmath>

#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
const RDMeleeDef LIGHTSABER = {RD_ITEM_LIGHTSABER,
                               "game_images/rdworld/lightsaber",
                               12,
                               1.3f,
                               b2Vec2(4, 0.5f),
                               false,
                               false,
                               17,
                               240,
                               50,
                               "lightsaber",
                               SOUND_TEXT_SABER,
                               "lightsaber_hit",
                               GameColor(1, 1, 1, 1)};
constexpr float FULL_TURN = 6.2832f;
}  // namespace

RDItemLightsaber::RDItemLightsaber(PhysicWorld* physicWorld, b2Vec2 position)
    : RDItemMelee(physicWorld, position, LIGHTSABER) {
    GameImage* handle = GAME_CONTEXT && GAME_CONTEXT->imageManager
                            ? GAME_CONTEXT->imageManager->GetImageByName("game_images/rdworld/lightsaber_handle")
                            : nullptr;
    // The sprite is made even when there is no image manager, because Draw uses handleSprite
    // without testing it.
    handleSprite = new GameSprite(handle);
}

RDItemLightsaber::~RDItemLightsaber() { delete handleSprite; }

void RDItemLightsaber::StartAttack() {
    const b2Vec2 direction = OwnerBone()->GetAttackDirect();
    float turn = GameUtility::AngleBetweenTwoVector(GameUtility::RotToVec(GetBodyAngle()), direction);
    float target = GameUtility::VecToRot(direction);
    if (std::fabs(turn) > 1.5708f) {
        // Past a quarter turn the sign flips to go the other way round: a turn of 2.0 becomes 2.0
        // - 6.2832 = -4.2832, about -0.25 a tick over 17 ticks. The full turn added to the target
        // leaves the final direction the same.
        turn += turn > 0 ? -FULL_TURN : FULL_TURN;
        target += FULL_TURN;
    }
    BeginSwing(turn, target, def.swingTicks);
}

void RDItemLightsaber::Draw(GameGraphic* graphic) {
    if (!alive || !graphic || !body) return;
    static float noise = 10.0f;  // one flicker for every lightsaber
    // The phase moves on at each lightsaber drawn, so two on screen advance it twice a frame.
    noise += 0.4f * GameContext::FrameFactor();
    // Noise of 0 draws the blade at half its alpha, noise of 1 at the whole of it.
    const float flicker = 0.5f + 0.5f * static_cast<float>(GameUtility::CoherentNoise(noise));
    graphic->BackupColor();
    DrawSprite(graphic, GameColor(1, 1, 1, alpha * flicker));
    DrawAttackEffect(graphic);
    // Size and flip are copied at each draw, so the handle stays matched to the blade when they
    // change.
    handleSprite->width = width;
    handleSprite->height = height;
    handleSprite->flip = GetFlip();
    handleSprite->Update(body->GetPosition(), body->GetAngle());
    graphic->SetColor(1, 1, 1, alpha);
    handleSprite->Draw(graphic);
    graphic->RestoreColor();
}
