// The touch control driving a real fighter on headless ground, through the game input
// record and the camera, as the player's mouse or finger drives it.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "physics/control/RDControlEasy.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "shell/GameInput.h"
#include "tests/support/FightStage.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/Recorders.h"

namespace {

// Unit vector for an angle counted anticlockwise from the right, with y pointing up: 0 is right,
// 90 is up and -90 is down.
b2Vec2 Dir(float degrees) {
    const float a = degrees * 3.14159265f / 180;
    return b2Vec2(std::cos(a), std::sin(a));
}

class Touch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.started); }
    // A fighter standing at x on the floor (or on a platform at groundY above it).
    void Build(float groundY = 0, bool dropThrough = false) {
        // The floor is laid even when a platform is asked for, so a fighter that drops through has
        // something to land on.
        stage.Floor();
        if (groundY > 0) stage.Platform(groundY, -40, 40, dropThrough);
        fighter = stage.AddFighter(0, groundY);
        control = new RDControlEasy(stage.context.get());
        fighter->SetControl(control);
        // The fighter needs time to settle on its feet, since jumps and walks start from standing.
        stage.Tick(40);
        bone = fighter->GetBone();
    }
    // The conversion uses the camera as it is at the moment of the call, so zoom and position must
    // be set and updated before a world point is turned into a touch.
    b2Vec2 Screen(b2Vec2 world) { return stage.Camera()->ConvertWorldToScreen(world); }
    void Down(b2Vec2 w) { stage.Input()->TouchBegan(Screen(w)); }
    void MoveTo(b2Vec2 w) { stage.Input()->TouchMoved(Screen(w)); }
    void Up(b2Vec2 w) { stage.Input()->TouchEnded(Screen(w)); }
    // A tap: down in one frame, up in the next.
    void Tap(b2Vec2 w) {
        // The tick between down and up lets the control see the touch begin and end in separate
        // frames.
        Down(w);
        stage.Tick();
        Up(w);
        stage.Tick();
    }
    // Down, then a move of the given length at the angle; the finger stays down.
    void Swipe(b2Vec2 from, float degrees, float length) {
        // The press and the move are in separate frames as well, so the move is measured from a
        // touch that is already open.
        Down(from);
        stage.Tick();
        MoveTo(from + length * Dir(degrees));
        stage.Tick();
    }
    // Counts the attack sounds since the stage was built, so a test that strikes repeatedly
    // compares it with an earlier count.
    int Attacks() const {
        return static_cast<int>(std::count(stage.sound->played.begin(), stage.sound->played.end(), "attack"));
    }

    // Declared before the stage and so destroyed after it: items and skills that hold a pointer to
    // this log still find it while the stage is torn down.
    EventLog log;
    FightStage stage;
    Ragdoll* fighter = nullptr;
    RDControlEasy* control = nullptr;
    RDBone* bone = nullptr;
};

// The limits themselves belong to no command: 20 is neither right nor jump, 160 neither jump nor
// left. The whole range from -110 to -70 gives none, which leaves straight down free for lying
// down or dropping. Both 180 and -180 mean left, since they are the same direction.
TEST(SwipeAngles, AreComparedInDegreesWithTheirExactBoundaries) {
    using C = RDControlEasy;
    struct Case {
        double degrees;
        C::MoveCommand command;
    } cases[] = {
        {0, C::MOVE_RIGHT},  {19.999, C::MOVE_RIGHT}, {20, C::MOVE_NONE},       {20.001, C::MOVE_JUMP},
        {90, C::MOVE_JUMP},  {159.999, C::MOVE_JUMP}, {160, C::MOVE_NONE},      {160.001, C::MOVE_LEFT},
        {180, C::MOVE_LEFT}, {-180, C::MOVE_LEFT},    {-110.001, C::MOVE_LEFT}, {-110, C::MOVE_NONE},
        {-90, C::MOVE_NONE}, {-70, C::MOVE_NONE},     {-69.999, C::MOVE_RIGHT}, {1.0, C::MOVE_RIGHT},
    };
    for (const Case& c : cases) EXPECT_EQ(C::SwipeCommand(c.degrees), c.command) << c.degrees;
}

