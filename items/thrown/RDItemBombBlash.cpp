/*
 * Turns the frozen bomb into a blast by replacing what a hit does and what is drawn, while the
 * search for fighters in reach is inherited. With no burst effect, flash alone times its end.
 */
#include "items/thrown/RDItemBombBlash.h"

#include <algorithm>

#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"

RDItemBombBlash::RDItemBombBlash(PhysicWorld* physicWorld, b2Vec2 position)
    : RDItemBombFrozen(physicWorld, position, RD_ITEM_BOMB_BLASH, "game_images/rdworld/bomb_blash", nullptr) {
    burstSound = "blast";
}

void RDItemBombBlash::HitInReach(Ragdoll*, RDBone* bone, b2Vec2 direction) {
    b2Body* chest = bone->GetBody(BODY_CHEST);
    bone->BeAttacked(chest, power + throwStrength, 60, direction, HIT_ITEM, static_cast<RDItem*>(this));
    if (chest) bone->ApplyLinearImpulse(300 * direction, chest->GetPosition());
}

void RDItemBombBlash::StepBurst(GameContext* context) {
    if (!exploded) return;
    // Tested before flash is lowered, so the bomb lives one update beyond the end of the flash. At
    // frame factor 1 and world speed 1, flash reaches 0 on the 12th update and the bomb dies on
    // the 13th.
    if (flash <= 0) {
        alive = false;
        return;
    }
    flash = std::max(0.0f, flash - GameContext::FrameFactorOf(context) * (0.04f + 0.05f * WORLD_SPEED_RATIO));
}

void RDItemBombBlash::DrawBomb(GameGraphic* graphic) {
    if (exploded) DrawFlash(graphic, GameColor(1, 0, 0, 0.4f * flash));
    if (alpha > 0) DrawSprite(graphic, GameColor(0, 0, 0, alpha));
}
