#pragma once

class b2Body;
class b2Contact;

// A per-body observer of a PhysicWorld (registered with RegisterContactListener and
// RegisterDestructionListener). The world owns no observer; an observer that goes away
// unregisters itself first. Not deleted through this interface.
class PhysicEventDelegate {
public:
    // Asked before Box2D solves a touching contact of ownBody, inside the world's step:
    // it may disable the contact, apply forces and note facts, but never create or
    // destroy bodies or joints. Answer true to let the world's one-way rule run as well.
    virtual bool PreSolveContact(b2Body* ownBody, b2Body* otherBody, b2Contact* contact) { return true; }
    // The body is being destroyed; the observer's entries for it are already gone.
    virtual void BodyDestruction(b2Body* body) {}

protected:
    ~PhysicEventDelegate() = default;
};