// At zoom 1 a move shorter than 3.5 world units (x the DPI ratio) is no swipe and its
// lift is a tap; at zoom 2 half of that already swipes.
TEST_F(Touch, ASwipeIsMeasuredOnTheScreen) {
    Build();
    struct Case {
        float zoom, move;
        bool swipe;
    } cases[] = {{1, 3.4f, false}, {1, 3.6f, true}, {2, 1.7f, false}, {2, 1.76f, true}};
    for (const Case& c : cases) {
        // Ends the strike of the previous case and waits, so that neither it nor its cooldown can
        // swallow the next tap.
        bone->StopAttacking();
        stage.Tick(40);
        stage.Camera()->zoom = c.zoom;
        stage.Camera()->position = bone->GetPosition();
        // The touch points below are converted through the camera, so it has to take up the new
        // zoom first. At zoom 2 the limit of 3.5 shrinks to 1.75 world units, which lies between
        // the cases 1.7 and 1.76.
        stage.Camera()->UpdateCamera();
        const int before = Attacks();
        const b2Vec2 from = bone->GetPosition() + b2Vec2(4, 1);
        Swipe(from, 90, c.move);
        EXPECT_EQ(control->swiped, c.swipe) << c.zoom << " " << c.move;
        Up(from + c.move * Dir(90));
        stage.Tick();
        // The same lift must count as a tap or as the end of a swipe, never both: one attack sound
        // for the short moves, none for the long ones.
        EXPECT_EQ(Attacks() - before, c.swipe ? 0 : 1) << c.zoom << " " << c.move;
        stage.Tick(90);  // land again
    }
}

TEST_F(Touch, SwipesWalkJumpOrLieDown) {
    enum Outcome { WALKS_RIGHT, WALKS_LEFT, JUMPS, LIES_DOWN };
    // The angles keep a degree away from the limits, because converting to the screen and back may
    // shift an angle slightly.
    struct Case {
        float degrees;
        Outcome outcome;
    } cases[] = {{19, WALKS_RIGHT}, {-69, WALKS_RIGHT}, {21, JUMPS},       {159, JUMPS},
                 {90, JUMPS},       {161, WALKS_LEFT},  {165, WALKS_LEFT}, {-111, WALKS_LEFT},
                 {-90, LIES_DOWN},  {-71, LIES_DOWN},   {-109, LIES_DOWN}};
    for (const Case& c : cases) {
        // Each angle gets its own world, so a fighter still walking or in the air cannot affect
        // the next case.
        FightStage fresh;
        fresh.Floor();
        Ragdoll* r = fresh.AddFighter(0);
        auto* easy = new RDControlEasy(fresh.context.get());
        r->SetControl(easy);
        fresh.Tick(40);
        RDBone* b = r->GetBone();
        const b2Vec2 start = b->GetPosition();
        const b2Vec2 from = start + b2Vec2(0, 2);
        fresh.Input()->TouchBegan(fresh.Camera()->ConvertWorldToScreen(from));
        fresh.Tick();
        // A move of 5 is longer than the 3.5 needed at zoom 1, so it counts as a swipe.
        fresh.Input()->TouchMoved(fresh.Camera()->ConvertWorldToScreen(from + 5 * Dir(c.degrees)));
        bool flew = false;
        for (int i = 0; i < 40; ++i) {
            fresh.Tick();
            // Flying is collected over the whole run, because a short jump may be over before the
            // last tick.
            flew = flew || b->IsFlying();
        }
        const float dx = b->GetPosition().x - start.x;
        switch (c.outcome) {
            case WALKS_RIGHT:
                EXPECT_EQ(easy->moveCommand, RDControlEasy::MOVE_RIGHT) << c.degrees;
                EXPECT_GT(dx, 3) << c.degrees;
                break;
            case WALKS_LEFT:
                EXPECT_EQ(easy->moveCommand, RDControlEasy::MOVE_LEFT) << c.degrees;
                EXPECT_LT(dx, -3) << c.degrees;
                break;
            case JUMPS:
                EXPECT_EQ(easy->moveCommand, RDControlEasy::MOVE_JUMP) << c.degrees;
                EXPECT_TRUE(flew) << c.degrees;
                // The jump follows the swipe itself and is not snapped to fixed directions: 21
                // degrees gives an x of about 0.93, 159 degrees about -0.93.
                EXPECT_NEAR(easy->jumpDirection.x, Dir(c.degrees).x, 1e-3) << c.degrees;
                break;
            case LIES_DOWN:
                // Lying down is a posture and not a move command, so it shows only in the standing
                // state, 1 for lying and 0 for upright.
                EXPECT_EQ(easy->moveCommand, RDControlEasy::MOVE_NONE) << c.degrees;
                EXPECT_EQ(b->GetStandingState(), 1) << c.degrees;
                EXPECT_TRUE(easy->touching) << c.degrees;  // solid ground: the touch stays open
                break;
        }
        // Lifting the finger ends the command; a lying fighter stands up.
        fresh.Input()->TouchEnded(fresh.Camera()->ConvertWorldToScreen(from + 5 * Dir(c.degrees)));
        fresh.Tick();
        EXPECT_EQ(easy->moveCommand, RDControlEasy::MOVE_NONE);
        EXPECT_EQ(b->GetStandingState(), 0);
        EXPECT_EQ(fresh.sound->played.size(), 0u) << c.degrees;  // a swipe is no tap
    }
}

