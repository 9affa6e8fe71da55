#pragma once
#include "items/thrown/RDItemThrown.h"

// A thrown weapon: the shuriken, kunai and rock. It lies and fades as every item until it
// is taken; held and in flight it stays fully opaque. In flight its first touch with
// anything but a sensor or a drop-through platform ends the flight (Touch): the blades stick
// and fade out over 10 ticks, the rock shatters. A fighter it meets takes an item hit of the
// weapon's power plus the thrower's strength at the throw, hurting for 150 ticks.
class RDItemThrownWeapon : public RDItemThrown {
public:
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    b2Body* stuckBody = nullptr;  // the body met in flight; null before (not owned)
    float size;                   // the sprite's draw width

protected:
    RDItemThrownWeapon(PhysicWorld* physicWorld, RDItemTypeEnum itemType, const char* image, float drawWidth,
                       const char* sound);

    // Each tick of flight before the contact scan.
    virtual void Steer() {}
    // The flight's first touch with that body.
    virtual void Touch(b2Body* other) = 0;
    // Each tick after the touch: the blades fade out over 10 ticks.
    virtual void StepStuck(GameContext* context);
    // Sticks into the other body where it is, at the angle it has to it.
    void StickInto(b2Body* other);
    // The blades' touch: sticks in; "hit_wood" on a body without user data (scenery), the
    // hit and "take_slash" in a fighter, silence on any other map body.
    void StickAndHit(b2Body* other);
    // The item hit on the fighter whose body that is (none for other bodies); true when hit.
    bool HitFighter(b2Body* touched);
    virtual GameColor Tint() const { return GameColor(0, 0, 0, alpha); }
};
