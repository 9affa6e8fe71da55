/*
 * Carries a thrown weapon from lying, through the hand and the flight, to its first touch. Update
 * tells these phases apart by owner, released and stuckBody. While stuckBody is null a released
 * weapon steers and looks for a contact; once StickInto sets it, later ticks run StepStuck
 * instead.
 */
#include "items/thrown/RDItemThrownWeapon.h"

#include "physics/core/StructUserData.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameUtility.h"

RDItemThrownWeapon::RDItemThrownWeapon(PhysicWorld* physicWorld, RDItemTypeEnum itemType, const char* image,
                                       float drawWidth, const char* sound)
    : RDItemThrown(physicWorld, itemType, image, 100, sound), size(drawWidth) {
    SetSpriteWidth(drawWidth);
}

void RDItemThrownWeapon::Update(GameContext* context) {
    if (!alive) return;
    if (owner || released) {
        // An item picked up while fading must be opaque again. After sticking the reset has to
        // stop, or it would undo the fade of StepStuck and the weapon would never die.
        if (!stuckBody) alpha = 1;
    } else if (!StepLying(context)) {
        return;
    }
    StepHolding();
    if (stuckBody) {
        StepStuck(context);
    } else if (released && body) {
        Steer();
        b2Body* other = nullptr;
        if (FirstTouch(true, &other))
            Touch(other);
        else
            StepFlight(context);
    }
}

void RDItemThrownWeapon::StepStuck(GameContext* context) {
    alpha -= 0.1f * GameContext::FrameFactorOf(context);
    if (alpha <= 0) alive = false;
}

void RDItemThrownWeapon::StickInto(b2Body* other) {
    stuckBody = other;
    b2RevoluteJointDef pin;
    pin.bodyA = other;
    pin.bodyB = body;
    pin.localAnchorA = other->GetLocalPoint(body->GetPosition());
    pin.localAnchorB.SetZero();
    // With both limits at 0 the joint holds this angle: a blade at 1.2 rad in a body at 0.5 keeps
    // a difference of 0.7 as that body turns.
    pin.referenceAngle = body->GetAngle() - other->GetAngle();
    pin.enableLimit = true;
    pin.lowerAngle = pin.upperAngle = 0;
    B2Compat::CreateJoint(body->GetWorld(), pin);  // goes with either body
}

void RDItemThrownWeapon::StickAndHit(b2Body* other) {
    StickInto(other);
    if (!B2Compat::GetStructUserData(other))
        Play("hit_wood");
    else if (HitFighter(other))
        Play("take_slash");
}

bool RDItemThrownWeapon::HitFighter(b2Body* touched) {
    StructUserData* data = B2Compat::GetStructUserData(touched);
    if (!data || data->kind != USER_DATA_RDBONE || !data->object) return false;
    auto* victim = static_cast<RDBone*>(data->object);
    // The joint made just before changes no velocity until the world steps, so this is still the
    // direction of flight.
    victim->BeAttacked(touched, power + throwStrength, 150, GameUtility::UnitVector(body->GetLinearVelocity()),
                       HIT_ITEM, static_cast<RDItem*>(this));
    return true;
}

void RDItemThrownWeapon::Draw(GameGraphic* graphic) {
    if (!alive || !graphic || !body) return;
    graphic->BackupColor();
    DrawSprite(graphic, Tint());
    graphic->RestoreColor();
}
