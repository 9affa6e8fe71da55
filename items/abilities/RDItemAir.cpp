/*
 * Takes the wind from the hand into flight: the base class steps the lying or held ball until the
 * punch is due, then StartFire swaps the round body for a sensor cone. From there Update looks for
 * hits first and moves the wind after, with position as the master copy that the body is set to.
 */
#include "items/abilities/RDItemAir.h"

#include "items/effects/AirFireAura.h"
#include "items/effects/AirItemAura.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameUtility.h"

RDItemAir::RDItemAir(PhysicWorld* w, b2Vec2 at) : RDItemSpell(w, RD_ITEM_AIR, at, true), itemAura(new AirItemAura()) {
    position = at;
}

RDItemAir::~RDItemAir() {
    delete itemAura;
    delete fireAura;
}

void RDItemAir::Update(GameContext* context) {
    // StepToRelease is also true in the update that releases the ball, so the wind first hits and
    // moves one update later.
    if (!alive || StepToRelease(context)) return;
    const float f = GameContext::FrameFactorOf(context), w = WORLD_SPEED_RATIO;
    CheckHitTarget();
    position += (f * SPEED * w) * direction;
    if (body) B2Compat::SetTransform(body, position, body->GetAngle());
    // 70 used up at 0.9 a world tick lasts about 78 ticks, in which the wind covers about 128
    // units.
    fireTime -= 0.9f * w * f;
    if (fireTime <= 0) alive = false;
}

void RDItemAir::Release(b2Vec2 toward) {
    if (!body) return;
    // While the ball is held, position is not kept up to date, and StartFire builds both the
    // stream and the cone there, so it is brought to the ball first.
    position = body->GetPosition();
    StartFire(toward);
}

void RDItemAir::StartFire(b2Vec2 toward) {
    if (released || !body) return;
    ReleaseToWorld();
    firing = true;
    fireTime = fireDuration;
    direction = toward;
    delete itemAura;
    itemAura = nullptr;
    fireAura = new AirFireAura(streamLength, streamWidth, position, direction);
    // The wind cone replaces the ball: a static sensor in the thrower's group.
    const int group = body->GetFixtureList() ? body->GetFixtureList()->GetFilterData().groupIndex : 0;
    // The group had to be read before this line, since the fixture goes with the body and the cone
    // needs the same group to spare the thrower's side.
    B2Compat::DestroyBody(body);
    const float tip = 0.4f * streamLength;  // 6 ahead, 6 behind, 3 to each side at the back
    const std::vector<b2Vec2> cone = {b2Vec2(tip, 0), b2Vec2(-tip, 0.2f * streamLength),
                                      b2Vec2(-tip, -0.2f * streamLength)};
    // The corners are laid out with the tip on the positive x axis; the angle turns the tip into
    // the direction of the punch.
    body = CorePhysicUtility::CreatePolygonBody(world->world, cone, position, GameUtility::VecToRot(direction), group);
    if (body) {
        // Gravity and impacts do not move a static body, so only Update's SetTransform does.
        B2Compat::SetType(body, b2_staticBody);
        b2Filter filter;
        filter.categoryBits = COLLIDE_BODY;
        filter.maskBits = COLLIDE_ALL;
        filter.groupIndex = static_cast<int16>(group);
        CorePhysicUtility::SetColisionFilter(body, filter);
        CorePhysicUtility::SetSensor(body, true);
    }
    Play("throw_air");
}

void RDItemAir::CheckHitTarget() {
    ForEachTouchedFighter([this](RDBone* victim, b2Body* touched) {
        float damage = 0;
        // A fighter with three bodies in the cone takes the damage through the first one only. The
        // other two report 0, yet all three are given the carrying speed.
        if (!HasHit(victim)) {
            damage = power + throwStrength;
            hitBones.push_back(victim);
            Word(SOUND_TEXT_WIND, GetPosition());
        }
        victim->BeAttacked(touched, damage, victim->GetHurtingTimeBase(), direction, HIT_ITEM,
                           static_cast<RDItem*>(this));
        B2Compat::SetLinearVelocity(touched, CARRY_SPEED * direction);
    });
}

void RDItemAir::Draw(GameGraphic* graphic) {
    if (!alive || !graphic || !body) return;
    graphic->BackupColor();
    if (released && fireAura) {
        graphic->SetColor(0, 0, 0, fireTime * 0.2f / fireDuration);
        fireAura->Update(body->GetPosition());
        fireAura->Draw(graphic);
    } else if (itemAura) {
        graphic->SetColor(0, 0, 0, alpha);
        itemAura->Update(body->GetPosition());
        itemAura->Draw(graphic);
    }
    graphic->RestoreColor();
}
