// The bot's decisions: levels and their delays, target choice, when it strikes, shoots,
// picks up or gives up, and what it draws; in headless worlds with real fighters.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "physics/control/AIPath.h"
#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/RecordingBackend.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "tests/support/FightStage.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/WorldSteps.h"

namespace {

// Both setters are covered. Where no bound applies, a delay is a straight line in x = (100 -
// level) / 100: attack is 30 + 170x, so 200 at level 0, 115 at 50 and 30 at 100. The range given
// as 60, 40 must come out ordered, with the level at its middle, 50. At level 300 x is -2, so
// attack becomes 30 - 340 = -310 and stays negative, while melee, 30 + 40x = -50, is held at its
// floor of 15.
TEST(BotLevels, TheLevelTableSetsEveryDelay) {
    struct Case {
        int low, high;
        bool unlimited;
        int level;
        float attack, skill, melee, shot, item, track;
    } cases[] = {
        {0, 0, false, 0, 200, 600, 70, 100, 100, 150},
        {50, 50, false, 50, 115, 360, 50, 80, 72.5f, 100},
        {100, 100, false, 100, 30, 120, 30, 60, 45, 50},
        {150, 150, false, 100, 30, 120, 30, 60, 45, 50},    // clamped
        {60, 40, false, 50, 115, 360, 50, 80, 72.5f, 100},  // given high to low
        {-20, -20, false, 0, 200, 600, 70, 100, 100, 150},
        {300, 300, true, 300, -310, 30, 15, 30, 30, -150},  // only the lower bounds hold
    };
    for (const Case& c : cases) {
        // The context is null, so setting levels must work without a stage or a fighter.
        RDControlAI ai(nullptr);
        if (c.unlimited)
            ai.SetUnlimitLevel(c.low, c.high);
        else
            ai.SetAILevel(c.low, c.high);
        EXPECT_EQ(ai.level, c.level) << c.low << ".." << c.high;
        EXPECT_LE(ai.levelLow, ai.levelHigh);
        EXPECT_FLOAT_EQ(ai.attackInterval, c.attack) << c.level;
        EXPECT_FLOAT_EQ(ai.skillInterval, c.skill) << c.level;
        EXPECT_FLOAT_EQ(ai.meleeAimDelay, c.melee) << c.level;
        EXPECT_FLOAT_EQ(ai.shotAimDelay, c.shot) << c.level;
        EXPECT_FLOAT_EQ(ai.itemAimDelay, c.item) << c.level;
        EXPECT_FLOAT_EQ(ai.trackDelay, c.track) << c.level;
    }
    RDControlAI fresh(nullptr);
    EXPECT_EQ(fresh.controlType, RDControl::CONTROL_TYPE_BOT);
    EXPECT_EQ(fresh.state, AI_IDLE);
    EXPECT_FLOAT_EQ(fresh.attackInterval, 200);  // level 0 until told otherwise
    EXPECT_EQ(fresh.attackBody, nullptr);
}

// GoogleTest builds a new fixture for each test, so no bot or timer carries over. Tests that
// compare several worlds make local FightStage objects as well.
class Bot : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so nothing runs on a stage
        // that did not start.
        ASSERT_TRUE(stage.started);
        stage.Floor();
    }
    // Ticks until the predicate holds; the tick it first held, or -1.
    template <class F>
    int Until(int ticks, F holds) {
        // The stage ticks before the check, so a condition that already holds still costs one tick
        // and returns 0. Callers compare with >= 0, because -1 is the only failure value.
        for (int t = 0; t < ticks; ++t) {
            stage.Tick();
            if (holds()) return t;
        }
        return -1;
    }
    FightStage stage;
};

TEST_F(Bot, ALevelRangeDrawsANewLevelEvery180To300Frames) {
    RDControlAI* bot = stage.AddBot(0);
    bot->SetAILevel(40, 60);
    stage.AddStill(60);
    std::vector<int> draws;
    std::set<int> levels;
    float last = bot->levelTimer;
    for (int t = 0; t < 3000; ++t) {
        stage.Tick();
        // The timer counts down between draws, so a reading above the previous one marks the tick
        // that reloaded it.
        if (bot->levelTimer > last) {
            draws.push_back(t);
            levels.insert(bot->level);
            // The delays must follow the drawn level at once: level 40 gives x = 0.6 and an
            // interval of 132, level 60 gives 98.
            const float x = (100.0f - bot->level) / 100.0f;
            EXPECT_FLOAT_EQ(bot->attackInterval, 30 + 170 * x);
        }
        last = bot->levelTimer;
    }
    // With gaps of at most 301 ticks the draws fall no later than 0, 301, 602 and so on up to
    // 2709, which makes ten within 3000 ticks even if each gap is the longest.
    ASSERT_GE(draws.size(), 10u);
    EXPECT_EQ(draws[0], 0);  // the first frame draws
    for (size_t i = 1; i < draws.size(); ++i) {
        EXPECT_GE(draws[i] - draws[i - 1], 180);
        EXPECT_LE(draws[i] - draws[i - 1], 301);
    }
    EXPECT_GE(*levels.begin(), 40);
    EXPECT_LE(*levels.rbegin(), 60);
    // More than three different values shows that the level itself is drawn again, not just the
    // timer reloaded.
    EXPECT_GT(levels.size(), 3u);
}

