#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"

class b2Body;

// One hit waiting in a fighter's hit queue; a plain value, copied into the queue.
class HittedInfo {
public:
    HittedInfo(b2Body* hitBody, float hitDamage, float hitHurtingTime, const b2Vec2& hitDirection, HitType hitType,
               void* hitSource)
        : body(hitBody),
          damage(hitDamage),
          hurtingTime(hitHurtingTime),
          direction(hitDirection),
          type(hitType),
          source(hitSource) {}

    b2Body* body;       // the struck part of the fighter's own body, never null in the queue
    float damage;       // before rounding
    float hurtingTime;  // ticks of stun, at least
    b2Vec2 direction;   // the attacker's attack direction, a unit vector
    HitType type;
    void* source;  // as HitType says; not owned
};
