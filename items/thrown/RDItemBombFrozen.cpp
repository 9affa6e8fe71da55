/*
 * Replaces the plain bomb's hits by contact with hits by distance. The first touch still bursts
 * it, but from then on CheckHitTarget goes through the delegate's fighters every frame and passes
 * each new one in reach to HitInReach. StepBurst keeps the bomb alive until both the flash and the
 * particle burst are over, and fighters can be hit for that whole time.
 */
#include "items/thrown/RDItemBombFrozen.h"

#include <algorithm>

#include "items/effects/FrozenEffect.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItemDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

// The effect is handed up to RDItemBomb, whose destructor deletes it.
RDItemBombFrozen::RDItemBombFrozen(PhysicWorld* physicWorld, b2Vec2 position)
    : RDItemBombFrozen(physicWorld, position, RD_ITEM_BOMB_FROZEN, "game_images/rdworld/bomb_frozen",
                       new FrozenEffect()) {
    burstSound = "frozen";
}

RDItemBombFrozen::RDItemBombFrozen(PhysicWorld* physicWorld, b2Vec2 position, RDItemTypeEnum itemType,
                                   const char* image, RDExploreEffect* ownBurst)
    : RDItemBomb(physicWorld, position, itemType, image, 2.8f, ownBurst) {
    GameImage* smack = GAME_CONTEXT && GAME_CONTEXT->imageManager
                           ? GAME_CONTEXT->imageManager->GetImageByName("game_images/rdworld/smack")
                           : nullptr;
    flashSprite = new GameSprite(smack);
}

RDItemBombFrozen::~RDItemBombFrozen() { delete flashSprite; }

void RDItemBombFrozen::CheckHitTarget() {
    if (!body) return;
    // Sensors count as a touch here. The search below follows in the same frame, so fighters
    // already near are hit at once.
    if (!exploded && FirstTouch(false, nullptr)) Explode();
    if (!exploded || !delegate) return;
    // The bomb's own group is read from its first fixture; a body without fixtures gives 0.
    const b2Fixture* fixture = body->GetFixtureList();
    const int group = fixture ? fixture->GetFilterData().groupIndex : 0;
    const b2Vec2 at = body->GetPosition();
    delegate->FillRagdollList(ragdollScratch);
    for (Ragdoll* ragdoll : ragdollScratch) {
        RDBone* bone = ragdoll->GetBone();
        // The thrower's group is spared, and so is a fighter of another physics world.
        if (!bone || bone->GetPhysicGroup() == group || bone->GetWorld() != world) continue;
        const b2Vec2 offset = ragdoll->GetPosition() - at;
        // Written as a negated test so that a distance that is not a number is skipped too.
        // Exactly 25 is out of reach.
        if (!(offset.Length() < REACH)) continue;
        if (std::find(hitBones.begin(), hitBones.end(), bone) != hitBones.end()) continue;
        // Remembered for the rest of the bomb's life, so leaving the reach and coming back brings
        // no second hit.
        hitBones.push_back(bone);
        HitInReach(ragdoll, bone, GameUtility::UnitVector(offset));
    }
}

void RDItemBombFrozen::HitInReach(Ragdoll*, RDBone* bone, b2Vec2) {
    // The hit first, then the ice: the frozen-effect plugin hears of the hit by this bomb.
    bone->BeAttacked(bone->GetBody(BODY_HIP), power + throwStrength, bone->hurtingTimeBase, b2Vec2(0, 0), HIT_ITEM,
                     static_cast<RDItem*>(this));
    bone->TakeFrozen(300);
}

void RDItemBombFrozen::StepBurst(GameContext* context) {
    if (!exploded) return;
    if (burst) burst->Update();
    if (flash > 0)
        flash = std::max(0.0f, flash - GameContext::FrameFactorOf(context) * (0.02f + 0.025f * WORLD_SPEED_RATIO));
    // At frame factor 1 and world speed 1 the flash takes 23 updates and the cyan burst 45, so the
    // burst decides the end. With a null burst the flash alone would.
    if (flash <= 0 && (!burst || !burst->active)) alive = false;
}

void RDItemBombFrozen::DrawFlash(GameGraphic* graphic, const GameColor& colour) {
    if (!body || !flashSprite) return;
    graphic->SetColor(colour.r, colour.g, colour.b, colour.a);
    flashSprite->Update(body->GetPosition(), 0);
    // The flash widens from 0 to 50, twice REACH, so the picture's half width arrives at the edge
    // of the reach just as flash runs out. At flash 0.4 it is 30 wide.
    flashSprite->width = flashSprite->height = (1 - flash) * 50;
    flashSprite->Draw(graphic);
}

// Drawn from back to front: flash, particles, then the bomb itself. Flash stays 1 until the burst,
// so the exploded test is what hides it before then.
void RDItemBombFrozen::DrawBomb(GameGraphic* graphic) {
    if (exploded) DrawFlash(graphic, GameColor(0, 1, 1, 0.6f * flash));
    if (burst) burst->Draw(graphic);
    if (alpha > 0) DrawSprite(graphic, GameColor(1, 1, 1, alpha));
}
