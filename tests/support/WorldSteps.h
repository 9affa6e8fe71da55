#pragma once
// Small helpers for tests that build and step physics worlds: steps, map layers, contact
// and fixture queries, a body's lean, a flat walk path. Main thread only.
#include <vector>

#include <box2d/box2d.h>

#include "physics/control/AIPath.h"
#include "physics/core/PhysicWorld.h"

class RDBone;

// Frames of the world as the game steps it (PhysicWorld::Update).
void StepFrames(PhysicWorld& world, int frames);
// Plain Box2D steps of dt with 8 velocity and 3 position iterations.
void StepWorld(b2World& world, int steps, float dt = 1.0f / 60.0f);

// A map layer of one edge chain along the points, of a Geometry type (GEOMETRY_*_EDGES).
b2Body* EdgeLayer(PhysicWorld& world, int type, std::vector<b2Vec2> points);

// True while the two bodies have a touching contact.
bool Touching(b2Body* a, b2Body* b);
int FixtureCount(b2Body* body);

// How far the torso leans from upright, in radians.
float TorsoLean(RDBone* bone);

// A walk path along the ground at height y from x0 to x1.
AIPath FlatPath(float y, float x0, float x1);
