/*
 * Runs an item through three states: lying, carried on the hand box, and fired as a fading beam.
 * Update picks the state, testing released before owner, so a shot beam never goes back to
 * following a hand. StartFire turns the small body into the long beam box once, and from the next
 * update CheckHitTarget strikes what that box touches, with hitBones keeping each fighter to one
 * hit.
 */
#include "items/weapons/RDItemLazer.h"

#include <algorithm>

#include "items/weapons/LazerBeam.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameUtility.h"

namespace {
constexpr float HURTING = 300;
constexpr float FROZEN_TICKS = 15;
// From alpha 1 the beam lasts 25 world ticks, since 25 x 0.04 = 1.
constexpr float FADE = 0.04f;  // of alpha per world tick after the shot
}  // namespace

RDItemLazer::RDItemLazer(PhysicWorld* w, b2Vec2 position) : RDBodyItem(w, RD_ITEM_LAZER, nullptr) {
    beam = new LazerBeam();
    if (world) LieInWorld(CorePhysicUtility::CreateRectBody(world->world, 1, 1, position, 0, 0));
}

RDItemLazer::~RDItemLazer() { delete beam; }

bool RDItemLazer::QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) {
    return body && GameUtility::ChechSimpleOverlapRectangle(centre, halfSize, body->GetPosition(), b2Vec2(1, 1));
}

void RDItemLazer::Update(GameContext* context) {
    if (!alive) return;
    if (released) {
        // The beam fades out whether or not the shooter is still there, and checks this
        // frame's hits even when it has just died.
        alpha -= GameContext::FrameFactorOf(context) * WORLD_SPEED_RATIO * FADE;
        if (alpha <= 0) alive = false;
        CheckHitTarget();
        return;
    }
    if (!owner) {
        StepLying(context);
        return;
    }
    // Held at full opacity until the shot, so the fade starts from 1.
    alpha = 1;
    b2Body* hand = HandBox();
    if (!hand || !body) return;
    B2Compat::SetTransform(body, hand->GetPosition(), body->GetAngle());
    RDBone* holder = OwnerBone();
    if (IsHandAttacking() && holder->IsReachAttackTarget()) StartFire();
}

void RDItemLazer::StartFire() {
    RDBone* holder = OwnerBone();
    b2Body* striking = holder ? holder->GetAttackBody() : nullptr;
    if (released || !striking || !body) return;
    // Direction and start point are read while the item is still in the hand, before
    // ReleaseToWorld ends the hold.
    const b2Vec2 direction = holder->GetAttackDirect();
    const b2Vec2 from = striking->GetPosition();
    ReleaseToWorld();
    b2PolygonShape box;
    if (B2Compat::SafeBox(0.5f * BEAM_LENGTH, BEAM_HALF_WIDTH, b2Vec2(0, 0), 0, box)) ReplaceShape(box);
    const float angle = GameUtility::VecToRot(direction);
    // The box is centred on its body, so the body goes half a beam ahead: from (10, 5) along (1,
    // 0) the centre is (260, 5) and the beam covers x from 10 to 510.
    B2Compat::SetTransform(body, from + (0.5f * BEAM_LENGTH) * direction, angle);
    beam->Fire(BEAM_LENGTH, body->GetPosition(), body->GetAngle());
    Play("throw_laser");
    Word(SOUND_TEXT_LAZER, from);
}

void RDItemLazer::CheckHitTarget() {
    ForEachTouchedFighter([this](RDBone* victim, b2Body* touched) {
        if (std::find(hitBones.begin(), hitBones.end(), victim) != hitBones.end()) return;
        // Read before BeAttacked, so the hit itself cannot change the answer.
        const bool grounded = !victim->IsFlying();
        victim->BeAttacked(touched, power + throwStrength, HURTING, b2Vec2(0, 0), HIT_ITEM, static_cast<RDItem*>(this));
        // Recorded before the airborne return, so a flying fighter also takes the damage just
        // once; it merely escapes the freeze.
        hitBones.push_back(victim);
        if (!grounded) return;
        victim->StopAllAction();
        victim->StopAllVelocity();
        victim->TakeFrozen(FROZEN_TICKS);
    });
}

void RDItemLazer::Draw(GameGraphic* graphic) {
    if (!alive || !graphic || !body) return;
    graphic->BackupColor();
    graphic->SetColor(1, 0.5f, 1, released ? 0.5f * alpha : alpha);
    beam->Update(body->GetPosition());
    beam->Draw(graphic);
    graphic->RestoreColor();
}
