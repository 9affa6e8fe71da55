/*
 * Lays the kunai point down, holds it by its grip and turns it along its path in flight.
 */
#include "items/thrown/RDItemKunai.h"

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameContext.h"
#include "shell/GameUtility.h"

namespace {
constexpr float LENGTH = 5;
}  // namespace

RDItemKunai::RDItemKunai(PhysicWorld* physicWorld, b2Vec2 position)
    : RDItemThrownWeapon(physicWorld, RD_ITEM_KUNAI, "game_images/rdworld/kunai", LENGTH, "slash"),
      grip(1.5f - LENGTH / 2, 0) {
    if (!world) return;
    const float angle = GameUtility::RandomFloat(-1.7708f, -1.3707999f);  // the point down
    LieInWorld(CorePhysicUtility::CreateCircleBody(world->world, 1, position + b2Vec2(0, LENGTH / 2), angle, 0));
}

void RDItemKunai::PlaceOnHand(b2Body* hand) {
    const float angle = HandAngle();
    // The grip is (-1, 0), so at angle 0 a hand at (10, 4) puts the centre at (11, 4) and the
    // point at (13.5, 4).
    B2Compat::SetTransform(body, hand->GetPosition() - GameUtility::RotateVector(grip, angle), angle);
}

void RDItemKunai::Steer() {
    const b2Vec2 v = body->GetLinearVelocity();
    // A zero velocity has no direction, so the kunai then keeps its angle.
    if (v.LengthSquared() > 0) B2Compat::SetTransform(body, body->GetPosition(), GameUtility::VecToRot(v));
    CorePhysicUtility::ApplyForceWithAccelerate(body, b2Vec2(0, 20));
}
