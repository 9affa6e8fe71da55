#pragma once
#include <box2d/b2_math.h>

class b2Body;

// One body touched by an attack sensor during one frame; a plain value.
struct StructContactData {
    StructContactData(b2Body* touched, const b2Vec2& sensorPoint, const b2Vec2& touchedVelocity)
        : point(sensorPoint), velocity(touchedVelocity), body(touched) {}

    b2Vec2 point;     // where the sensor that touched it was
    b2Vec2 velocity;  // the touched body's linear velocity then
    b2Body* body;     // any body: a fighter's part, an item, a map body
};
