// The fighter: assembly, its update and draw order, control orders, hit reports and life.
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/RecordingBackend.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "tests/support/FightStage.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/Recorders.h"

namespace {

// Fighters are put together from a bone, skin, control, skill, plugins and items, many of them
// doubles that write what happens to them into one shared log. The tests give orders or report
// hits, then compare the log, the sounds played, the words added and the state of the bone.
// Standing supplies a fighter that has settled, because the outcome of an order depends on where
// its hip and feet are. The log keeps growing, so tests clear it just before the step they
// measure, or use Count to pick out one line.
class Fighter : public ::testing::Test {
protected:
    // The screen writes into the same log as the fighter's parts, which lets a test compare the
    // order of their hit reports.
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        stage.screen.log = &log;
    }
    // The stage's world holds the fighter and deletes it once it is dead, so tests must not delete
    // it or use the pointer after that.
    Ragdoll* Standing(float x = 0) {
        Ragdoll* r = stage.AddFighter(x);
        stage.Tick(40);
        return r;
    }
    // Counts whole lines that match exactly, from the last clear onwards.
    int Count(const std::string& s) const { return static_cast<int>(std::count(log.begin(), log.end(), s)); }

    EventLog log;  // outlives the stage, whose fighters still write to it
    FightStage stage;
};

TEST_F(Fighter, UpdatesDrawsAndDeletesItsPartsInOrder) {
    // Built by hand and not added to the world, so no stage tick updates it and the test itself
    // must delete it.
    auto* r = new Ragdoll(stage.context.get());
    r->SetBone(stage.MakeBone(0, 0, 1000, new LogBone(&log)));
    // A plain skin writes no log lines; its drawing shows up only in the draw commands counted
    // further down.
    r->SetSkin(new RDSkin());
    r->SetControl(new LogControl(&log));
    r->SetSkill(new LogSkill(&log));
    r->AddPlugin(new LogPlugin(&log, "plugin A"));
    r->AddPlugin(new LogPlugin(&log, "plugin B"));
    r->TakeItem(new LogItem(&log, "left item"), BODY_LEFT_HAND_BOX);
    r->TakeItem(new LogItem(&log, "right item"), BODY_RIGHT_HAND_BOX);
    log.clear();
    r->Update(stage.context.get());
    // The control comes first, so an order it gives can take effect in the same update. Plugins
    // run in the order they were added, and the left hand goes before the right.
    EXPECT_EQ(log, (EventLog{"control update", "skill update", "plugin A update", "plugin B update", "left item update",
                             "right item update"}));
    log.clear();
    r->Draw(stage.Graphic());
    // Skill and control swap places compared with the update order.
    EXPECT_EQ(log, (EventLog{"skill draw", "control draw", "plugin A draw", "plugin B draw", "left item draw",
                             "right item draw"}));
    // Drawing is queued first; the backend's record is read after the render has passed it on.
    stage.Render();
    EXPECT_GT(stage.Log()->Draws().size(), 20u);  // the skin came first
    log.clear();
    delete r;
    // Plugins, skill and control go while the bone still exists, and the held items go after it.
    EXPECT_EQ(log, (EventLog{"plugin A deleted", "plugin B deleted", "skill deleted", "control deleted", "bone deleted",
                             "left item deleted", "right item deleted"}));
}

