#pragma once
#include <box2d/b2_math.h>

// One particle of a burst or of the fire aura; a plain record.
struct StructFireParticle {
    float life = 1;   // alive, moved and drawn while above 0
    float decay = 0;  // life lost per step; only the fire aura uses it
    float angle = 0;  // sprite rotation, radians
    b2Vec2 position = b2Vec2(0, 0);
    b2Vec2 velocity = b2Vec2(0, 0);  // world units added to the position per step
};