TEST_F(Touch, ADownSwipeDropsThroughADropThroughPlatform) {
    Build(12, true);
    const b2Vec2 from = bone->GetPosition() + b2Vec2(0, 2);
    Swipe(from, -90, 5);
    EXPECT_FALSE(control->touching);  // the drop closes the touch
    stage.Tick(40);
    // The hip stood above the platform's height of 12, so a position between 0 and 12 means that
    // the fighter went through and the floor below holds it.
    EXPECT_LT(bone->GetPosition().y, 12);
    EXPECT_GT(bone->GetPosition().y, 0);
}

TEST_F(Touch, AHeldJumpSwipeJumpsAgainOnLanding) {
    Build();
    Swipe(bone->GetPosition() + b2Vec2(0, 2), 80, 5);
    int takeOffs = 0;
    bool wasFlying = bone->IsFlying();
    for (int i = 0; i < 300; ++i) {
        stage.Tick();
        // Counts changes from standing to flying. If the swipe has already lifted the fighter when
        // the loop starts, that first jump is not counted.
        if (bone->IsFlying() && !wasFlying) ++takeOffs;
        wasFlying = bone->IsFlying();
    }
    EXPECT_GE(takeOffs, 2);
}

TEST_F(Touch, ATapNearFoodEatsItWithTheHeadEvenWithAnItemInHand) {
    Build();
    fighter->TakeItem(new LogItem(&log, "sword"), BODY_RIGHT_HAND_BOX);
    const b2Vec2 tap = bone->GetPosition() + b2Vec2(2, 2);
    // The food lies 3.4 away on each axis, about 4.8 in a straight line, and its size is set to 0
    // so that its own extent does not help it to be found.
    auto* food = new LogItem(&log, "food", tap + b2Vec2(3.4f, -3.4f), RD_ITEM_FOOD);
    food->size = 0;
    stage.ragdolls->AddItem(food);
    Tap(tap);
    EXPECT_EQ(control->attackType, ATTACK_HEAD);
    EXPECT_EQ(bone->GetAttackType(), ATTACK_HEAD);
    // The strike goes to the food's own position and not to the point tapped.
    EXPECT_EQ(bone->GetAttackTarget(), food->at);
}

