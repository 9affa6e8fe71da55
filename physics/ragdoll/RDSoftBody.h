#pragma once

class b2Body;
class b2DistanceJoint;
class b2World;

// One spring link between two bodies of a fighter: a rope that stops the pair at 1.5 times
// its length, an optional slide that keeps the second body on the first body's axis, and
// a damped distance spring. Owns nothing: the joints belong to the Box2D world and die
// with the bodies.
class RDSoftBody {
public:
    // Links a to b at their present distance. With slide both bodies are first turned to
    // the direction a -> b and b may then only move along a's x axis, at least 0.1 beyond
    // a's centre. The group is not used. False when the spring could not be made (a
    // locked world or bad numbers); whatever was made stays with the bodies.
    bool CreateRDSoftBody(b2World* world, b2Body* a, b2Body* b, bool slide, int group, float hz, float damping);
    void SetFrequencyHz(float hz);

    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    b2DistanceJoint* spring = nullptr;
};