// Ticks from the start of the aim (an attack chosen) to the start of the strike, and from
// that strike to the next aim, at both ends of the level table.
TEST_F(Bot, StrikesAfterTheAimDelayAndWaitsTheIntervalBetweenStrikes) {
    // The expected ticks are the melee aim delay and the attack interval of the level table: 30
    // and 30 at level 100, 70 and 200 at level 0.
    struct Case {
        int level;
        int aim, interval;
    } cases[] = {{100, 30, 30}, {0, 70, 200}};
    for (const Case& c : cases) {
        FightStage s;
        s.Floor();
        RDControlAI* bot = s.AddBot(0, 0, c.level);
        bot->SetAimingAttack(true);
        Ragdoll* target = s.AddStill(9, 0, 1e6f);
        RDBone* body = FightStage::FighterOf(bot)->GetBone();
        int aimed = -1, struck = -1, again = -1;
        for (int t = 0; t < 1200 && again < 0; ++t) {
            s.Tick();
            // Only x is reset. The target keeps its own height, so it is neither lifted off the
            // floor nor pushed into it.
            target->GetBone()->Teleport(b2Vec2(9, target->GetPosition().y));  // keep it in reach
            // The three marks latch in order. A strike counts only once an aim was seen, and the
            // next aim only after that strike has ended, so an attack still chosen during the blow
            // is not mistaken for a new one.
            if (aimed < 0 && bot->chosenAttack != ATTACK_NONE) aimed = t;
            if (aimed >= 0 && struck < 0 && body->IsAttacking()) struck = t;
            if (struck >= 0 && t > struck && !body->IsAttacking() && bot->chosenAttack != ATTACK_NONE) again = t;
        }
        // The last mark can be set only after the other two, so this one check covers all three.
        ASSERT_GE(again, 0) << "level " << c.level;
        EXPECT_NEAR(struck - aimed, c.aim, 1) << "level " << c.level;
        EXPECT_NEAR(again - struck, c.interval, 1) << "level " << c.level;
    }
}

TEST_F(Bot, ChoosesTheNearerOpponentWithinReachElseOneAtRandom) {
    RDControlAI* bot = stage.AddBot(0);
    // The distances 15 and 22 lie on opposite sides, so the choice has to go by distance and not
    // by signed position.
    Ragdoll* near = stage.AddStill(15);
    stage.AddStill(-22);
    stage.Tick();
    EXPECT_EQ(bot->target, near);

    std::set<bool> chosen;  // right or left
    for (long seed = 1; seed <= 12; ++seed) {
        FightStage far;
        far.Floor();
        RDControlAI* b = far.AddBot(0);
        far.AddStill(40);  // both beyond 1.5 attack distances
        far.AddStill(-45);
        // Seeding comes after the fighters are built, so random numbers used during set-up cannot
        // shift the draw made in this tick. Fixed seeds also make the outcome repeatable.
        srand48(seed);
        far.Tick();
        ASSERT_NE(b->target, nullptr);
        chosen.insert(b->target->GetPosition().x > 0);
    }
    // Two entries mean that both the right and the left opponent were chosen for some seed.
    EXPECT_EQ(chosen.size(), 2u);
}

