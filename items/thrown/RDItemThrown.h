#pragma once
#include "items/RDBodyItem.h"

// What a fighter throws with the punch of the hand that holds it: the shuriken, kunai and
// rock, and the three bombs. Taken into a hand it becomes a dynamic sensor of the holder's
// group that rides on the hand box; once that hand's punch reaches its end the item is
// thrown along the attack direction, handed back to the world and never usable again. In
// flight it meets the first body it touches, except platforms a fighter may drop through.
// A thrown item that touches nothing for FLIGHT_LIMIT world ticks (it fell out of the
// arena) dies.
//
// Ownership as RDBodyItem; the thrower stays the owner after the throw until it leaves the
// world. Main thread only.
class RDItemThrown : public RDBodyItem {
public:
    static constexpr float FLIGHT_LIMIT = 600;  // world ticks: 10 s of falling at normal speed

    // RDItem
    bool IsThrowItem() override { return true; }
    // The slider goes, the body stays dynamic, every fixture a sensor of the holder's group.
    void SetOwner(Ragdoll* fighter) override;
    // Within (1, 1) of the body's position.
    bool QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) override;

    bool IsThrown() const { return released; }

    float throwSpeed;        // world units a second along the attack direction
    const char* throwSound;  // null: silent
    float flightTime = 0;    // world ticks thrown without touching anything that counts

protected:
    RDItemThrown(PhysicWorld* physicWorld, RDItemTypeEnum itemType, const char* image, float speed, const char* sound);

    // Held and not thrown yet: rides on the hand box and is thrown at the end of that hand's
    // punch (a hand that is neither hand box neither moves nor throws it). True on the throw.
    bool StepHolding();
    // The body on the hand box, keeping its own angle.
    virtual void PlaceOnHand(b2Body* hand);
    // The spin given at the throw.
    virtual float ThrowSpin();
    // The first touching contact that counts, and the other body; null without one. A
    // contact with a drop-through edge never counts, nor (when asked) one with a body whose
    // first fixture is a sensor.
    b2Contact* FirstTouch(bool skipSensors, b2Body** other) const;
    // A contact whose edge fixture (A's, else B's) belongs to a drop-through platform.
    static bool IsDropThrough(b2Contact* contact);
    // Counts a tick of flight without a touch; false (and dead) once the limit is reached.
    bool StepFlight(GameContext* context);
};
