/*
 * Runs the trip as a chain of timed actions: each one's tag sits in a field, and DidFinishAction
 * matches the finished tag to start the next, from the wait to the flight, the pause on deck and
 * the jump. Clearing passenger is what turns Update to the leaving flight, whether the release
 * came on time or early. The actions drive position; Update lets Moving hold the passenger or
 * build the deck there, then places the propeller and the sprite from it.
 */
#include "scene/SpaceShip.h"

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicWorld.h"
#include "physics/core/StructUserData.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "scene/entities/SceneEntity.h"
#include "scene/maps/Propeller.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

const char* const SHIP_IMAGE = "game_images/ship_small";
constexpr float ANCHOR_UP = 0.33f;            // the deck line above the hull's centre, of its height
constexpr float PROPELLER_DROP = 6.4f;        // below the deck line while flying
constexpr float PROPELLER_START_DROP = 5.2f;  // where it is made
constexpr float PROPELLER_RADIUS = 7;
constexpr float PROPELLER_STICK = 3;
constexpr float JUMP_UP_SPEED = 40;
constexpr float JUMP_SIDE_SPEED = 10;
constexpr float POSE_SWING = 0.8f;

}  // namespace

RDBoneDef SpaceShip::WavingPose() {
    RDBoneDef def;
    auto r = [] { return GameUtility::RandomFloat(-POSE_SWING, POSE_SWING); };
    // The torso gets half the swing of the arms: 0.8 * 0.5 keeps it within 0.4 radians of 1.5708,
    // while each arm angle may be off by up to 0.8.
    def.torsoAngle = 1.5708f + r() * 0.5f;
    def.leftUpperArmAngle = 3.3416f + r();
    def.leftLowerArmAngle = -(1.5708f + 0.5f) + r();
    def.rightUpperArmAngle = -0.2f + r();
    def.rightLowerArmAngle = -1.0708f + r();
    return def;
}

SpaceShip::SpaceShip(Ragdoll* r, const b2Vec2& start, const b2Vec2& landing, float delay)
    : world(nullptr),
      position(start),
      startPosition(start),
      landingPosition(landing),
      passenger(r && r->GetBone() ? r : nullptr),
      actionManager(new GameActionManager()) {
    if (passenger) {
        world = passenger->GetBone()->GetWorld();
        pose = WavingPose();
        // The pose must be chosen first, since HoldPassenger applies whatever pose holds.
        HoldPassenger();
        passenger->SetEnableControl(false);
    }
    sprite = NewSceneSprite(SHIP_IMAGE);
    sprite->width = size.x;
    sprite->height = size.y;
    // Makes position the deck line instead of the hull's centre: 0.33 of the height 7 is about 2.3
    // units up.
    sprite->anchor = b2Vec2(0, ANCHOR_UP);
    sprite->position = position;
    propellers.push_back(
        new Propeller(position + b2Vec2(0, -PROPELLER_START_DROP), PROPELLER_RADIUS, PROPELLER_STICK, false));
    startTag = actionManager->WorldSchedule(delay, this);
}

SpaceShip::~SpaceShip() {
    delete sprite;
    for (Propeller* p : propellers) delete p;
    propellers.clear();
    DestroyShipBody();
    delete actionManager;
}

void SpaceShip::HoldPassenger() {
    RDBone* bone = passenger ? passenger->GetBone() : nullptr;
    if (!bone) return;
    // The pose goes on before the bounds are read, because it changes them. With the bone at y 12
    // and its lowest point at 7, the bone is put 5 above the deck line, so the lowest point meets
    // the line.
    bone->SetRagdollPose(pose);
    b2Vec2 lower, upper;
    bone->GetFullBound(lower, upper);
    bone->Teleport(position + b2Vec2(0, bone->GetPosition().y - lower.y));
}

void SpaceShip::CreateShipBody() {
    if (deck || !world || !world->world) return;
    Geometry g;
    g.type = GEOMETRY_DROP_EDGES;
    // World coordinates, 12.5 units to each side of position. The edge is not moved afterwards, so
    // Moving builds it only once the flight is over.
    g.vertices = {position - b2Vec2(size.x * 0.5f, 0), position + b2Vec2(size.x * 0.5f, 0)};
    deck = CorePhysicUtility::CreateLayerBone(world->world, {g});
    if (!deck) return;
    world->RegisterContactListener(deck, this);
    worldLife = world->LifeToken();
}