TEST_F(Touch, WithAnItemInOneHandEveryTapUsesThatHand) {
    Build();
    fighter->TakeItem(new LogItem(&log, "sword"), BODY_RIGHT_HAND_BOX);
    for (int i = 0; i < 5; ++i) {
        // The taps alternate between right and left and climb from 1 to 5 above the hip, so
        // neither side nor height may change the hand.
        const b2Vec2 tap = bone->GetPosition() + b2Vec2(i % 2 ? -6.f : 6.f, 1.0f + static_cast<float>(i));
        Tap(tap);
        EXPECT_EQ(bone->GetAttackType(), ATTACK_RIGHT_HAND) << i;
        EXPECT_NEAR((bone->GetAttackTarget() - tap).Length(), 0, 1e-4) << i;  // through the screen and back
        bone->StopAttacking();
        stage.Tick(30);
    }
}

// The limb is drawn at random, so the test counts 60 strikes and asks only for loose minimums, not
// for exact shares.
TEST_F(Touch, EmptyHandsStrikeWithAKneeAHandOrAFoot) {
    Build();
    int hands = 0, feet = 0, knees = 0;
    for (int i = 0; i < 60; ++i) {
        Tap(bone->GetPosition() + b2Vec2(8, 1));
        switch (control->attackType) {
            case ATTACK_LEFT_HAND:
            case ATTACK_RIGHT_HAND:
                ++hands;
                break;
            case ATTACK_LEFT_FOOT:
            case ATTACK_RIGHT_FOOT:
                ++feet;
                break;
            case ATTACK_LEFT_KNEE:
            case ATTACK_RIGHT_KNEE:
                ++knees;
                break;
            default:
                ADD_FAILURE() << "attack " << control->attackType;
        }
        // Nothing lies within reach here, so an empty hand must strike without being set to pick
        // up.
        EXPECT_FALSE(fighter->leftPickup || fighter->rightPickup);
        bone->StopAttacking();
        stage.Tick(60);
    }
    EXPECT_GT(hands, 10);
    EXPECT_GT(feet, 10);
    EXPECT_GT(knees, 3);
}

// With empty hands a tap by a lying weapon reaches for it with a free hand; after the
// grab the punch stops, and for 10 ticks a swipe up in the air attack-jumps at once.
TEST_F(Touch, ATapByAWeaponGrabsItAndOpensTheAirAttackWindow) {
    Build();
    auto* sword = new LogItem(&log, "sword", bone->GetPosition() + b2Vec2(4, 1));
    stage.ragdolls->AddItem(sword);
    Tap(sword->at + b2Vec2(1, 1));
    ASSERT_NE(control->grabHand, BODY_NONE);
    // Either free hand may be chosen, so the expected attack is derived from the hand the control
    // reports.
    const AttackTypeEnum hand = control->grabHand == BODY_LEFT_HAND_BOX ? ATTACK_LEFT_HAND : ATTACK_RIGHT_HAND;
    EXPECT_EQ(control->attackType, hand);
    EXPECT_EQ(bone->GetAttackTarget(), sword->at);
    for (int i = 0; i < 30 && control->grabHand != BODY_NONE; ++i) stage.Tick();
    EXPECT_EQ(control->grabHand, BODY_NONE);
    EXPECT_EQ(sword->owner, fighter);
    EXPECT_FALSE(bone->IsAttacking());
    EXPECT_FALSE(fighter->leftPickup || fighter->rightPickup);
    // The window opens at 10 when the weapon is grabbed. The swipe and the second move below take
    // three ticks, so more than 7 must be left for the air jump to fall inside it.
    EXPECT_GT(control->attackJumpWindow, 7);
    // Up, and again in the air while the window is open: the attack jump goes off at once.
    const b2Vec2 from = bone->GetPosition() + b2Vec2(0, 2);
    Swipe(from, 90, 4);
    ASSERT_TRUE(bone->IsFlying());
    MoveTo(from + 8 * Dir(90) + 4 * Dir(30));
    stage.Tick();
    const b2Vec2 v = bone->GetBody(BODY_HIP)->GetLinearVelocity();
    EXPECT_NEAR(v.Length(), 50, 3);
    // At a speed of about 50, a sideways part above 15 rules out a jump straight up.
    EXPECT_GT(v.x, 15);  // towards 30 degrees
}