// Both halves use the same offset, 8 sideways and 6 in height, so about 10 apart. Only the sign of
// the height differs, which makes it the one thing that can decide between striking and tracking.
TEST_F(Bot, StrikesUpAtAPlatformButTracksATargetFarBelow) {
    stage.Platform(6, -30, 30, true);
    // On the floor below a target on the platform: in reach and above, so it strikes.
    RDControlAI* below = stage.AddBot(-4, 0, 100);
    Ragdoll* above = stage.AddStill(4, 6);
    ASSERT_GE(Until(60, [&] { return below->state == AI_ATTACK; }), 0);
    EXPECT_EQ(below->target, above);

    FightStage s2;
    s2.Floor();
    s2.Platform(6, -30, 30, true);
    RDControlAI* onTop = s2.AddBot(-4, 6, 100);
    Ragdoll* low = s2.AddStill(4, 0);
    // The state is checked after each tick because a single brief attack would be missed by
    // looking only at the end.
    for (int t = 0; t < 120; ++t) {
        s2.Tick();
        ASSERT_NE(onTop->state, AI_ATTACK) << t;
    }
    EXPECT_EQ(onTop->target, low);
    EXPECT_EQ(onTop->state, AI_TRACKING);
}

TEST_F(Bot, FiresAHeldThrowingWeaponAt80UnitsButNotAt90) {
    for (float distance : {80.0f, 90.0f}) {
        FightStage s;
        s.Floor();
        RDControlAI* bot = s.AddBot(0, 0, 100);
        Ragdoll* fighter = FightStage::FighterOf(bot);
        fighter->TakeItem(new ToyWeapon(b2Vec2(0, 0), true), BODY_RIGHT_HAND_BOX);
        s.AddStill(distance);
        bool shot = false;
        // At level 100 the shot aim lasts 60 ticks, so these 30 ticks catch the decision to shoot
        // while the bot is still aiming, not the release.
        for (int t = 0; t < 30; ++t) {
            s.Tick();
            shot = shot || (bot->state == AI_USING_SKILL && bot->shooting);
        }
        // 85 merely separates the two cases, 80 and 90; it is not the bot's own limit.
        EXPECT_EQ(shot, distance < 85) << distance;
    }
}

TEST_F(Bot, AimsAThrowHigherByTheItemsGravityOffset) {
    RDControlAI* bot = stage.AddBot(0, 0, 100);
    Ragdoll* fighter = FightStage::FighterOf(bot);
    fighter->TakeItem(new ToyWeapon(b2Vec2(0, 0), true, 0, 3), BODY_RIGHT_HAND_BOX);
    stage.AddStill(40);
    RDBone* body = fighter->GetBone();
    ASSERT_GE(Until(200, [&] { return body->IsAttacking(); }), 0);
    EXPECT_EQ(body->GetAttackType(), ATTACK_RIGHT_HAND);
    // The offset of 3 goes into the target of the strike and not into the aim point: an aim point
    // at height 5 would send the throw to height 8.
    EXPECT_NEAR(body->GetAttackTarget().y, bot->aimPoint.y + 3, 1e-3);
    // By the time the hand moves the bot has already left its aiming state.
    EXPECT_EQ(bot->state, AI_IDLE);
    EXPECT_FALSE(bot->shooting);
}

TEST_F(Bot, SwingsAHeldMeleeWeaponFromItsReach) {
    RDControlAI* bot = stage.AddBot(0, 0, 100);
    FightStage::FighterOf(bot)->TakeItem(new ToyWeapon(b2Vec2(0, 0), false, 8), BODY_LEFT_HAND_BOX);
    // The extra 5 is less than the weapon's reach of 8, so only the held weapon brings the target
    // within range.
    stage.AddStill(FightStage::ATTACK_DISTANCE + 5);  // beyond the bare reach, within the weapon's
    ASSERT_GE(Until(30, [&] { return bot->itemSwing; }), 0);
    EXPECT_EQ(bot->state, AI_USING_SKILL);
    EXPECT_EQ(bot->chosenAttack, ATTACK_LEFT_HAND);
    // The timer starts at the item delay, 45 at level 100, and runs down. A value within 1 of it
    // shows that the aim has only just begun.
    EXPECT_NEAR(bot->aimTimer, bot->itemAimDelay, 1);
}

TEST_F(Bot, AHurtBotDropsItsTargetAndChoosesAgainOnceRecovered) {
    RDControlAI* bot = stage.AddBot(0);
    Ragdoll* target = stage.AddStill(20);
    stage.Tick(5);
    ASSERT_EQ(bot->target, target);
    FightStage::FighterOf(bot)->GetBone()->hurtingTime = 20;
    stage.Tick();
    EXPECT_EQ(bot->target, nullptr);
    // There is a single opponent, so choosing again must lead back to the same one.
    ASSERT_GE(Until(60, [&] { return bot->target == target; }), 0);
}