void SpaceShip::DestroyShipBody() {
    // A deck whose world has gone went with it.
    if (deck && world && !worldLife.expired()) {
        world->UnregisterContactListener(deck, this);
        B2Compat::DestroyBody(deck);
    }
    deck = nullptr;
}

bool SpaceShip::PreSolveContact(b2Body*, b2Body* other, b2Contact* contact) {
    const StructUserData* data = other ? B2Compat::GetStructUserData(other) : nullptr;
    const bool carried = passenger && data && data->kind == USER_DATA_RDBONE && data->object == passenger->GetBone();
    // Box2D enables a contact again at the next step, so this is decided anew each time; once
    // passenger is null, everything falls through.
    if (!carried) contact->SetEnabled(false);
    return false;
}

void SpaceShip::RagdollJumpOut() {
    if (!passenger) return;
    Ragdoll* r = passenger;
    r->SetEnableControl(true);
    RDBone* bone = r->GetBone();
    if (bone) {
        bone->StopAllAction();
        b2Vec2 jump(GameUtility::RandomFloat(0, JUMP_SIDE_SPEED), JUMP_UP_SPEED);
        if (r->GetPosition().x > 0) jump.x = -jump.x;  // always towards the middle of the arena
        bone->ForceJump(JUMP_UP, jump);
    }
    passenger = nullptr;
}

void SpaceShip::Fly() {
    // After an early release the start timer can still fire; an empty ship must not set off for
    // the landing point.
    if (!passenger) return;
    position = startPosition;
    ActionItemDef def;
    def.type = EASE_SLOW_DOWN;
    def.power = 2;
    def.duration = FLY_TICKS;
    def.vecFrom = startPosition;
    def.vecTo = landingPosition;
    flyTag = actionManager->AddAction(position, def, this);
}

void SpaceShip::Moving() {
    if (!passenger) return;
    // With a passenger aboard, both tags are zero only after landing: DidFinishAction clears
    // startTag and Fly sets flyTag within the same call.
    if (flyTag || startTag)
        HoldPassenger();
    else if (!deck)
        CreateShipBody();
}

void SpaceShip::Update() {
    if (!alive || (GAME_CONTEXT && GAME_CONTEXT->paused)) return;
    if (passenger) {
        if (deck && worldLife.expired()) deck = nullptr;  // it went with its world: build it anew
        // Follow the passenger's world: slow motion may have moved it into another one.
        PhysicWorld* w = passenger->GetBone() ? passenger->GetBone()->GetWorld() : nullptr;
        if (w != world && deck) {
            // The old deck goes while world still names the world it was built in; the new one is
            // built after the switch.
            DestroyShipBody();
            world = w;
            CreateShipBody();
        }
        world = w;
        const float s = world ? world->GetWorldSpeed() : 0;
        actionManager->speedOverride = s;
        for (Propeller* p : propellers) p->speedOverride = s;
    } else if (!leaveTag) {
        position = sprite->position;
        // The flight, if it still runs, would pull the ship back to its landing point.
        if (flyTag) actionManager->RemoveActionWithTag(flyTag);
        flyTag = 0;
        ActionItemDef def;
        def.type = EASE_SPEED_UP;
        def.power = 1;
        def.duration = LEAVE_TICKS;
        def.vecFrom = position;
        def.vecTo = b2Vec2(-startPosition.x, startPosition.y);
        leaveTag = actionManager->AddAction(position, def, this);
        DestroyShipBody();
    }
    Moving();
    for (Propeller* p : propellers) p->Update(position + b2Vec2(0, -PROPELLER_DROP));
    sprite->position = position;
}

void SpaceShip::Draw(GameGraphic* graphic) {
    if (!alive) return;
    for (Propeller* p : propellers) p->Draw(graphic);
    sprite->Draw(graphic);
}

void SpaceShip::DidFinishAction(int tag) {
    // Zero marks an idle field, so a zero tag would match the first idle one and start the wrong
    // stage.
    if (tag == 0) return;
    if (tag == startTag) {
        startTag = 0;
        Fly();
    } else if (tag == flyTag) {
        flyTag = 0;
        jumpOutTag = actionManager->WorldSchedule(JUMP_DELAY_TICKS, this);
    } else if (tag == jumpOutTag) {
        jumpOutTag = 0;
        RagdollJumpOut();
    } else if (tag == leaveTag) {
        leaveTag = 0;
        // Goes false together with leaveTag, or Update would find neither passenger nor tag and
        // begin the leaving flight again.
        alive = false;
    }
}