TEST_F(Touch, TapsDuringACooldownAreIgnoredUntilThePunchArrives) {
    Build();
    fighter->TakeItem(new LogItem(&log, "stick"), BODY_RIGHT_HAND_BOX);
    // 30 units is too far for the hand to arrive quickly, so the second tap surely falls within
    // the cooldown.
    const b2Vec2 far = bone->GetPosition() + b2Vec2(30, 2);
    Tap(far);
    EXPECT_EQ(Attacks(), 1);
    stage.Tick(8);
    ASSERT_TRUE(bone->IsAttacking());
    ASSERT_FALSE(bone->IsReachAttackTarget());
    Tap(far);  // 10 ticks after the first
    EXPECT_EQ(Attacks(), 1);
    while (bone->IsAttacking() && !bone->IsReachAttackTarget()) stage.Tick();
    // One more tick lets the control notice that the punch has arrived and clear its cooldown.
    stage.Tick();
    EXPECT_EQ(control->attackCooldown, 0);
    bone->StopAttacking();
    Tap(far);
    EXPECT_EQ(Attacks(), 2);
}

TEST_F(Touch, ASecondFingerHeldCallsTheSkillEveryElevenFrames) {
    Build();
    auto* skill = new LogSkill(&log);
    skill->latches = false;
    fighter->SetSkill(skill);
    Down(bone->GetPosition() + b2Vec2(3, 0));
    stage.Tick();
    Finger& second = stage.Input()->fingers[1];
    // The touch helpers drive the first finger only, so the second is set directly in the input
    // record.
    second.state = TOUCH_DOWN;
    std::vector<int> starts;
    for (int frame = 1; frame <= 30; ++frame) {
        const size_t before = log.size();
        stage.Tick();
        // Only entries added during this tick are searched, which gives the exact frame of each
        // start. The third would come at frame 33, after the loop.
        if (std::count(log.begin() + static_cast<std::ptrdiff_t>(before), log.end(), "skill start"))
            starts.push_back(frame);
    }
    EXPECT_EQ(starts, (std::vector<int>{11, 22}));
    // Lifting finger 0 now ends the hold and strikes nothing: finger 1 closed its touch.
    Up(bone->GetPosition() + b2Vec2(3, 0));
    stage.Tick();
    EXPECT_FALSE(control->skillHeld);
    EXPECT_EQ(Attacks(), 0);
    log.clear();
    stage.Tick(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "skill start"), 0);
}

TEST_F(Touch, ResetAndDisablingForgetTheTouch) {
    Build();
    Swipe(bone->GetPosition() + b2Vec2(0, 2), 0, 5);
    EXPECT_EQ(control->moveCommand, RDControlEasy::MOVE_RIGHT);
    fighter->SetEnableControl(false);
    // No tick has run since the call, so switching control off must clear the open touch at once.
    EXPECT_FALSE(control->touching);
    EXPECT_EQ(control->moveCommand, RDControlEasy::MOVE_NONE);
    fighter->SetEnableControl(true);
    // The fighter's switch is on again here, so the control's own flag alone has to make it ignore
    // the tap.
    control->enabled = false;
    Tap(bone->GetPosition() + b2Vec2(5, 1));
    EXPECT_EQ(Attacks(), 0);
}

}  // namespace
