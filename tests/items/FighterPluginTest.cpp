// The fighter plugins on real fighters: strong strikes, the throwing hand that regrows its
// item and the melee hand that arms a fighter once, all made by the factory.
#include <algorithm>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "items/RagdollFactory.h"
#include "items/abilities/RDPFire.h"
#include "items/abilities/RDPMelee.h"
#include "items/abilities/RDPStrongAttack.h"
#include "items/weapons/RDItemHammer.h"
#include "items/weapons/RDItemSword.h"
#include "physics/control/RDControlAI.h"
#include "shell/GameGlobals.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/ItemStage.h"

namespace {

// A bot that holds its aim: it stays in the state it is put in.
class AimingBot : public RDControlAI {
public:
    using RDControlAI::RDControlAI;
    void Update(GameContext*) override {}
};

class Plugins : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        factory = std::make_unique<RagdollFactory>(&stage.physics, nullptr);
    }
    void TearDown() override { WORLD_SPEED_RATIO = 1; }
    // Strikes with that part at the victim's chest and waits for the strike to end; the
    // frames it lasted.
    int Strike(Ragdoll* attacker, AttackTypeEnum part, Ragdoll* victim) {
        const b2Vec2 target = victim->GetBone()->GetBodyPartPosition(BODY_CHEST);
        EXPECT_TRUE(attacker->AttackControl(part, target, 1, false));
        const int n = stage.TickUntilAttackEnds(attacker);
        stage.Tick(20);
        return n;
    }

    ItemStage stage;
    std::unique_ptr<RagdollFactory> factory;
};

TEST_F(Plugins, StrongKicksHitOncePerKickWithStrengthPlusExtraAndPushTheVictim) {
    Ragdoll* kicker = stage.AddFighter(0);
    kicker->GetBone()->SetStrength(30);
    kicker->AddPlugin(factory->CreateRDPlugin(RD_PLUGIN_STRONG_ATTACK));
    Ragdoll* victim = stage.AddStill(6, 0, 5000, true);
    stage.Tick(20);

    const float before = victim->GetPosition().x;
    Strike(kicker, ATTACK_RIGHT_FOOT, victim);
    auto strong = stage.HitsOn(victim, HIT_STRONG);
    ASSERT_EQ(strong.size(), 1u);
    EXPECT_EQ(strong[0].damage, 130);
    EXPECT_GE(strong[0].hurting, 40 - 1);  // a tick of it may have run before the record
    EXPECT_EQ(strong[0].source, nullptr);
    EXPECT_TRUE(stage.HitsOn(victim, HIT_BODY).empty()) << "the foot itself only pushes";
    EXPECT_GT(victim->GetPosition().x - before, 2) << "pushed along the kick";

    Strike(kicker, ATTACK_LEFT_FOOT, victim);
    EXPECT_EQ(stage.HitsOn(victim, HIT_STRONG).size(), 2u) << "a new kick hits again";
}

TEST(StrongAttack, ALandedStrongKickEndsSooner) {
    // The same kick by two fighters, one with the plugin, at the same victims.
    int frames[2];
    for (int strong = 0; strong < 2; ++strong) {
        ItemStage own;
        own.Floor();
        RagdollFactory factory(&own.physics, nullptr);
        Ragdoll* kicker = own.AddFighter(0);
        if (strong) kicker->AddPlugin(factory.CreateRDPlugin(RD_PLUGIN_STRONG_ATTACK));
        Ragdoll* victim = own.AddStill(6, 0, 5000, true);
        own.Tick(20);
        ASSERT_TRUE(
            kicker->AttackControl(ATTACK_RIGHT_FOOT, victim->GetBone()->GetBodyPartPosition(BODY_CHEST), 1, false));
        frames[strong] = own.TickUntilAttackEnds(kicker);
    }
    std::printf("a landed kick lasts %d frames, a landed strong kick %d\n", frames[0], frames[1]);
    EXPECT_LT(frames[1], frames[0]);
}

