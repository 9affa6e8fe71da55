#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDControl.h"

class GameContext;

// The practice dummy: a fighter that never attacks and only walks to random points near
// its opponent, inside its box, standing 60 to 180 ticks at each point and 180 ticks after
// every hit. The practice mode writes the box (only its x is used) right after building
// the control.
//
// Ownership as every control: the fighter owns it; the control owns nothing it points to.
// Timers count ticks of frame factor x WORLD_SPEED_RATIO. Main thread only.
class DummyControl : public RDControl {
public:
    DummyControl() = default;

    // Walks until arrived, then waits, then picks the next point. Nothing without a body.
    void Update(GameContext* context) override;

    // Walks toward walkPoint.x; arrived (and standing) once within _movingBias of it.
    void MoveToTarget();
    // A point within 100 of the target fighter's x and 15 inside the box; without a
    // target fighter the dummy keeps standing where it is.
    void NewTarget();
    // Half the own height: how near the point counts as arrived.
    float _movingBias();

    b2Vec2 walkPoint = b2Vec2(0, 0);  // only x is used
    b2Vec2 boxMin = b2Vec2(0, 0);
    b2Vec2 boxMax = b2Vec2(0, 0);
    float waitTimer = 0;  // ticks
    bool arrived = false;
};
