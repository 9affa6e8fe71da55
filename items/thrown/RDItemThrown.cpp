/*
 * Gives thrown items their common steps: staying on the hand, leaving it, and flying for a limited
 * time. StepHolding does the first two, StepFlight counts the third, and FirstTouch reports what
 * the item has met. Derived items adjust the hold and the spin through PlaceOnHand and ThrowSpin.
 */
#include "items/thrown/RDItemThrown.h"

#include "physics/core/PhysicConstants.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameUtility.h"

RDItemThrown::RDItemThrown(PhysicWorld* physicWorld, RDItemTypeEnum itemType, const char* image, float speed,
                           const char* sound)
    : RDBodyItem(physicWorld, itemType, image), throwSpeed(speed), throwSound(sound) {}

void RDItemThrown::SetOwner(Ragdoll* fighter) { TakeIntoHand(fighter, false); }

bool RDItemThrown::QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) {
    if (!body) return false;
    return GameUtility::ChechSimpleOverlapRectangle(centre, halfSize, body->GetPosition(), b2Vec2(1, 1));
}

// True only in the frame of the throw. Until then the item is put back on the hand at each call,
// so it follows the arm.
bool RDItemThrown::StepHolding() {
    if (!owner || released || !body) return false;
    b2Body* hand = HandBox();
    if (!hand) return false;
    PlaceOnHand(hand);
    RDBone* bone = OwnerBone();
    if (!IsHandAttacking() || !bone->IsReachAttackTarget()) return false;
    const b2Vec2 direction = bone->GetAttackDirect();
    ReleaseToWorld();
    B2Compat::SetLinearVelocity(body, throwSpeed * direction);
    B2Compat::SetAngularVelocity(body, ThrowSpin());
    Play(throwSound);
    Word(SOUND_TEXT_THROW, body->GetPosition());
    return true;
}

void RDItemThrown::PlaceOnHand(b2Body* hand) { B2Compat::SetTransform(body, hand->GetPosition(), body->GetAngle()); }

float RDItemThrown::ThrowSpin() { return GameUtility::RandomFloat(-5, 5); }

// Box2D makes no contact between two edges, so at most one fixture is an edge and its category
// decides.
bool RDItemThrown::IsDropThrough(b2Contact* contact) {
    b2Fixture* edge = nullptr;
    if (contact->GetFixtureA()->GetType() == b2Shape::e_edge)
        edge = contact->GetFixtureA();
    else if (contact->GetFixtureB()->GetType() == b2Shape::e_edge)
        edge = contact->GetFixtureB();
    return edge && (edge->GetFilterData().categoryBits & COLLIDE_DROP_THROUGH);
}

// Box2D also lists contacts whose bounding boxes merely overlap, hence the IsTouching test. The
// other body is written only when a touch is found, and its first fixture stands for the whole
// body in the sensor test.
b2Contact* RDItemThrown::FirstTouch(bool skipSensors, b2Body** other) const {
    if (!body) return nullptr;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching() || IsDropThrough(e->contact)) continue;
        b2Fixture* first = e->other->GetFixtureList();
        if (skipSensors && (!first || first->IsSensor())) continue;
        if (other) *other = e->other;
        return e->contact;
    }
    return nullptr;
}

bool RDItemThrown::StepFlight(GameContext* context) {
    // Counted in world time: at half world speed the limit takes twice as many frames.
    flightTime += GameContext::FrameFactorOf(context) * WORLD_SPEED_RATIO;
    if (flightTime < FLIGHT_LIMIT) return true;
    alive = false;
    return false;
}