TEST_F(Plugins, AnArmedPunchIsLeftToTheWeapon) {
    Ragdoll* puncher = stage.AddFighter(0);
    puncher->AddPlugin(factory->CreateRDPlugin(RD_PLUGIN_STRONG_ATTACK));
    auto* sword = stage.Give<RDItemSword>(puncher, BODY_RIGHT_HAND_BOX);
    sword->uses = 100;
    Ragdoll* victim = stage.AddStill(6, 0, 5000, true);
    stage.Tick(20);
    Strike(puncher, ATTACK_RIGHT_HAND, victim);
    EXPECT_TRUE(stage.HitsOn(victim, HIT_STRONG).empty());
    ASSERT_FALSE(stage.HitsOn(victim, HIT_ITEM).empty());
    EXPECT_EQ(stage.HitsOn(victim, HIT_ITEM)[0].source, static_cast<RDItem*>(sword));
    // The bare left hand strikes strong.
    Strike(puncher, ATTACK_LEFT_HAND, victim);
    EXPECT_EQ(stage.HitsOn(victim, HIT_STRONG).size(), 1u);
}

// The throwing hand, with a hand weapon for its item: emptying the hand stands for a throw.
TEST_F(Plugins, AThrowingHandRegrowsItsItem300WorldTicksAfterEachThrow) {
    Ragdoll* bot = stage.AddStill(0, 0, 1000, true);
    auto* fire = static_cast<RDPFire*>(factory->CreateRDPlugin(RD_PLUGIN_FIRE, BODY_RIGHT_HAND_BOX, RD_ITEM_HAMMER));
    bot->AddPlugin(fire);
    EXPECT_EQ(fire->regrowDelay, 0);
    stage.Tick();
    RDItem* first = bot->GetUsingItem(BODY_RIGHT_HAND_BOX);
    ASSERT_NE(first, nullptr) << "the first item comes at once";
    EXPECT_EQ(first->type, RD_ITEM_HAMMER);
    EXPECT_EQ(first->power, 180);
    EXPECT_EQ(bot->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
    EXPECT_EQ(fire->regrowDelay, 300);

    const auto framesToRegrow = [&](int limit) {
        bot->TakeItem(nullptr, BODY_RIGHT_HAND_BOX);  // thrown
        for (int n = 1; n <= limit; ++n) {
            stage.Tick();
            if (bot->GetUsingItem(BODY_RIGHT_HAND_BOX)) return n;
        }
        return limit + 1;
    };
    EXPECT_NEAR(framesToRegrow(700), 301, 1);
    WORLD_SPEED_RATIO = 0.5f;
    EXPECT_NEAR(framesToRegrow(900), 601, 1);
    WORLD_SPEED_RATIO = 1;

    // Ticks in which the fighter attacks do not count.
    bot->TakeItem(nullptr, BODY_RIGHT_HAND_BOX);
    stage.Tick(100);
    int attacking = 0;
    for (int kicks = 0; kicks < 3; ++kicks) {
        bot->AttackControl(ATTACK_LEFT_FOOT, bot->GetPosition() + b2Vec2(-6, 2), 1, false);
        attacking += stage.TickUntilAttackEnds(bot);
    }
    ASSERT_GT(attacking, 20);
    int n = 100 + attacking;
    while (!bot->GetUsingItem(BODY_RIGHT_HAND_BOX) && n < 800) {
        stage.Tick();
        ++n;
    }
    EXPECT_NEAR(n, 300 + attacking, 3);
}

TEST_F(Plugins, ABotAboutToStrikeWithTheHandWaitsForItsItem) {
    RDControlAI* ai = stage.AddBot(0, 0, 50);
    ai->SetAimingAttack(false);
    Ragdoll* bot = FightStage::FighterOf(ai);
    bot->SetControl(new StillControl(true));  // a network bot's control: the same type, no aim
    bot->AddPlugin(factory->CreateRDPlugin(RD_PLUGIN_FIRE, BODY_LEFT_HAND_BOX, RD_ITEM_SWORD));
    stage.Tick();
    EXPECT_NE(bot->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);

    auto* aiming = new AimingBot(stage.context.get());
    bot->SetControl(aiming);
    bot->TakeItem(nullptr, BODY_LEFT_HAND_BOX);
    stage.Tick(310);  // not aiming yet: the item regrows
    ASSERT_NE(bot->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
    bot->TakeItem(nullptr, BODY_LEFT_HAND_BOX);
    int waited = 0;
    aiming->state = AI_ATTACK;  // aiming with the left hand all along
    aiming->chosenAttack = ATTACK_LEFT_HAND;
    for (int n = 0; n < 400; ++n) {
        stage.Tick();
        if (bot->GetUsingItem(BODY_LEFT_HAND_BOX)) break;
        ++waited;
    }
    EXPECT_EQ(waited, 400) << "the item grew while the bot aimed with that hand";
    aiming->chosenAttack = ATTACK_RIGHT_HAND;  // the other hand: it grows
    stage.Tick(310);
    EXPECT_NE(bot->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
}

TEST_F(Plugins, HandPluginsWithoutACreatorOrAHandGiveNothing) {
    Ragdoll* fighter = stage.AddFighter(0);
    auto* fire = new RDPFire(&stage.physics, BODY_RIGHT_HAND_BOX, RD_ITEM_SWORD);
    auto* melee = new RDPMelee(&stage.physics, BODY_LEFT_HAND_BOX, RD_ITEM_SWORD);
    fighter->AddPlugin(fire);
    fighter->AddPlugin(melee);
    fighter->AddPlugin(factory->CreateRDPlugin(RD_PLUGIN_FIRE, BODY_HEAD, RD_ITEM_SWORD));
    fighter->AddPlugin(factory->CreateRDPlugin(RD_PLUGIN_MELEE, BODY_CHEST, RD_ITEM_SWORD));
    stage.Tick(310);
    EXPECT_EQ(fighter->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
    EXPECT_EQ(fighter->GetUsingItem(BODY_RIGHT_HAND_BOX), nullptr);
    EXPECT_EQ(fire->regrowDelay, 300) << "it tried, and waits as after a throw";
    EXPECT_EQ(melee->GetItem(), nullptr);
}

TEST_F(Plugins, AMeleeHandArmsOnceWithAnEndlessWeapon) {
    Ragdoll* fighter = stage.AddFighter(0);
    auto* picked = stage.Give<RDItemSword>(fighter, BODY_LEFT_HAND_BOX);
    (void)picked;  // deleted when the plugin's hammer takes its place
    auto* melee = static_cast<RDPMelee*>(factory->CreateRDPlugin(RD_PLUGIN_MELEE, BODY_LEFT_HAND_BOX, RD_ITEM_HAMMER));
    fighter->AddPlugin(melee);
    Ragdoll* victim = stage.AddStill(6, 0, 1e6f, true);
    stage.Tick();
    const b2Vec2 victimAt = victim->GetPosition();
    RDItem* hammer = fighter->GetUsingItem(BODY_LEFT_HAND_BOX);
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->type, RD_ITEM_HAMMER);
    EXPECT_EQ(melee->GetItem(), hammer);
    EXPECT_EQ(hammer->uses, 1000000000);

    for (int swing = 0; swing < 6; ++swing) {
        victim->GetBone()->StopHurting();
        victim->GetBone()->Teleport(victimAt);  // back in reach
        stage.Tick(10);
        Strike(fighter, ATTACK_LEFT_HAND, victim);
        ASSERT_EQ(fighter->GetUsingItem(BODY_LEFT_HAND_BOX), hammer);
    }
    EXPECT_GE(stage.HitsOn(victim, HIT_ITEM).size(), 3u);
    EXPECT_GT(hammer->uses, 1000000000 - 10);
    EXPECT_EQ(static_cast<RDItemHammer*>(hammer)->alpha, 1) << "it never fades";

    // Replaced (a skill's shot, a pick-up), the hammer is gone for good: no second one.
    fighter->TakeItem(nullptr, BODY_LEFT_HAND_BOX);
    EXPECT_EQ(melee->GetItem(), nullptr);
    stage.Tick(400);
    EXPECT_EQ(fighter->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
}

}  // namespace
