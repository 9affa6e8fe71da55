#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "physics/core/PhysicEventDelegate.h"
#include "shell/GameContext.h"

// One observer of one body.
struct PhysicObserver {
    b2Body* body = nullptr;
    PhysicEventDelegate* observer = nullptr;
    bool operator==(const PhysicObserver& o) const { return body == o.body && observer == o.observer; }
};

// One Box2D world with what the game adds around it: gravity (0, -50), one step per frame
// of frame factor x world speed / 60 s, an on/off switch, per-body contact and destruction
// observers, the one-way rule for platform edges, joints that break when pulled apart,
// motor prismatic joints that drive back and forth, fresh collision groups and a static
// anchor body.
//
// Ownership: the PhysicWorld owns its b2World, and Box2D owns every body, fixture and
// joint in it. Bodies belong to the objects that created them, which destroy them
// (B2Compat::DestroyBody) while the world lives; deleting the world frees whatever is
// left, without any callback, so an owner of bodies must never outlive its world. The
// world owns neither its observers nor the bodies they watch. Main thread only; Box2D's
// callbacks arrive inside Step and DestroyBody.
class PhysicWorld : public b2ContactListener, public b2DestructionListener {
public:
    struct Settings {
        float hz = 60;
        float timeStep = 1.0f / 60.0f;  // world speed / 60
        int velocityIterations = 8;
        int positionIterations = 3;
    };

    PhysicWorld();  // InitPhysicWorld((0, -50))
    ~PhysicWorld() override;
    PhysicWorld(const PhysicWorld&) = delete;
    PhysicWorld& operator=(const PhysicWorld&) = delete;

    // Builds the b2World with the gravity, the anchor body and the counters; a world
    // built before is deleted with everything in it (and its life token expires).
    void InitPhysicWorld(b2Vec2 gravity);
    // Expires when the b2World goes (the PhysicWorld is deleted or built again). What may
    // outlive the world with a body in it (a delivery ship's deck in a slow-motion world)
    // keeps a copy and looks at it before touching that body.
    std::weak_ptr<const void> LifeToken() const { return life; }

    // One step, only while enabled: GameContext::frameFactor x world speed / 60 s, then
    // the breakable and back-and-forth joints. The argument is not used.
    void Update();
    void Step(float unused);
    void SetEnable(bool enable);
    bool IsEnable() const { return enabled; }
    void SetWorldSpeed(float speed);
    float GetWorldSpeed() const { return worldSpeed; }
    // One tick of this world in frames, for timers that follow it: the context's frame
    // factor (GameContext::FrameFactorOf) x the world speed.
    float GetWorldTick(const GameContext* context) const { return GameContext::FrameFactorOf(context) * worldSpeed; }
    // The same for a body that may have no world (speed 1 then).
    static float WorldTickOf(const PhysicWorld* world, const GameContext* context) {
        return world ? world->GetWorldTick(context) : GameContext::FrameFactorOf(context);
    }
    const Settings& GetSettings() const { return settings; }
    float GetFrameTimeStep() const;  // the time step the next Step takes, in seconds

    // -2, -3, ... one fresh negative collision group per call. Box2D keeps groups in 16
    // bits: after -32768 the counter starts again at -2 instead of turning positive.
    int GetNextGroupFilter();

    // Observers are asked in registration order; unregistering removes the first equal
    // pair and does nothing when there is none. Box2D reports a destroyed body through its
    // fixtures, so the observers of a body without fixtures must unregister themselves.
    // Both are indexed by body: a contact asks only the observers of its two bodies.
    void RegisterContactListener(b2Body* body, PhysicEventDelegate* observer);
    void UnregisterContactListener(b2Body* body, PhysicEventDelegate* observer);
    void RegisterDestructionListener(b2Body* body, PhysicEventDelegate* observer);
    void UnregisterDestructionListener(b2Body* body, PhysicEventDelegate* observer);

    // Joint lists. AddPrismaticJoint also records the current position of body B.
    // Destroy a listed joint through DestroyJoint so that it leaves the lists; a joint
    // Box2D destroys with one of its bodies leaves them by itself.
    void AddBreakableJoint(b2Joint* joint);
    void AddPrismaticJoint(b2PrismaticJoint* joint);
    bool DestroyJoint(b2Joint* joint);
    void CheckBreakableJoint(float distance);
    void CheckPrismaticJoint();

    // b2ContactListener
    void BeginContact(b2Contact*) override {}
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}
    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    b2World* world = nullptr;      // owned
    b2Body* anchorBody = nullptr;  // static 1 x 1 box at (0, -75) that collides with nothing

private:
    Settings settings;

public:
    std::vector<b2Joint*> breakableJoints;           // break when their anchors drift apart
    std::vector<b2PrismaticJoint*> prismaticJoints;  // motor turns when body B is pushed back
    std::vector<b2Vec2> prismaticLastPositions;      // body B after the last step, same index

private:
    void ApplyOneWayRule(b2Contact* contact);
    void ForgetJoint(b2Joint* joint);

    // One observer of a body with its place in the registration order of all observers.
    struct ObserverEntry {
        PhysicEventDelegate* observer;
        std::uint64_t order;
    };
    using ObserverIndex = std::unordered_map<b2Body*, std::vector<ObserverEntry>>;
    // A body's list stays (empty) when its last observer leaves, so that observers that
    // come and go (feet on the ground) allocate nothing; it goes with the body.
    void Register(ObserverIndex& index, b2Body* body, PhysicEventDelegate* observer);
    void Unregister(ObserverIndex& index, b2Body* body, PhysicEventDelegate* observer);
    bool IsRegistered(const ObserverIndex& index, b2Body* body, PhysicEventDelegate* observer) const;
    // The contact observers of a body, empty for none. Most contacts are a fighter's part
    // on the ground, met again and again in a step: the last body found without observers
    // is remembered, and only registering one for it forgets it.
    const std::vector<ObserverEntry>& ContactObserversOf(b2Body* body);

    std::shared_ptr<const int> life;
    int groupCounter = -1;
    float breakDistance = 0.5f;
    b2Vec2 gravity = b2Vec2(0, -50);
    bool enabled = true;
    float worldSpeed = 1;
    std::uint64_t observerOrder = 0;
    ObserverIndex contactObservers;
    ObserverIndex destructionObservers;
    std::vector<PhysicObserver> contactScratch;  // the observers of one contact, in order
    std::vector<ObserverEntry> noObservers;      // stays empty
    b2Body* unobservedBody = nullptr;            // the last body found without contact observers
};