TEST_F(Bot, NeverStrikesAFlyingBotButMayShootIt) {
    RDControlAI* bot = stage.AddBot(0, 0, 100);
    Ragdoll* flyer = stage.AddStill(6, 0, 1000, true);
    // The flyer is put back before each tick, so it can neither fall nor drift out of reach, and
    // its flying alone must hold the strike back.
    auto hover = [&] { flyer->GetBone()->Teleport(b2Vec2(6, 8)); };
    // At level 100 the strike interval and the aim are 30 ticks each, so 150 ticks leave room for
    // more than one strike.
    for (int t = 0; t < 150; ++t) {
        hover();
        stage.Tick();
        ASSERT_NE(bot->state, AI_ATTACK) << t;
    }
    FightStage::FighterOf(bot)->TakeItem(new ToyWeapon(b2Vec2(0, 0), true), BODY_RIGHT_HAND_BOX);
    bool used = false;
    for (int t = 0; t < 150 && !used; ++t) {
        hover();
        stage.Tick();
        used = bot->state == AI_USING_SKILL;
    }
    EXPECT_TRUE(used);
}

TEST_F(Bot, ADeadBotDoesNothingAndItsTimersStop) {
    RDControlAI* bot = stage.AddBot(0, 0, 50);
    stage.AddStill(10);
    stage.Tick(20);
    FightStage::FighterOf(bot)->GetBone()->SetHealth(0);
    FightStage::FighterOf(bot)->SetDyingTime(1000);
    stage.Tick();
    EXPECT_EQ(bot->state, AI_NONE);
    // The values are read after the tick that set the state to none. Exact equality later then
    // means that not one step was taken off them.
    const float attack = bot->attackTimer, aim = bot->aimTimer, track = bot->trackTimer;
    stage.Tick(30);
    EXPECT_EQ(bot->state, AI_NONE);
    EXPECT_EQ(bot->attackTimer, attack);
    EXPECT_EQ(bot->aimTimer, aim);
    EXPECT_EQ(bot->trackTimer, track);
}

TEST_F(Bot, StaysIdleOutsideItsBoxAndBeyondTheEngageDistance) {
    RDControlAI* bot = stage.AddBot(0);
    stage.AddStill(30);
    // Each limit is tried alone: first the box, which ends at 20 with the target at 30, then the
    // engage distance of 25 with the box open again. Tracking begins only when neither excludes
    // the target.
    bot->boxMax = b2Vec2(20, 1e9f);  // the target is outside
    stage.Tick(60);
    EXPECT_EQ(bot->state, AI_IDLE);
    bot->boxMax = b2Vec2(1e9f, 1e9f);
    bot->engageDistance = 25;
    stage.Tick(60);
    EXPECT_EQ(bot->state, AI_IDLE);
    bot->engageDistance = 1e9f;
    stage.Tick(2);
    EXPECT_EQ(bot->state, AI_TRACKING);
}

TEST_F(Bot, PicksUpAWeaponLyingNearbyWhenTheTargetIsOutOfReach) {
    RDControlAI* bot = stage.AddBot(0, 0, 100);
    Ragdoll* fighter = FightStage::FighterOf(bot);
    fighter->SetPickupItemAbility(true, true);
    auto* sword = new ToyWeapon(b2Vec2(5, 1), false, 6);
    sword->size = 1.5f;
    stage.ragdolls->AddItem(sword);
    stage.AddStill(60);
    ASSERT_GE(Until(30, [&] { return bot->state == AI_PICK_UP_ITEM; }), 0);
    ASSERT_GE(Until(300, [&] { return fighter->GetUsingItem(BODY_NONE) == sword; }), 0);
    EXPECT_EQ(sword->owner, fighter);
}

TEST_F(Bot, AStuckBotJumpsTowardItsTarget) {
    RDControlAI* bot = stage.AddBot(0, 0, 50);
    stage.AddStill(40);
    stage.Tick(3);
    ASSERT_EQ(bot->state, AI_TRACKING);
    RDBone* body = FightStage::FighterOf(bot)->GetBone();
    // Both settings are needed to make the bot count as stuck, which the assertion below confirms
    // before the tick.
    body->StopStanding();  // hanging in the air, feet on nothing
    body->idle = true;
    ASSERT_TRUE(body->IsStuck());
    stage.Tick();
    const b2Vec2 v = body->GetBody(BODY_HIP)->GetLinearVelocity();
    EXPECT_GT(v.x, 30);
    EXPECT_NEAR(v.x, v.y, 8);  // about 45 degrees
}

