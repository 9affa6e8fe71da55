/*
 * Steps a Box2D world and adds rules around its solver. Inside a step, PreSolve asks the observers
 * of the two touching bodies in registration order, and the one-way rule follows unless an
 * observer has settled the contact. After the step, overstretched joints are destroyed and
 * prismatic motors that run against their load are reversed. Joints, bodies and observers are kept
 * as bare pointers, so the SayGoodbye callbacks must take them out of the lists while Box2D
 * destroys a body.
 */
#include "physics/core/PhysicWorld.h"

#include <algorithm>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "shell/GameContext.h"

PhysicWorld::PhysicWorld() { InitPhysicWorld(b2Vec2(0, -50)); }

PhysicWorld::~PhysicWorld() { delete world; }

void PhysicWorld::InitPhysicWorld(b2Vec2 worldGravity) {
    // A second call leaves the joint and body pointers held here dangling, so the lists are
    // emptied before the new world is made. Observers are dropped without being told.
    delete world;
    // This was the token's one owner, so weak copies handed out earlier expire here.
    life = std::make_shared<const int>(0);
    breakableJoints.clear();
    prismaticJoints.clear();
    prismaticLastPositions.clear();
    contactObservers.clear();
    destructionObservers.clear();
    unobservedBody = nullptr;

    enabled = true;
    gravity = worldGravity;
    world = new b2World(gravity);
    world->SetContactListener(this);
    world->SetDestructionListener(this);
    groupCounter = -1;
    breakDistance = 0.5f;
    SetWorldSpeed(1);

    // The group index stays 0, so Box2D decides by category and mask; a mask that matches no
    // fixture's category is enough to reject a pair.
    anchorBody = CorePhysicUtility::CreateRectBody(world, 0.5f, 0.5f, b2Vec2(0, -75), 0, 0);
    B2Compat::SetType(anchorBody, b2_staticBody);
    b2Filter filter;
    filter.maskBits = COLLIDE_NOTHING;
    CorePhysicUtility::SetColisionFilter(anchorBody, filter);
}

void PhysicWorld::Update() { Step(0); }

// The world speed is already inside settings.timeStep: frame factor 1 at speed 0.5 gives 1/120 s.
// With a step of 0 Box2D still updates contacts but moves nothing.
float PhysicWorld::GetFrameTimeStep() const {
    float dt = GameContext::FrameFactor() * settings.timeStep;
    return dt > 0 && B2Compat::IsFinite(dt) ? dt : 0;  // Box2D never sees a negative or NaN step
}

void PhysicWorld::Step(float) {
    if (!enabled) return;
    world->Step(GetFrameTimeStep(), settings.velocityIterations, settings.positionIterations);
    // Joints may be destroyed here because Box2D has unlocked the world again; inside the step
    // DestroyJoint would refuse.
    CheckBreakableJoint(breakDistance);
    CheckPrismaticJoint();
}

void PhysicWorld::SetEnable(bool enable) { enabled = enable; }

void PhysicWorld::SetWorldSpeed(float speed) {
    worldSpeed = speed;
    settings.timeStep = speed / 60.0f;
}

int PhysicWorld::GetNextGroupFilter() {
    if (groupCounter <= -32768) groupCounter = -1;  // b2Filter::groupIndex is 16 bits
    return --groupCounter;
}

void PhysicWorld::Register(ObserverIndex& index, b2Body* body, PhysicEventDelegate* observer) {
    // PreSolve would skip the new observer if its body were still remembered as having none.
    if (body == unobservedBody) unobservedBody = nullptr;
    // One counter serves all bodies, so entries from two bodies' lists can be compared by age.
    // Appending keeps each list in ascending order, which the merge in PreSolve needs.
    index[body].push_back({observer, ++observerOrder});
}

void PhysicWorld::Unregister(ObserverIndex& index, b2Body* body, PhysicEventDelegate* observer) {
    auto found = index.find(body);
    if (found == index.end()) return;
    std::vector<ObserverEntry>& list = found->second;
    auto it =
        std::find_if(list.begin(), list.end(), [observer](const ObserverEntry& e) { return e.observer == observer; });
    if (it != list.end()) list.erase(it);
}

bool PhysicWorld::IsRegistered(const ObserverIndex& index, b2Body* body, PhysicEventDelegate* observer) const {
    auto found = index.find(body);
    if (found == index.end()) return false;
    for (const ObserverEntry& e : found->second)
        if (e.observer == observer) return true;
    return false;
}

void PhysicWorld::RegisterContactListener(b2Body* body, PhysicEventDelegate* observer) {
    Register(contactObservers, body, observer);
}