TEST_F(Fighter, SettersKeepWhatTheyAlreadyHoldAndDeleteWhatTheyReplace) {
    Ragdoll* r = Standing();
    RDBone* bone = r->GetBone();
    RDSkin* skin = r->GetSkin();
    auto* control = new LogControl(&log);
    auto* skill = new LogSkill(&log);
    r->SetControl(control);
    r->SetSkill(skill);
    // Setting the part already held must change nothing: a setter that first deleted its old part
    // would free the very one it is given.
    r->SetBone(bone);
    r->SetSkin(skin);
    r->SetControl(control);
    r->SetSkill(skill);
    // Counts can't be negative, so a sum of 0 proves both are 0. Bone and skin are plain here and
    // are checked through their pointers and delegates.
    EXPECT_EQ(Count("control deleted") + Count("skill deleted"), 0);
    EXPECT_EQ(r->GetBone(), bone);
    EXPECT_EQ(bone->GetDelegate(), r);
    EXPECT_EQ(skin->GetDelegate(), r);
    EXPECT_EQ(control->GetDelegate(), r);
    r->SetControl(new LogControl(&log, "second"));
    // Null is a valid value: the old skill is deleted and none takes its place.
    r->SetSkill(nullptr);
    EXPECT_EQ(Count("control deleted"), 1);
    EXPECT_EQ(Count("skill deleted"), 1);
    // The first bone logs nothing when deleted, so a logging one is put in and then replaced in
    // turn to make the deletion countable.
    auto* replacement = stage.MakeBone(20, 0, 1000, new LogBone(&log));
    r->SetBone(replacement);
    EXPECT_EQ(replacement->GetDelegate(), r);
    r->SetBone(stage.MakeBone(40));
    EXPECT_EQ(Count("bone deleted"), 1);
    r->AddPlugin(nullptr);
    EXPECT_TRUE(r->GetPluginList().empty());
    // Ticks and a frame with the new parts would bring out a leftover pointer to a deleted bone.
    stage.Tick(5);
    stage.DrawFrame();
}

TEST_F(Fighter, ReleasingTheSkinHandsItOverForGood) {
    Ragdoll* r = Standing();
    RDSkin* skin = r->GetSkin();
    // Ownership passes to the caller, hence the unique_ptr, which deletes the skin when the test
    // ends.
    std::unique_ptr<RDSkin> kept(r->ReleaseSkin());
    EXPECT_EQ(kept.get(), skin);
    EXPECT_EQ(r->GetSkin(), nullptr);
    // Without this the skin would point at a fighter that is deleted a few lines below.
    EXPECT_EQ(kept->GetDelegate(), nullptr);
    EXPECT_EQ(r->ReleaseSkin(), nullptr);
    stage.DrawFrame();
    EXPECT_TRUE(stage.Log()->Draws().empty());  // the fighter draws nothing without one
    // No dying time at all makes the fighter dead at once, ready to be removed by the next tick.
    r->ForceDead(0);
    stage.Tick();  // the world deletes the fighter; the skin lives on and still draws a head
    kept->DrawAvartar(stage.Graphic(), 6, b2Vec2(0, 0), false);
    stage.Render();
    // Nothing had been drawn before, as checked above, so the count belongs to the head alone.
    EXPECT_EQ(stage.Log()->Draws().size(), 3u);  // head, face, eyes
}

TEST_F(Fighter, RemovesTheLastPluginOfATypeOrOneGivenPlugin) {
    Ragdoll* r = Standing();
    r->AddPlugin(new LogPlugin(&log, "melee 1", RD_PLUGIN_MELEE));
    r->AddPlugin(new LogPlugin(&log, "fire", RD_PLUGIN_FIRE));
    r->AddPlugin(new LogPlugin(&log, "melee 2", RD_PLUGIN_MELEE));
    // Removal by type takes one plugin, searching from the end: "melee 2" goes and the older
    // "melee 1" stays.
    r->RemovePlugin(RD_PLUGIN_MELEE);
    EXPECT_EQ(log, EventLog{"melee 2 deleted"});
    // With no plugin of this type held, nothing is removed and the size stays 2.
    r->RemovePlugin(RD_PLUGIN_STRONG_ATTACK);
    ASSERT_EQ(r->GetPluginList().size(), 2u);
    EXPECT_EQ(static_cast<LogPlugin*>(r->GetPluginList()[0])->name, "melee 1");
    EXPECT_EQ(static_cast<LogPlugin*>(r->GetPluginList()[1])->name, "fire");

    // One given plugin, whatever its type; one the fighter does not hold is left alone.
    LogPlugin stranger(&log, "stranger", RD_PLUGIN_MELEE);
    EXPECT_FALSE(r->RemovePlugin(&stranger));
    EXPECT_TRUE(r->RemovePlugin(r->GetPluginList()[0]));
    EXPECT_EQ(log, (EventLog{"melee 2 deleted", "melee 1 deleted"}));
    ASSERT_EQ(r->GetPluginList().size(), 1u);
    EXPECT_EQ(static_cast<LogPlugin*>(r->GetPluginList()[0])->name, "fire");
}

