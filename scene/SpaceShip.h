#pragma once
#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "physics/core/PhysicEventDelegate.h"
#include "physics/ragdoll/RDBoneDef.h"
#include "shell/ActionItem.h"

class b2Body;
class b2Contact;
class GameActionManager;
class GameGraphic;
class GameSprite;
class PhysicWorld;
class Propeller;
class Ragdoll;

// A small flying ship that carries one fighter: it waits its delay at the start, flies
// to its landing point in 60 ticks with the fighter held on board in a waving pose, lands
// (the fighter then stands on its deck by physics, still without control), and 30 ticks
// later the fighter jumps off towards the middle of the arena; then it flies off to the
// mirror of its start and is gone. A hit on the fighter or its removal (the controller's
// OutShip) lets it go at once with control on; the empty ship then leaves from where it
// is. Only the carried fighter stands on the deck; everything else passes through it.
//
// Time: the ship's own action manager runs at the speed of the physics world its
// passenger is in (slow motion moves the player into a faster world of its own), at the
// world speed once it carries nobody; nothing moves while the game is paused.
//
// Ownership: the ship owns its sprite, its propeller, its action manager and its deck
// body. The passenger (not owned) must be released (ShipController::OutShip) before it is
// deleted. The deck lives in the passenger's world; when that world is deleted first (a
// slow-motion world rebuilt, the battle world torn down before the ships) the ship drops
// the deck without touching it. Owned by ShipController. Main thread only, outside a
// world step (but PreSolveContact, which runs inside one).
class SpaceShip : public ActionItemDelegate, public PhysicEventDelegate {
public:
    static constexpr float FLY_TICKS = 60;
    static constexpr float JUMP_DELAY_TICKS = 30;
    static constexpr float LEAVE_TICKS = 60;

    // Holds the fighter on board at the start with its control off; it flies after delay
    // world ticks. A fighter without a body is not carried (the ship just leaves).
    SpaceShip(Ragdoll* passenger, const b2Vec2& start, const b2Vec2& landing, float delay);
    ~SpaceShip() override;
    SpaceShip(const SpaceShip&) = delete;
    SpaceShip& operator=(const SpaceShip&) = delete;

    void Update();
    void Draw(GameGraphic* graphic);  // propeller, then hull; nothing once gone
    // The passenger jumps off now with control on; nothing without one.
    void RagdollJumpOut();
    void Fly();
    void Moving();
    // The deck: a one-way, drop-through edge along the ship's top in the passenger's world.
    void CreateShipBody();

    // --- ActionItemDelegate, PhysicEventDelegate ---
    void DidFinishAction(int tag) override;
    void ActionStateChange(int tag, float value) override {}
    using ActionItemDelegate::ActionStateChange;
    // Only the passenger stands on the deck; every other contact is disabled this step.
    bool PreSolveContact(b2Body* deckBody, b2Body* other, b2Contact* contact) override;

    PhysicWorld* world;
    GameSprite* sprite;                  // owned
    std::vector<Propeller*> propellers;  // owned, one
    b2Vec2 position;                     // the deck line's middle
    b2Vec2 startPosition;
    b2Vec2 landingPosition;
    b2Body* deck = nullptr;  // owned, in world
    Ragdoll* passenger;      // not owned; null once released
    b2Vec2 size = b2Vec2(25, 7);
    GameActionManager* actionManager;  // owned
    int flyTag = 0;
    int jumpOutTag = 0;
    int leaveTag = 0;
    int startTag = 0;
    bool alive = true;
    RDBoneDef pose;

private:
    // The passenger posed, its lowest point resting on the deck line, its speed stopped.
    void HoldPassenger();
    void DestroyShipBody();
    // Five angles of the default pose turned by a random amount each: waving arms.
    static RDBoneDef WavingPose();

    std::weak_ptr<const void> worldLife;  // of world, taken when the deck was built
};
