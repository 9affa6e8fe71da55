/*
 * Turns two fingers into moves, taps and a held skill for the delegate's fighter. Update reads
 * finger 0, then finger 1, and afterwards applies what they left behind: the move command, the
 * cooldown and a pending grab. A long enough swipe sets moveCommand, which is repeated each frame
 * until the finger lifts or swipes elsewhere; a touch that lifts without a swipe is a tap and
 * strikes, eats or grabs. The touching flag links the fingers: a second finger clears it to start
 * the skill, after which finger 0 can neither steer nor tap until it is pressed again.
 */
#include "physics/control/RDControlEasy.h"

#include <cmath>

#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControlDelegate.h"
#include "physics/ragdoll/RDItem.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameInput.h"
#include "shell/GameUtility.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

}  // namespace

RDControlEasy::RDControlEasy(GameContext* context)
    : camera(context ? context->camera : nullptr), swipeThreshold(3.5f * DEVICE_DPI_RATIO) {}

// Without a camera the origin and a zoom of 1 are used, so swipes are measured in plain world
// units.
b2Vec2 RDControlEasy::CameraPosition() const { return camera ? camera->position : b2Vec2(0, 0); }

float RDControlEasy::CameraZoom() const { return camera ? camera->zoom : 1.0f; }

// An unbuilt bone is reported as null, so one null test covers every case in which the fighter
// cannot be steered.
RDBone* RDControlEasy::Bone() const {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    return bone && bone->IsBuilt() ? bone : nullptr;
}

// Takes degrees from atan2, -180 to 180, with 0 to the right and 90 up: 10 runs right, 170 runs
// left, 90 jumps. The downward range from -110 to -70 gives MOVE_NONE, which Finger1TouchMove
// takes as a swipe down.
RDControlEasy::MoveCommand RDControlEasy::SwipeCommand(double a) {
    if (a > -70 && a < 20) return MOVE_RIGHT;
    if (a < -110 || a > 160) return MOVE_LEFT;
    if (a > 20 && a < 160) return MOVE_JUMP;
    return MOVE_NONE;
}

AttackTypeEnum RDControlEasy::AttackOfPart(BodyTypeEnum part) {
    const AttackTypeEnum type = AttackTypeOfPart(part);
    return type == ATTACK_NONE ? ATTACK_HEAD : type;  // a tap always strikes
}

// ---------------- The frame ----------------

void RDControlEasy::Update(GameContext* ctx) {
    RDBone* bone = Bone();
    if (!enabled || !ctx || !ctx->input || !bone) return;
    // Finger 0 goes first, so when both land in the same frame finger 1 already finds touching
    // set.
    ProcessFinger1(&ctx->input->fingers[0]);
    ProcessFinger2(&ctx->input->fingers[1]);
    if (skillHeld) {
        // Counts frames, not ticks. The skill fires on the 11th held frame and again every 11
        // frames while the hold lasts.
        skillHoldCount += 1;
        if (skillHoldCount > 10) {
            delegate->SpecialControl(CONTROL_NONE);
            skillHoldCount = 0;
        }
    }
    const float tick = PhysicWorld::WorldTickOf(bone->GetWorld(), ctx);
    // A command given in the air is kept, and takes effect on landing if the finger is still down.
    if (moveCommand != MOVE_NONE && (!bone->IsFlying() || bone->IsStuck())) {
        if (moveCommand == MOVE_RIGHT)
            bone->Move(1e9f);
        else if (moveCommand == MOVE_LEFT)
            bone->Move(-1e9f);
        else if (moveCommand == MOVE_JUMP)
            bone->Jump(JUMP_UP, 60 * jumpDirection);
        if (bone->GetStandingState() == 1 && bone->IsMoving()) bone->StandUp();
    }
    // Blocks new taps while a strike is under way, and ends early once the fighter is hurt, stops
    // attacking or reaches its mark.
    if (attackCooldown > 0) {
        if (bone->IsHurting() || !bone->IsAttacking() || bone->IsReachAttackTarget())
            attackCooldown = 0;
        else
            attackCooldown -= tick;
    }
    // Counted down before the grab step below can open the window, so a new window keeps its full
    // 10 ticks for this frame.
    if (attackJumpWindow > 0) attackJumpWindow -= tick;
    // The grab ends with its strike. If it won an item, an attack jump already prepared is
    // launched; otherwise the strike is cut short and a window opens in which an upward swipe in
    // the air launches one at once.
    if (grabHand != BODY_NONE && !bone->IsAttacking()) {
        grabHand = BODY_NONE;
        delegate->SetPickupItemAbility(false, false);
        if (delegate->GetUsingItem(BODY_NONE)) {
            if (bone->IsAttackJump()) {
                bone->DoAttackJump();
            } else {
                bone->StopAttacking();
                attackJumpWindow = 10;
            }
        }
    }
}

