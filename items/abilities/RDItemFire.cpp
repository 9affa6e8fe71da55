/*
 * Flies the fireball by setting its place each update, and lets the first contact turn the flight
 * into a burst. CheckHitTarget deals the hits and sets exploded; Update reads that flag to stop
 * the motion and then waits for the burst to finish. lastPosition joins the two, because the step
 * from it to the body gives the direction of the push.
 */
#include "items/abilities/RDItemFire.h"

#include <algorithm>

#include "items/effects/FireItemAura.h"
#include "items/effects/RDExploreEffect.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"

namespace {
constexpr float HURTING = 120;
constexpr float PUSH = 200;
constexpr float FLIGHT_SIZE = 4;  // the aura's sparks once thrown
constexpr float BURNT_OUT = 10;   // the flight time runs this much faster after the burst
}  // namespace

RDItemFire::RDItemFire(PhysicWorld* w, b2Vec2 position)
    : RDItemSpell(w, RD_ITEM_FIRE, position, false), burst(new RDExploreEffect()), aura(new FireItemAura()) {}

RDItemFire::~RDItemFire() {
    StopFire();
    delete aura;
    delete burst;
}

void RDItemFire::Update(GameContext* context) {
    if (!alive || StepToRelease(context)) return;
    if (!body) {
        alive = false;
        return;
    }
    const float f = GameContext::FrameFactorOf(context), w = WORLD_SPEED_RATIO;
    CheckHitTarget();
    if (!exploded) {
        // Taken only while flying. After the burst both points stand still, so fighters who walk
        // in late are still pushed along the flight.
        lastPosition = body->GetPosition();
        B2Compat::SetTransform(body, lastPosition + (f * SPEED * w) * direction, 0);
        B2Compat::SetLinearVelocity(body, b2Vec2(0, 0));
        fireTime -= f * w;
    } else {
        // With 90 ticks left at the burst, the time is gone in 9 world ticks. Draw takes the
        // aura's strength from it, so the glow dies quickly while the burst plays on.
        fireTime -= f * BURNT_OUT * w;
    }
    // A running burst keeps the item alive even when the flight time is used up; without one, the
    // time alone ends it.
    if (fireTime <= 0 && !burst->IsActive()) {
        StopFire();
        alive = false;
    }
    if (alive) aura->Update(body->GetPosition());
    if (exploded) {
        burst->Update();
        if (!burst->IsActive()) alive = false;
    }
}

void RDItemFire::StartFire(b2Vec2 toward) {
    if (released || !body) return;
    ReleaseToWorld();
    firing = true;
    aura->size = FLIGHT_SIZE;
    aura->flying = true;
    fireTime = fireDuration;
    exploded = false;
    direction = toward;
    lastPosition = body->GetPosition();
    // Weightless and dynamic, so that the flying sensor meets the static ground as well.
    B2Compat::SetType(body, b2_dynamicBody);
    body->SetGravityScale(0);
    B2Compat::SetLinearVelocity(body, b2Vec2(0, 0));
    Play("throw_fire");
}

void RDItemFire::CheckHitTarget() {
    if (!body) return;
    b2Vec2 push = body->GetPosition() - lastPosition;  // the fireball's last step
    push.Normalize();                                  // stays (0, 0) when it did not move
    ForEachTouchedFighter([this, push](RDBone* victim, b2Body* touched) {
        if (HasHit(victim)) return;
        victim->BeAttacked(touched, power + throwStrength, HURTING, push, HIT_ITEM, static_cast<RDItem*>(this));
        hitBones.push_back(victim);
        victim->ApplyLinearImpulse(PUSH * push, body->GetPosition());
    });
    // The hits come before this test, so the fighter whose touch sets off the burst is hit in the
    // same call. Later calls deal hits only, and the burst starts once.
    if (exploded) return;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        // The contact list also holds pairs whose bounding boxes overlap without the shapes
        // touching; those must not set off the burst.
        if (!edge->contact->IsTouching()) continue;
        exploded = true;
        burst->Explore(body->GetPosition());
        Play("explosion");
        Word(SOUND_TEXT_EXPLORE, body->GetPosition());
        return;
    }
}

void RDItemFire::StopFire() {
    firing = false;
    hitBones.clear();
}

void RDItemFire::Draw(GameGraphic* graphic) {
    if (!alive || !graphic) return;
    graphic->BackupColor();
    burst->Draw(graphic);
    // Update returns early until the throw, so the aura of a held or lying ball is moved here.
    if (!released && body) aura->Update(body->GetPosition());
    // The time can fall below 0 while the burst still plays, hence the lower limit.
    graphic->SetColor(1, 0.5f, 0, released ? std::max(0.0f, fireTime / fireDuration) : alpha);
    aura->Draw(graphic);
    graphic->RestoreColor();
}