void PhysicWorld::UnregisterContactListener(b2Body* body, PhysicEventDelegate* observer) {
    Unregister(contactObservers, body, observer);
}

void PhysicWorld::RegisterDestructionListener(b2Body* body, PhysicEventDelegate* observer) {
    Register(destructionObservers, body, observer);
}

void PhysicWorld::UnregisterDestructionListener(b2Body* body, PhysicEventDelegate* observer) {
    Unregister(destructionObservers, body, observer);
}

void PhysicWorld::AddBreakableJoint(b2Joint* joint) {
    if (joint) breakableJoints.push_back(joint);
}

void PhysicWorld::AddPrismaticJoint(b2PrismaticJoint* joint) {
    if (!joint) return;
    // Both lists grow and shrink together; CheckPrismaticJoint pairs them by index.
    prismaticJoints.push_back(joint);
    prismaticLastPositions.push_back(joint->GetBodyB()->GetPosition());
}

void PhysicWorld::ForgetJoint(b2Joint* joint) {
    // Pointers are compared but not followed, so this also works for a joint Box2D is about to
    // free. The loop below runs backwards so that erasing does not shift the indexes still to
    // come.
    breakableJoints.erase(std::remove(breakableJoints.begin(), breakableJoints.end(), joint), breakableJoints.end());
    for (size_t i = prismaticJoints.size(); i-- > 0;) {
        if (prismaticJoints[i] != joint) continue;
        prismaticJoints.erase(prismaticJoints.begin() + i);
        if (i < prismaticLastPositions.size()) prismaticLastPositions.erase(prismaticLastPositions.begin() + i);
    }
}

bool PhysicWorld::DestroyJoint(b2Joint* joint) {
    // Tested before the lists are touched: a joint that cannot be destroyed now stays listed.
    if (!joint || B2Compat::IsLocked(world)) return false;
    ForgetJoint(joint);
    return B2Compat::DestroyJoint(world, joint);
}

// Works in two passes, because DestroyJoint edits the list being walked. At a distance of 0.5,
// anchors 0.6 apart break the joint and anchors exactly 0.5 apart do not. After an erase the index
// stays, since the next joint has moved into that slot.
void PhysicWorld::CheckBreakableJoint(float distance) {
    std::vector<b2Joint*> broken;  // stays empty, and allocates nothing, on most steps
    for (size_t i = 0; i < breakableJoints.size();) {
        b2Joint* joint = breakableJoints[i];
        if (b2Distance(joint->GetAnchorB(), joint->GetAnchorA()) > distance) {
            broken.push_back(joint);
            breakableJoints.erase(breakableJoints.begin() + i);
        } else {
            ++i;
        }
    }
    for (b2Joint* joint : broken) {
        // Both bodies are read first, as the joint is gone after DestroyJoint. Each side then gets
        // a fresh group of its own: Box2D never lets fixtures sharing a negative group collide,
        // while different groups leave it to the masks.
        b2Body* a = joint->GetBodyA();
        b2Body* b = joint->GetBodyB();
        DestroyJoint(joint);
        CorePhysicUtility::SetGroupForAllBodyRelate(GetNextGroupFilter(), a, anchorBody);
        CorePhysicUtility::SetGroupForAllBodyRelate(GetNextGroupFilter(), b, anchorBody);
    }
}

void PhysicWorld::CheckPrismaticJoint() {
    const size_t count = std::min(prismaticJoints.size(), prismaticLastPositions.size());
    for (size_t i = 0; i < count; ++i) {
        b2PrismaticJoint* joint = prismaticJoints[i];
        b2Vec2 position = joint->GetBodyB()->GetPosition();
        b2Vec2 d = position - prismaticLastPositions[i];
        b2Vec2 m = joint->GetMotorSpeed() * joint->GetLocalAxisA();
        // A negative dot product means body B moved against its motor. With motor speed 2 on axis
        // (1, 0) and a movement of (-0.1, 0) the product is -0.2, so the speed becomes -2. A body
        // that did not move gives 0 and keeps its direction.
        if (d.x * m.x + d.y * m.y < 0) joint->SetMotorSpeed(-joint->GetMotorSpeed());
        prismaticLastPositions[i] = position;
    }
}

void PhysicWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (!contact->IsTouching()) return;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    // The observers of both bodies as they stood when the call began, merged back into
    // registration order: entries added meanwhile wait for the next contact, and entries
    // removed meanwhile are not asked.
    const std::vector<ObserverEntry>& a = ContactObserversOf(bodyA);
    const std::vector<ObserverEntry>& b = bodyB == bodyA ? noObservers : ContactObserversOf(bodyB);
    if (a.size() + b.size() == 1) {
        // Most contacts have one observer (a fighter's body on the ground): asked directly.
        const bool ofA = !a.empty();
        PhysicEventDelegate* observer = ofA ? a[0].observer : b[0].observer;
        // An answer of false means the observer has settled the contact. The references a and b
        // are not used after this call, because the observer may change the lists behind them.
        const bool handled = !observer->PreSolveContact(ofA ? bodyA : bodyB, ofA ? bodyB : bodyA, contact);
        if (!handled && contact->IsEnabled()) ApplyOneWayRule(contact);
        return;
    }
    // Copied out before anyone is asked, since observers may register or unregister during the
    // calls. With orders 3 and 9 in a and 5 in b, the sequence is 3, 5, 9.
    contactScratch.clear();
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j >= b.size() || (i < a.size() && a[i].order < b[j].order))
            contactScratch.push_back({bodyA, a[i++].observer});
        else
            contactScratch.push_back({bodyB, b[j++].observer});
    }
    bool handled = false;
    for (size_t k = 0; k < contactScratch.size(); ++k) {
        const PhysicObserver entry = contactScratch[k];
        // The first entry needs no lookup, as no observer has run yet that could have removed it.
        if (k > 0 && !IsRegistered(contactObservers, entry.body, entry.observer)) continue;
        b2Body* other = entry.body == bodyA ? bodyB : bodyA;
        // The remaining observers are still asked after one has settled the contact; a single
        // false is enough to skip the one-way rule.
        if (!entry.observer->PreSolveContact(entry.body, other, contact)) handled = true;
    }
    if (handled || !contact->IsEnabled()) return;
    ApplyOneWayRule(contact);
}

const std::vector<PhysicWorld::ObserverEntry>& PhysicWorld::ContactObserversOf(b2Body* body) {
    if (body == unobservedBody) return noObservers;
    auto found = contactObservers.find(body);
    if (found != contactObservers.end() && !found->second.empty()) return found->second;
    // Only the address is kept and it is never followed; Register clears it when that body gains
    // an observer.
    unobservedBody = body;
    return noObservers;
}

// Keeps a contact only when the other fixture's centre is on the left of the edge, seen from
// vertex1 to vertex2, and is not moving further to that side. For an edge from (0, 0) to (4, 0), a
// centre at (1, -0.5) gives a cross product of -0.5 and passes through; one above passes while
// rising and is held while falling.
void PhysicWorld::ApplyOneWayRule(b2Contact* contact) {
    b2Fixture* edgeFixture = contact->GetFixtureA();
    b2Fixture* other = contact->GetFixtureB();
    if (edgeFixture->GetType() != b2Shape::e_edge) std::swap(edgeFixture, other);
    if (edgeFixture->GetType() != b2Shape::e_edge) return;
    if ((edgeFixture->GetFilterData().categoryBits & COLLIDE_ONE_WAY) == 0) return;

    const auto* edge = static_cast<const b2EdgeShape*>(edgeFixture->GetShape());
    b2Vec2 e = edge->m_vertex2 - edge->m_vertex1;
    e.Normalize();
    b2Vec2 u = other->GetBody()->GetLinearVelocity();
    float speed = u.Normalize();  // 0, and u unchanged, below Box2D's epsilon
    b2AABB box;
    if (!B2Compat::GetFixtureAABB(other, 0, box)) return;
    b2Vec2 c = box.GetCenter() - edge->m_vertex1;
    // Box2D enables a contact again at its next update, so this choice holds for one step and is
    // made anew each time.
    if (b2Cross(e, c) < 0 || (speed > 0.01f && b2Cross(e, u) > 0.001f)) contact->SetEnabled(false);
}

void PhysicWorld::SayGoodbye(b2Joint* joint) { ForgetJoint(joint); }

void PhysicWorld::SayGoodbye(b2Fixture* fixture) {
    b2Body* body = fixture->GetBody();
    // Last to first; each entry leaves the list before its observer hears of the body, so
    // an observer that unregisters others during the call never leaves a stale entry.
    for (;;) {
        // Looked up again on each round, because the observer just called may have changed the
        // map. For a body with several fixtures the first call empties the list and later calls
        // find nothing.
        auto found = destructionObservers.find(body);
        if (found == destructionObservers.end() || found->second.empty()) break;
        PhysicEventDelegate* observer = found->second.back().observer;
        found->second.pop_back();
        observer->BodyDestruction(body);
    }
    destructionObservers.erase(body);
    contactObservers.erase(body);
}
