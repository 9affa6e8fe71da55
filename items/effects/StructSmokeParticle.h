#pragma once
#include <box2d/b2_math.h>

// One puff of smoke (the smoke plugin's pool, the vanishing burst); live while its life is
// above 0. A plain record.
struct StructSmokeParticle {
    float life = 0;
    float angle = 0;
    b2Vec2 position{0, 0};
    float scale = 0;  // factor on the image's size
};