TEST_F(Fighter, HandsItsSoundWordSinkToSkillAndPlugins) {
    Ragdoll* r = Standing();
    auto* skill = new LogSkill(&log);
    auto* plugin = new LogPlugin(&log, "p");
    r->SetSkill(skill);
    r->AddPlugin(plugin);
    // The stage's sink was set before these parts came, so setting or adding a part must hand it
    // on.
    EXPECT_EQ(skill->sink, &stage.words);
    EXPECT_EQ(plugin->sink, &stage.words);
    WordRecorder other;
    // A later change has to reach the parts already held, not just the fighter.
    r->SetGameSoundText(&other);
    EXPECT_EQ(skill->sink, &other);
    EXPECT_EQ(plugin->sink, &other);
    // The fighter is the delegate of both, through a different base class for each; the casts
    // select the base to compare with.
    EXPECT_EQ(skill->delegate, static_cast<RDSkillDelegate*>(r));
    EXPECT_EQ(plugin->delegate, static_cast<RDPluginDelegate*>(r));
}

TEST_F(Fighter, ControlIsResetOnceWhenSwitchedOff) {
    Ragdoll* r = Standing();
    auto* control = new LogControl(&log);
    r->SetControl(control);
    EXPECT_TRUE(r->IsControlling());
    // Control is on from the start, so switching it on again is no change and must not reset it.
    r->SetEnableControl(true);
    EXPECT_EQ(control->resets, 0);
    // Gives the bone a movement to stop; otherwise the check after switching off would pass
    // without proving anything.
    r->Move(20);
    r->SetEnableControl(false);
    r->SetEnableControl(false);
    EXPECT_EQ(control->resets, 1);
    EXPECT_FALSE(r->GetBone()->IsMoving());  // all actions stopped
    log.clear();
    r->Update(stage.context.get());
    EXPECT_EQ(Count("control update"), 0);
    r->SetControl(nullptr);
    EXPECT_FALSE(r->IsControlling());
}