// A finger still down after this is ignored until it lifts and presses again, since only a touch
// down sets touching.
void RDControlEasy::Reset() {
    swiped = false;
    touching = false;
    moveCommand = MOVE_NONE;
}

void RDControlEasy::ProcessFinger1(Finger* f) {
    if (f->state == TOUCH_DOWN)
        Finger1TouchDown(f->worldPosition);
    else if (f->state == TOUCH_UP)
        Finger1TouchUp(f->worldPosition);
    else if (f->IsTouchMove())
        Finger1TouchMove(f->worldPosition);
}

void RDControlEasy::ProcessFinger2(Finger* f) {
    if (f->state == TOUCH_DOWN)
        Finger2TouchDown(f->worldPosition);
    else if (f->state == TOUCH_UP)
        Finger2TouchUp(f->worldPosition);
}

// ---------------- Finger 0 ----------------

void RDControlEasy::Finger1TouchDown(const b2Vec2& p) {
    touching = true;
    swiped = false;
    touchPoint = p;
    // Kept relative to the camera, so that a scrolling view under a still finger does not count as
    // a swipe. The tap itself uses touchPoint in world coordinates.
    swipeAnchor = p - CameraPosition();
}

void RDControlEasy::Finger1TouchMove(const b2Vec2& p) {
    RDBone* bone = Bone();
    if (!touching || !bone) return;
    const b2Vec2 r = p - CameraPosition();
    b2Vec2 d = r - swipeAnchor;
    // Normalize returns the old length and leaves d as a unit vector, which the angle,
    // jumpDirection and the attack jump rely on.
    const float len = d.Normalize();
    // The zoom turns world length into screen length: with a threshold of 3.5 and a zoom of 2, a
    // drag of 1.5 gives 3 and is ignored, while 2 gives 4 and counts.
    if (len * CameraZoom() < swipeThreshold) return;  // not far enough yet
    swiped = true;
    attackCooldown = 0;
    // The next swipe is measured from here, so the player can change direction without lifting the
    // finger.
    swipeAnchor = r;
    moveCommand = MOVE_NONE;
    const double degrees = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * kDegreesPerRadian;
    const MoveCommand command = SwipeCommand(degrees);
    if (command == MOVE_NONE) {
        bone->StopMoving();
        // A swipe down from standing drops through the ground where the bone allows it, and
        // otherwise lies down.
        if (bone->GetStandingState() == 0) {
            if (bone->IsTouchingGround() && bone->CanJumpDown()) {
                bone->Jump(JUMP_DOWN, b2Vec2(0, -50));
                // Closes the touch, so the rest of this drag cannot also lay the fighter down.
                touching = false;
            } else {
                bone->LayDown();
            }
        }
    } else {
        moveCommand = command;
        if (command == MOVE_JUMP) jumpDirection = d;
    }
    if (moveCommand == MOVE_JUMP && bone->IsFlying() && !bone->IsIdle()) {
        // The unit direction is stretched by 1000 to give a point far along the swipe.
        bone->AttackJump(bone->GetPosition() + 1000 * d, 50);
        if (attackJumpWindow > 0) bone->DoAttackJump();
    }
}

void RDControlEasy::Finger1TouchUp(const b2Vec2& p) {
    // Cleared before the guard, because the second finger has already reset touching; after it,
    // lifting finger 0 would leave the skill held.
    skillHeld = false;
    RDBone* bone = Bone();
    if (!touching || !bone) return;
    touching = false;
    skillHoldCount = 0;
    moveCommand = MOVE_NONE;
    if (bone->IsMoving()) bone->StopMoving();
    if (bone->GetStandingState() == 1) bone->StandUp();
    // A tap during the cooldown is dropped, not queued.
    if (swiped || attackCooldown > 0) return;

    // A tap.
    const bool leftHeld = delegate->GetUsingItem(BODY_LEFT_HAND_BOX) != nullptr;
    const bool rightHeld = delegate->GetUsingItem(BODY_RIGHT_HAND_BOX) != nullptr;
    const b2Vec2 reach(3.5f, 3.5f);
    // Searches a box of 7 by 7 units around the point where the finger went down, not where it
    // lifted.
    RDItem* item = delegate->GetHittestItem(touchPoint - reach, touchPoint + reach);
    b2Vec2 target = touchPoint;
    BodyTypeEnum part = BODY_NONE;
    // Food is tested before held items, so the fighter can eat with full hands.
    if (item && item->type == RD_ITEM_FOOD) {
        part = BODY_HEAD;  // eating
        target = item->GetPosition();
    } else if (leftHeld || rightHeld) {
        if (leftHeld && rightHeld)
            part = GameUtility::RandomInt(0, 1) == 0 ? BODY_LEFT_HAND : BODY_RIGHT_HAND;
        else
            part = leftHeld ? BODY_LEFT_HAND : BODY_RIGHT_HAND;
    } else if (item) {
        delegate->SetPickupItemAbility(true, true);
        const BodyTypeEnum hand = delegate->GetFreeHandToPickUpItem();
        // With no free hand the part stays BODY_NONE, and AttackOfPart turns that into a head
        // strike at the touch point.
        if (hand != BODY_NONE) {
            grabHand = hand;
            part = hand == BODY_LEFT_HAND_BOX ? BODY_LEFT_HAND : BODY_RIGHT_HAND;
            target = item->GetPosition();
            delegate->SetPickupTarggetItem(item);
        }
    } else {
        delegate->SetPickupItemAbility(false, false);
        part = ChooseStrikingPart(bone, touchPoint);
    }
    const AttackTypeEnum type = AttackOfPart(part);
    attackType = type;
    delegate->AttackControl(type, target, 1.0f, false);
    // In ticks; a shorter wait lets taps follow faster while power is rising.
    attackCooldown = bone->IsPowerRising() ? 15 : 25;
}

