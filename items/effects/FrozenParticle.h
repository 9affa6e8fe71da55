#pragma once
#include <box2d/b2_math.h>

class b2Body;

// One shard of a fighter's ice crust: stretched between two body parts (or over one) while
// the crust holds, flying off on its own once it is blasted. A piece on two parts spans
// their middle, a little longer than the gap and 2 to 3 units thick; a piece on one part
// is 2 to 4 units each way. Either is tilted by up to 0.3 radians and stands upright when
// it is taller than wide.
//
// The bodies are the fighter's, not owned; they are forgotten when the piece is blasted,
// which must happen before the fighter leaves (the frozen plugin sees to it).
class FrozenParticle {
public:
    // On parts a and b (a == b: on that part alone); placed at once. Null parts leave the
    // piece where it is, as if blasted.
    FrozenParticle(b2Body* a, b2Body* b);

    // Follows the parts; nothing once blasted.
    void UpdateAttaching();
    // Leaves the parts, flying off along push plus a random unit vector, times 0.7 (world
    // units per tick).
    void Blast(const b2Vec2& push);
    // One tick of world time of flight.
    void UpdateBlasting();

    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;  // bodyA for a piece on one part; both null once blasted
    b2Vec2 offset{0, 0};      // along the parts' line, in units of its length x offsetRatio
    float offsetRatio = 1;
    float tilt = 0;     // radians
    b2Vec2 size{0, 0};  // drawn width and height
    b2Vec2 position{0, 0};
    float angle = 0;        // radians
    b2Vec2 velocity{0, 0};  // zero until blasted
};