// Orders given to a standing fighter, by where the point lies from its hip and feet.
TEST_F(Fighter, MovingOrdersWalkJumpDropOrLieDown) {
    enum Outcome { LIES_DOWN, WALKS, JUMPS, DROPS, NOTHING };
    // Rows lie on both sides of a limit: 0.4 against 0.6 heights parts lying down from walking,
    // and for a point below, 0.7 against 1.3 parts dropping from walking.
    struct Case {
        const char* what;
        bool onPlatform;
        // Offsets are given in body heights so that the cases don't depend on the bone's actual
        // size.
        float dxHeights, dyFromFeetHeights;  // the point, in heights
        Outcome outcome;
    } cases[] = {
        {"0.4 heights away", false, 0.4f, 0.5f, LIES_DOWN},
        {"0.6 heights away at hip height", false, 0.6f, 0.5f, WALKS},
        {"above, more than 1.1 heights", false, 0.3f, 1.2f, JUMPS},
        {"below, near, drop-through platform", true, 0.7f, -0.3f, DROPS},
        {"below, near, solid floor", false, 0.7f, -0.3f, NOTHING},
        {"below, far sideways", true, 1.3f, -0.3f, WALKS},
    };
    for (const Case& c : cases) {
        // A new stage for each case, because the last one may have left its fighter lying, walking
        // or in the air.
        FightStage fresh;
        fresh.Floor();
        // The platform is raised by 10 to leave room to fall between it and the floor.
        const float ground = c.onPlatform ? 10.0f : 0.0f;
        if (c.onPlatform) fresh.Platform(ground, -40, 40, true);
        Ragdoll* r = fresh.AddFighter(0, ground);
        fresh.Tick(40);
        RDBone* bone = r->GetBone();
        const float h = bone->GetHeight();
        const b2Vec2 hip = bone->GetPosition();
        // The lower foot counts as the ground level of the fighter, since y grows upwards.
        const float feet =
            std::fmin(bone->GetBodyPartPosition(BODY_LEFT_FOOT).y, bone->GetBodyPartPosition(BODY_RIGHT_FOOT).y);
        // The first two rows put the point level with the hip, so their dyFromFeetHeights is not
        // used. Comparing with 0.6f is exact because the table holds the same literal.
        const b2Vec2 point(hip.x + c.dxHeights * h,
                           c.outcome == LIES_DOWN || c.dxHeights == 0.6f ? hip.y : feet + c.dyFromFeetHeights * h);
        r->MovingControl(point);
        // The point is remembered whatever the order turns into.
        EXPECT_EQ(r->controlPoint, point) << c.what;
        switch (c.outcome) {
            case LIES_DOWN:
                EXPECT_EQ(bone->GetStandingState(), 1) << c.what;
                break;
            case WALKS:
                EXPECT_TRUE(bone->IsMoving()) << c.what;
                // Walking aims for the x of the point alone; its height plays no part.
                EXPECT_NEAR(bone->moveTargetX, point.x, 1e-4) << c.what;
                break;
            case JUMPS: {
                // The jump goes from the hip straight at the point with speed 60. With the hip
                // half a height above the feet, the offset is (0.3, 0.7) heights, 0.76 long, which
                // gives a velocity of about (24, 55). No tick runs before the reading, so gravity
                // has not changed it yet.
                b2Vec2 d = point - hip;
                d.Normalize();
                const b2Vec2 v = bone->GetBody(BODY_HIP)->GetLinearVelocity();
                EXPECT_NEAR(v.x, 60 * d.x, 1e-3) << c.what;
                EXPECT_NEAR(v.y, 60 * d.y, 1e-3) << c.what;
                break;
            }
            case DROPS:
                fresh.Tick(40);
                // A standing fighter's hip is above the platform, so a hip below its level means
                // the body went through.
                EXPECT_LT(bone->GetPosition().y, ground) << c.what;
                break;
            case NOTHING:
                // Rules out the other outcomes one by one: no walking, no jump or drop, and still
                // upright.
                EXPECT_FALSE(bone->IsMoving()) << c.what;
                EXPECT_FALSE(bone->IsFlying()) << c.what;
                EXPECT_EQ(bone->GetStandingState(), 0) << c.what;
                break;
        }
    }
}

TEST_F(Fighter, AttackOrdersPlayTheAttackSoundAndWord) {
    Ragdoll* r = Standing();
    RDBone* bone = r->GetBone();
    const b2Vec2 target = r->GetPosition() + b2Vec2(10, 2);
    // Refusal is checked before the accepted attack, so that the single sound and word below can
    // come only from that one.
    EXPECT_FALSE(r->AttackControl(ATTACK_RIGHT_HAND, target, 0, false));  // no power: refused
    EXPECT_FALSE(bone->IsAttacking());
    EXPECT_TRUE(stage.sound->played.empty());
    EXPECT_TRUE(r->AttackControl(ATTACK_RIGHT_HAND, target, 1, false));
    EXPECT_EQ(r->controlPoint, target);
    EXPECT_EQ(stage.sound->played, std::vector<std::string>{"attack"});
    ASSERT_EQ(stage.words.words.size(), 1u);
    EXPECT_EQ(stage.words.words[0].word, SOUND_TEXT_ATTACK);
    EXPECT_EQ(stage.words.words[0].at, bone->GetBodyPartPosition(BODY_HEAD));
    // An ordinary punch can hit; the thrown item in the next test turns this off.
    EXPECT_FALSE(bone->hittingDisabled);
    // A refused attack (one under way) plays nothing and adds no word.
    EXPECT_FALSE(r->AttackControl(ATTACK_LEFT_FOOT, target, 1, true));
    // Both counts stay at 1 from the first attack.
    EXPECT_EQ(stage.sound->played.size(), 1u);
    EXPECT_EQ(stage.words.words.size(), 1u);
}