TEST_F(Bot, PathsGivenBeforeOrAfterItsFighterAreLinkedOnce) {
    std::vector<AIPath> paths = {FlatPath(0, -80, 80), FlatPath(12, -15, 15)};
    RDControlAI* early = stage.AddBot(-30, 0, 50, paths);  // paths set before the fighter
    EXPECT_TRUE(early->GetPathGraph().mapBuilt);
    // Linking the paths a second time would leave two links here.
    EXPECT_EQ(early->GetPathGraph().paths[1].links.size(), 1u);
    RDControlAI* late = stage.AddBot(30);
    late->SetAIPaths(paths);
    EXPECT_TRUE(late->GetPathGraph().mapBuilt);
    EXPECT_EQ(late->GetPathGraph().paths[0].links.size(), 1u);
    late->SetAIPaths({FlatPath(0, -80, 80)});
    EXPECT_EQ(late->GetPathGraph().paths.size(), 1u);
    // A route refers to the paths it was planned on, so replacing them must leave none behind.
    EXPECT_TRUE(late->GetPathGraph().route.empty());
}

// ---------------- Drawing ----------------

// The alpha of the first draw of the image in the last frame, -1 when it was not drawn.
float AlphaOf(platform::RecordingBackend* log, GameImage* image) {
    // Draws are recognised by texture id, so the picture must have a texture of its own to be told
    // apart.
    for (const auto* d : log->Draws())
        if (d->texture == image->textureId) return d->draw.colors[3];
    return -1;
}

int CountImage(platform::RecordingBackend* log, GameImage* image) {
    int n = 0;
    for (const auto* d : log->Draws())
        if (d->texture == image->textureId) ++n;
    return n;
}

TEST_F(Bot, DrawsTheAimingLineWithOneLitChevron) {
    RDControlAI* bot = stage.AddBot(0, 0, 0);  // the longest aim: 70 ticks
    stage.AddStill(9);
    ASSERT_GE(Until(400, [&] { return bot->chosenAttack != ATTACK_NONE && bot->state == AI_ATTACK; }), 0);
    // The line starts at this body; without one it is not drawn.
    ASSERT_NE(bot->attackBody, nullptr);
    EXPECT_EQ(bot->aimAlpha, 1);
    stage.DrawFrame();
    const int plain = CountImage(stage.Log(), stage.Image("game_images/aiming_direct"));
    const int lit = CountImage(stage.Log(), stage.Image("game_images/aiming_direct_light"));
    EXPECT_EQ(lit, 1);
    EXPECT_GE(plain + lit, 4);
    EXPECT_LE(plain + lit, 7);
}

TEST_F(Bot, WithNothingAimedTheLineIsSkippedAndFades) {
    RDControlAI* bot = stage.AddBot(0);
    bot->aimAlpha = 1;  // a line without a limb to start from
    ASSERT_EQ(bot->attackBody, nullptr);
    stage.DrawFrame();
    EXPECT_EQ(CountImage(stage.Log(), stage.Image("game_images/aiming_direct")), 0);
    // No tick runs between setting the alpha and this check, so the fade is a step of drawing, not
    // of the simulation.
    EXPECT_LT(bot->aimAlpha, 1);
}

TEST_F(Bot, TheShootingWarningShrinksOntoTheAimPoint) {
    RDControlAI* bot = stage.AddBot(0, 0, 0);  // the longest shot aim: 100 ticks
    FightStage::FighterOf(bot)->TakeItem(new ToyWeapon(b2Vec2(0, 0), true), BODY_RIGHT_HAND_BOX);
    stage.AddStill(40);
    ASSERT_GE(Until(30, [&] { return bot->shooting; }), 0);
    GameImage* ring = stage.Image("game_images/rdworld/fire_warning");
    // 1.5 smaller every frame, from 33 down to 5.5, and ever more opaque
    float alpha = -1;
    // Width reaches 6 at frame 18 and would be 4.5 at frame 19, where the floor of 5.5 takes over.
    // The 25 ticks stay well inside the 100 of the aim, so the warning is still shown at the end.
    for (int frame = 1; frame <= 25; ++frame) {
        stage.DrawFrame();
        ASSERT_EQ(CountImage(stage.Log(), ring), 1) << frame;
        EXPECT_NEAR(bot->warningSprite->width, std::max(5.5f, 33 - 1.5f * frame), 1e-3) << frame;
        EXPECT_GE(AlphaOf(stage.Log(), ring), alpha) << frame;
        alpha = AlphaOf(stage.Log(), ring);
        stage.Tick();
    }
    EXPECT_NEAR(alpha, 0.5f, 1e-3);
    EXPECT_EQ(bot->warningSprite->position, bot->aimPoint);
}

}  // namespace
