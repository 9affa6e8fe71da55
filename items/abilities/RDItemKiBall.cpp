/*
 * Runs the ki ball from the hand through growth and flight to the burst, with the KiBall drawing
 * as its clock: the body moves only after the growth and before the burst. Touching a fighter
 * merely starts the burst. The damage comes from BurstHits in the updates after that, which
 * searches by distance and not by contact.
 */
#include "items/abilities/RDItemKiBall.h"

#include <algorithm>

#include "items/abilities/KiBall.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItemDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"

namespace {
constexpr float HELD_SIZE = 4;
constexpr float FLIGHT_SIZE = 10;
constexpr float FLIGHT_RADIUS = 3.5f;
constexpr float FADE_TICKS = 30;
constexpr float TRIGGER_PUSH = 150;
constexpr float BURST_PUSH = 250;
constexpr float BURST_HURTING = 60;
}  // namespace

RDItemKiBall::RDItemKiBall(PhysicWorld* w, b2Vec2 at)
    : RDItemSpell(w, RD_ITEM_KI_BALL, at, true), ball(new KiBall(at, HELD_SIZE)) {}

RDItemKiBall::~RDItemKiBall() { delete ball; }

void RDItemKiBall::Update(GameContext* context) {
    if (!alive) return;
    if (owner || released) {
        // A launched ball keeps its alpha, because the fade at the end of the flight sets it.
        if (!released) alpha = 1;
    } else if (!StepLying(context)) {
        return;
    }
    if (owner && !released) {
        FollowHand();
        if (IsReleaseDue()) StartFire(OwnerBone()->GetAttackDirect());
    } else if (released && body) {
        const float f = GameContext::FrameFactorOf(context), w = WORLD_SPEED_RATIO;
        CheckHitTarget();
        // While it grows, the ball stands still, but the check above already runs, so a fighter
        // touching it then sets it off too.
        if (ball->IsFirring() && !ball->IsExploring())
            B2Compat::SetTransform(body, body->GetPosition() + (f * SPEED * w) * direction, body->GetAngle());
        // The growth uses up flight time as well. At world speed 1 and frame factor 1 about 8 of
        // some 78 updates go to it, which leaves roughly 70 x 1.8 = 126 units of flight.
        fireTime -= 0.9f * w * f;
        // With 15 left alpha is 0.5; the lower limit covers the last step, which can go below 0.
        if (fireTime < FADE_TICKS) alpha = std::max(0.0f, fireTime / FADE_TICKS);
        if (fireTime <= 0 || !ball->IsActive()) {
            StopFire();
            alive = false;
        }
    }
    // Comes after the move so that the drawing gets the new place. It also steps the burst, whose
    // end makes the ball inactive and so ends the item.
    if (body) ball->Update(body->GetPosition());
}

void RDItemKiBall::StartFire(b2Vec2 toward) {
    if (released || !body) return;
    ReleaseToWorld();
    firing = true;
    fireTime = fireDuration;
    direction = toward;
    // The body takes its full radius at once, while the drawing needs 8 frames to grow.
    SetRadius(FLIGHT_RADIUS);
    ball->Fire(FLIGHT_SIZE);
    Play("ki_shot");
}

void RDItemKiBall::CheckHitTarget() {
    if (ball->IsExploring()) {
        BurstHits();
        return;
    }
    bool burst = false;
    ForEachTouchedFighter([this, &burst](RDBone* victim, b2Body*) {
        if (burst) return;  // the first fighter met sets the ball off
        burst = true;
        // The trigger deals no damage and leaves the fighter out of hitBones, so the burst still
        // counts it as not yet hit.
        victim->ApplyLinearImpulse(TRIGGER_PUSH * direction, body->GetPosition());
        ball->Explore();
        Play("blast");
        Word(SOUND_TEXT_EXPLORE, body->GetPosition());
    });
}

void RDItemKiBall::BurstHits() {
    b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
    if (!fixture || !delegate) return;
    const int group = fixture->GetFilterData().groupIndex;
    const b2Vec2 at = body->GetPosition();
    delegate->FillRagdollList(fighters);
    for (Ragdoll* r : fighters) {
        RDBone* bone = r ? r->GetBone() : nullptr;
        if (!bone || bone->GetPhysicGroup() == group || bone->GetWorld() != world) continue;
        b2Vec2 away = r->GetPosition() - at;
        // Normalize returns the former length and leaves a unit vector, so one call serves both
        // the range test and the push.
        const float distance = away.Normalize();
        // Put as "not less than" so that a distance that is not a number is skipped too; exactly
        // 25 is outside.
        if (!(distance < BURST_RADIUS) || HasHit(bone)) continue;
        hitBones.push_back(bone);
        b2Body* chest = bone->GetBody(BODY_CHEST);
        bone->BeAttacked(chest, power + throwStrength, BURST_HURTING, away, HIT_ITEM, static_cast<RDItem*>(this));
        if (chest) bone->ApplyLinearImpulse(BURST_PUSH * away, chest->GetPosition());
    }
}

void RDItemKiBall::StopFire() {
    firing = false;
    hitBones.clear();
}

void RDItemKiBall::Draw(GameGraphic* graphic) {
    if (!alive || !graphic) return;
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, alpha);
    ball->Draw(graphic);
    graphic->RestoreColor();
}