TEST_F(Fighter, AThrowingItemFiresAtFourTenthsOfThePowerWithoutHitting) {
    Ragdoll* r = Standing();
    auto* knife = new LogItem(&log, "knife", b2Vec2(0, 0), RD_ITEM_KUNAI);
    knife->thrown = true;
    r->TakeItem(knife, BODY_LEFT_HAND_BOX);
    // Firing depends on the hand that holds the throwing item, so the empty right hand and the
    // foot don't fire.
    EXPECT_TRUE(r->IsFire(ATTACK_LEFT_HAND));
    EXPECT_FALSE(r->IsFire(ATTACK_RIGHT_HAND));
    EXPECT_FALSE(r->IsFire(ATTACK_LEFT_FOOT));
    ASSERT_TRUE(r->AttackControl(ATTACK_LEFT_HAND, r->GetPosition() + b2Vec2(-20, 0), 1, false));
    // Power 1 is cut to 0.4, and the duration follows it: 16 instead of 40.
    EXPECT_NEAR(r->GetBone()->GetAttackDuration(), 40 * 0.4f, 0.1);  // 40 at full power
    EXPECT_TRUE(r->GetBone()->hittingDisabled);
    // A shot skill fires from either hand while it is on.
    Ragdoll* other = stage.AddFighter(30);
    auto* skill = new LogSkill(&log, SKILL_FIRE);
    skill->shot = true;
    other->SetSkill(skill);
    // Having a shot skill is not enough; it must have been started, which BendingControl does
    // next.
    EXPECT_FALSE(other->IsFire(ATTACK_RIGHT_HAND));
    other->BendingControl();
    EXPECT_TRUE(other->IsFire(ATTACK_RIGHT_HAND));
    // Even with the skill on, a knee attack stays an ordinary one.
    EXPECT_FALSE(other->IsFire(ATTACK_RIGHT_KNEE));
}