// The three parts farthest from the tap lead the list; then a hand, a foot or a knee.
BodyTypeEnum RDControlEasy::ChooseStrikingPart(RDBone* bone, const b2Vec2& tap) {
    BodyTypeEnum list[6] = {BODY_LEFT_KNEE,  BODY_RIGHT_KNEE, BODY_LEFT_HAND,
                            BODY_RIGHT_HAND, BODY_LEFT_FOOT,  BODY_RIGHT_FOOT};
    auto distance = [bone, &tap](BodyTypeEnum t) { return (bone->GetBodyPartPosition(t) - tap).Length(); };
    // Only the first three places are sorted, farthest first; firstOf looks no further than these.
    for (int i = 0; i < 3; ++i) {
        int far = i;
        for (int j = i + 1; j < 6; ++j)
            if (distance(list[j]) > distance(list[far])) far = j;
        std::swap(list[i], list[far]);
    }
    auto firstOf = [&list](BodyTypeEnum a, BodyTypeEnum b) {
        for (int i = 0; i < 3; ++i)
            if (list[i] == a || list[i] == b) return list[i];
        return BODY_NONE;
    };
    BodyTypeEnum part = BODY_NONE;
    switch (GameUtility::RandomInt(0, 4)) {
        case 1:
        case 2:
            part = firstOf(BODY_LEFT_HAND, BODY_RIGHT_HAND);
            break;
        case 3:
        case 4:
            part = firstOf(BODY_LEFT_FOOT, BODY_RIGHT_FOOT);
            break;
        default: {
            const b2Vec2 hip = bone->GetPosition();
            auto pointsAt = [bone, &tap, &hip](BodyTypeEnum knee, BodyTypeEnum foot) {
                const b2Vec2 K = bone->GetBodyPartPosition(knee), F = bone->GetBodyPartPosition(foot);
                return b2Dot(tap - K, F - K) > 0 && b2Dot(K - hip, F - K) > 0;
            };
            // A leg already pointing at the tap leaves the strike to the other knee. If both point
            // there, part stays BODY_NONE and the fallback below decides.
            const bool left = pointsAt(BODY_LEFT_KNEE, BODY_LEFT_FOOT);
            const bool right = pointsAt(BODY_RIGHT_KNEE, BODY_RIGHT_FOOT);
            if (left && !right)
                part = BODY_RIGHT_KNEE;  // the opposite knee
            else if (right && !left)
                part = BODY_LEFT_KNEE;
            else if (!left && !right)
                part = firstOf(BODY_LEFT_KNEE, BODY_RIGHT_KNEE);
            break;
        }
    }
    // Falls back to one of the two farthest parts, so the result is never BODY_NONE.
    if (part == BODY_NONE) part = list[GameUtility::RandomInt(0, 1)];
    return part;
}

// ---------------- Finger 1 ----------------

void RDControlEasy::Finger2TouchDown(const b2Vec2& p) {
    // The skill needs finger 0 down first; a second finger alone does nothing.
    if (!touching) return;
    touching = false;  // the open touch makes no tap
    skillHeld = true;
    skillHoldCount = 0;
    moveCommand = MOVE_NONE;
    RDBone* bone = Bone();
    if (bone && bone->IsMoving()) bone->StopMoving();
}

void RDControlEasy::Finger2TouchUp(const b2Vec2& p) { skillHeld = false; }