TEST_F(Fighter, HitReportsReachTheWorldThenTheControlThenPlayTheirSounds) {
    Ragdoll* r = Standing();
    r->SetControl(new LogControl(&log));
    RDBone* bone = r->GetBone();
    b2Body* chest = bone->GetBody(BODY_CHEST);
    const b2Vec2 head = bone->GetBodyPartPosition(BODY_HEAD);
    // The items stay on the stack because a hit report uses them as its source and takes no
    // ownership.
    LogItem sword(&log, "sword", b2Vec2(0, 0), RD_ITEM_SWORD), spear(&log, "spear", b2Vec2(0, 0), RD_ITEM_SPEAR),
        saber(&log, "saber", b2Vec2(0, 0), RD_ITEM_LIGHTSABER);
    spear.stab = true;
    struct Case {
        const char* what;
        b2Body* body;
        HitType type;
        // Untyped, so the hit type has to say what it points to: for HIT_ITEM it is an item, or
        // null when none is known.
        void* source;
        std::string sound;  // "impact": one of the five
        int word;           // -1: none
        // Where the word appears: at the body hit, or at the head when no body is given. The stab
        // item is the exception and uses the head even with a body. No tick runs in the loop, so
        // these positions stay exact.
        b2Vec2 at;
    } cases[] = {
        {"body", chest, HIT_BODY, nullptr, "impact", SOUND_TEXT_BOP, chest->GetPosition()},
        {"strong", chest, HIT_STRONG, nullptr, "attack_impact_strong", SOUND_TEXT_BOP_COMBO, chest->GetPosition()},
        {"strong without a body", nullptr, HIT_STRONG, nullptr, "attack_impact_strong", SOUND_TEXT_BOP_COMBO, head},
        {"push", nullptr, HIT_PUSH, nullptr, "", -1, {}},
        {"stab item", chest, HIT_ITEM, &spear, "", SOUND_TEXT_HITTED, head},
        {"light sabre", chest, HIT_ITEM, &saber, "", SOUND_TEXT_LAZER_HIT, chest->GetPosition()},
        {"light sabre without a body", nullptr, HIT_ITEM, &saber, "", SOUND_TEXT_LAZER_HIT, head},
        {"plain item", chest, HIT_ITEM, &sword, "", -1, {}},
        {"item without source", chest, HIT_ITEM, nullptr, "", -1, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        stage.sound->played.clear();
        stage.words.words.clear();
        r->BeAttacked(c.body, 12, b2Vec2(1, 0), c.type, c.source);
        // The world hears of the hit before the control does, and both are told even when neither
        // sound nor word follows.
        EXPECT_EQ(log, (EventLog{"screen hit", "control hit"})) << c.what;
        if (c.sound.empty()) {
            EXPECT_TRUE(stage.sound->played.empty()) << c.what;
        } else {
            ASSERT_EQ(stage.sound->played.size(), 1u) << c.what;
            const std::string& s = stage.sound->played[0];
            // The sound is one of five chosen by chance, so any of them is accepted here; the loop
            // at the end checks that all of them turn up.
            if (c.sound == "impact") {
                EXPECT_TRUE(s == "attack_impact1" || s == "attack_impact2" || s == "attack_impact3" ||
                            s == "attack_impact4" || s == "attack_impact5")
                    << s;
            } else {
                EXPECT_EQ(s, c.sound) << c.what;
            }
        }
        if (c.word < 0) {
            EXPECT_TRUE(stage.words.words.empty()) << c.what;
        } else {
            ASSERT_EQ(stage.words.words.size(), 1u) << c.what;
            EXPECT_EQ(stage.words.words[0].word, c.word) << c.what;
            EXPECT_EQ(stage.words.words[0].at, c.at) << c.what;
        }
        ASSERT_FALSE(stage.screen.hits.empty());
        // The screen's hits are not cleared between cases, so the newest one is at the back.
        EXPECT_EQ(stage.screen.hits.back().ragdoll, r);
        EXPECT_EQ(stage.screen.hits.back().source, c.source);
    }
    // All five impact sounds are used.
    std::vector<std::string> heard;
    // With an even choice, the chance of missing one given sound in 100 hits is 0.8 to the power
    // of 100, far below one in a billion.
    for (int i = 0; i < 100; ++i) {
        stage.sound->played.clear();
        r->BeAttacked(chest, 1, b2Vec2(1, 0), HIT_BODY, nullptr);
        heard.push_back(stage.sound->played[0]);
    }
    std::sort(heard.begin(), heard.end());
    // Sorting had to come first, as unique drops equal neighbours only.
    heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(Fighter, DiesForItsDyingTimeThenIsDead) {
    Ragdoll* r = Standing();
    EXPECT_TRUE(r->IsAlive());
    // Health falls to 0 at once, but the fighter counts as dying, not dead, until its 5 ticks have
    // run out.
    r->ForceDead(5);
    EXPECT_FALSE(r->IsAlive());
    EXPECT_EQ(r->GetBone()->GetHealth(), 0);
    for (int i = 0; i < 5; ++i) {
        // Asked before each update: the time left is 5, 4, 3, 2 and then 1, and the fifth update
        // brings it to 0.
        EXPECT_TRUE(r->IsDying()) << i;
        r->Update(stage.context.get());
    }
    EXPECT_FALSE(r->IsDying());
    EXPECT_TRUE(r->IsDead());
    // In slow motion the countdown runs at the world speed, the last ten ticks near normal.
    WORLD_SPEED_RATIO = 0.5f;
    r->SetDyingTime(11);
    r->Update(stage.context.get());
    // Half speed takes 0.5 a tick above ten: 11 to 10.5, then to 10.
    EXPECT_FLOAT_EQ(r->GetDyingTime(), 10.5f);
    r->Update(stage.context.get());
    EXPECT_FLOAT_EQ(r->GetDyingTime(), 10.0f);
    r->Update(stage.context.get());
    // From 10 downwards the step is 0.8 even though the world still runs at half speed.
    EXPECT_FLOAT_EQ(r->GetDyingTime(), 9.2f);
    // The ratio is global and would slow down later tests too. The checks before it don't abort
    // the test, so this line is reached even when one fails.
    WORLD_SPEED_RATIO = 1;
    // A puppet whose countdown is off stays dying.
    r->SetDyingCountdown(false);
    // At full speed 30 updates would be more than enough to use up the 9.2 left.
    for (int i = 0; i < 30; ++i) r->Update(stage.context.get());
    EXPECT_FLOAT_EQ(r->GetDyingTime(), 9.2f);
    EXPECT_TRUE(r->IsDying());
    r->SetDyingTime(3);
    // Setting a new time also switches the countdown back on.
    EXPECT_TRUE(r->IsDyingCountdown());
}

TEST_F(Fighter, BendsOnlyAliveWithManaAndOnce) {
    Ragdoll* r = Standing();
    // Without a skill there is nothing to start, and asking is still allowed.
    EXPECT_FALSE(r->CanBending());
    EXPECT_EQ(r->GetUsingSkill(), SKILL_NONE);
    r->BendingControl();  // no skill: nothing
    auto* skill = new LogSkill(&log, SKILL_LIGHTNING);
    r->SetSkill(skill);
    EXPECT_TRUE(r->CanBending());
    EXPECT_EQ(r->GetBendingType(), SKILL_LIGHTNING);
    // With no mana left the order is ignored; the same order works below once there are 50.
    r->GetBone()->SetMana(0);
    r->SpecialControl(CONTROL_NONE);
    EXPECT_EQ(Count("skill start"), 0);
    r->GetBone()->SetMana(50);
    r->SpecialControl(CONTROL_NONE);
    // The skill is already on, so the repeated order must not start it again.
    r->SpecialControl(CONTROL_NONE);
    EXPECT_EQ(Count("skill start"), 1);
    EXPECT_TRUE(r->IsBending());
    r->StopBending();
    EXPECT_FALSE(r->IsBending());
    // Ten ticks of dying keep the fighter in its update, which is needed for the last check.
    r->ForceDead(10);
    r->BendingControl();
    EXPECT_EQ(Count("skill start"), 1);
    log.clear();
    r->Update(stage.context.get());
    // The stop comes after the skill's own update, and is given although the skill had already
    // been switched off above.
    EXPECT_EQ(log, (EventLog{"skill update", "skill stop"}));  // a dead fighter's skill stops
}

TEST_F(Fighter, AnInactiveFighterIsNeitherUpdatedNorDrawn) {
    Ragdoll* r = Standing();
    r->SetControl(new LogControl(&log));
    r->SetActive(false);
    // The bone follows the fighter's active state, so its bodies are switched off along with it.
    EXPECT_FALSE(r->GetBone()->IsEnable());
    log.clear();
    r->Update(stage.context.get());
    r->Draw(stage.Graphic());
    EXPECT_TRUE(log.empty());
    // The skin writes no log, so the empty command queue is what shows that it was not drawn.
    EXPECT_EQ(stage.Graphic()->polygonDrawing.UsedCommands(), 0);
    r->SetActive(true);
    EXPECT_TRUE(r->GetBone()->IsEnable());
    r->Update(stage.context.get());
    // Exactly one update since the clear: the call made while inactive left no trace and is not
    // made up for later.
    EXPECT_EQ(Count("control update"), 1);
}

}  // namespace
