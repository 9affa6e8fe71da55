// Coins: where fighters leave the world coins fly out, land, and the player picks them up;
// the mode is paid once per coin. Real fighters and coin bodies in a stepped world.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "items/worldplugins/RDCoin.h"
#include "items/worldplugins/RDWPCoin.h"
#include "items/worldplugins/RDWPCoinDelegate.h"
#include "physics/ragdoll/RDControl.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/ItemStage.h"

namespace {

// The mode's purse: every payment in order.
class Purse : public RDWPCoinDelegate {
public:
    void TakeCoin(int value) override { paid.push_back(value); }
    int Total() const {
        int n = 0;
        for (int v : paid) n += v;
        return n;
    }
    std::vector<int> paid;
};

class Coins : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
    }
    void Install(RDWPCoinDelegate* delegate) {
        coin = new RDWPCoin(&stage.physics, delegate);
        stage.ragdolls->AddRDWorldPlugin(coin);
    }
    // A fighter driven by the player (a control that is not a bot's, switched on).
    Ragdoll* AddPlayer(float x) {
        Ragdoll* r = stage.AddStill(x);
        r->SetType(RAGDOLL_PLAYER);
        return r;
    }
    Ragdoll* AddBot(float x) {
        Ragdoll* r = stage.AddStill(x, 0, 1000, true);
        r->SetType(RAGDOLL_BOT);
        return r;
    }
    // A coin dropped at the point, lying on the floor once the tick count has passed.
    RDCoin* Drop(b2Vec2 point, int ticks = 0) {
        auto* c = new RDCoin(&stage.physics, point, b2Vec2(0, 0), 1);
        coin->AddCoin(c);
        if (ticks) stage.TickWithActions(ticks);
        return c;
    }
    void ClearCoins() {
        for (RDCoin* c : coin->coins) delete c;
        coin->coins.clear();
    }
    // Removes the fighter as the world removes the beaten.
    void Remove(Ragdoll* r) {
        r->ForceDead(0);
        stage.Tick();
    }

    ItemStage stage;
    Purse purse;
    RDWPCoin* coin = nullptr;
};

TEST_F(Coins, EachDropRollsItsCoinsAndAThirdOfThemDropNone) {
    Install(&purse);
    // Shares of drops with 0 to 5 coins: 10, 10, 5, 3, 1 and 1 in 30.
    const double expected[6] = {10 / 30.0, 10 / 30.0, 5 / 30.0, 3 / 30.0, 1 / 30.0, 1 / 30.0};
    struct Case {
        int chance;
        double rolled;  // share of drops that roll the coins
    } cases[] = {{100, 1}, {50, 0.5}, {0, 0}};
    for (const Case& c : cases) {
        coin->dropChance = c.chance;
        const int drops = 3000;
        int counts[6] = {};
        const int soundsBefore = stage.Played("gold");
        int withCoins = 0;
        for (int i = 0; i < drops; ++i) {
            coin->SpawCoin(b2Vec2(0, 5));
            const size_t n = coin->coins.size();
            ASSERT_LE(n, 5u);
            ++counts[n];
            withCoins += n > 0;
            for (const RDCoin* made : coin->coins) EXPECT_EQ(made->value, 1);
            ClearCoins();
        }
        EXPECT_EQ(stage.Played("gold") - soundsBefore, withCoins) << c.chance;  // no sound for none
        for (int n = 1; n <= 5; ++n)
            EXPECT_NEAR(counts[n] / static_cast<double>(drops), c.rolled * expected[n], 0.02) << c.chance << " " << n;
    }
}

TEST_F(Coins, CoinsFanOutUpwardsAndLandOnTheFloorThroughFighters) {
    Install(&purse);
    AddBot(0);
    stage.Tick(10);
    const b2Vec2 point(0, 5);
    for (int i = 0; i < 200 && coin->coins.size() != 3; ++i) {
        ClearCoins();
        coin->SpawCoin(point);
    }
    ASSERT_EQ(coin->coins.size(), 3u);
    std::vector<b2Vec2> speeds;
    for (RDCoin* c : coin->coins) {
        ASSERT_NE(c->body, nullptr);
        EXPECT_EQ(c->body->GetPosition(), point);
        speeds.push_back(c->body->GetLinearVelocity());
    }
    const float sides[3] = {-2, 0, 2};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(speeds[i].x, sides[i], 0.4f) << i;
        EXPECT_GE(speeds[i].y, 20) << i;
        EXPECT_LE(speeds[i].y, 40) << i;
    }
    // They rise clear of the fighter standing on the spot, fall back through it and rest
    // on the floor, side by side.
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        stage.Tick();
        highest = std::max(highest, coin->coins[1]->body->GetPosition().y);
    }
    EXPECT_GT(highest, point.y + 3);
    for (size_t i = 0; i < 3; ++i) {
        const RDCoin* c = coin->coins[i];
        EXPECT_NEAR(c->body->GetPosition().y, 0.5f * RDCoin::SIZE, 0.05f) << i;
        EXPECT_EQ(c->sprite->position, c->body->GetPosition()) << i;
    }
    EXPECT_LT(coin->coins[0]->body->GetPosition().x, coin->coins[2]->body->GetPosition().x);
}

TEST_F(Coins, APlayerTouchingACoinTakesItAfter60WorldTicksAndIsPaidOnce) {
    Install(&purse);
    Ragdoll* first = AddPlayer(0);
    Ragdoll* second = AddPlayer(0.3f);  // touching the same coin in the same frames
    stage.Tick(10);
    RDCoin* c = Drop(b2Vec2(0, 1.2f));
    int ticks = 0;
    while (!c->taken && ticks < 100) {
        stage.TickWithActions();
        ++ticks;
    }
    EXPECT_EQ(ticks, 61);  // refused while 240 of its 300 ticks or more are left
    EXPECT_EQ(purse.paid, std::vector<int>{1});
    EXPECT_EQ(stage.Played("gold"), 1);
    EXPECT_EQ(c->body, nullptr);
    // It swells to three times its width and fades over 20 plain ticks, then goes.
    WORLD_SPEED_RATIO = 0.25f;
    stage.TickWithActions(10);
    ASSERT_EQ(coin->coins.size(), 1u);
    EXPECT_GT(c->sprite->width, 1.8f * RDCoin::SIZE);
    EXPECT_LT(c->sprite->alpha, 0.6f);
    stage.TickWithActions(12);
    EXPECT_TRUE(coin->coins.empty());
    EXPECT_EQ(purse.paid, std::vector<int>{1});
    EXPECT_TRUE(first->IsAlive() && second->IsAlive());
}

TEST_F(Coins, ABeatenFighterDropsCoinsThatAWalkingPlayerCollects) {
    Install(&purse);
    Ragdoll* player = AddPlayer(-25);
    // Bots are beaten one after another until at least three coins lie on the floor.
    std::vector<Ragdoll*> bots;
    for (int i = 0; i < 8 && coin->coins.size() < 3; ++i) {
        Ragdoll* bot = AddBot(static_cast<float>(i) * 3);
        stage.Tick(5);
        Remove(bot);
    }
    const size_t dropped = coin->coins.size();
    ASSERT_GE(dropped, 3u);
    stage.TickWithActions(90);  // landed and takeable
    ASSERT_TRUE(purse.paid.empty());
    // The player walks right over them all.
    int frames = 0;
    for (; frames < 600 && player->GetPosition().x < 30; ++frames) {
        if (!player->GetBone()->IsMoving()) player->Move(6);
        stage.TickWithActions();
    }
    EXPECT_GT(player->GetPosition().x, 30);
    EXPECT_EQ(purse.paid, std::vector<int>(dropped, 1));  // once per coin
    std::printf("coins: %zu dropped, %d paid, walked 55 units in %d frames\n", dropped, purse.Total(), frames);
    stage.TickWithActions(25);
    EXPECT_TRUE(coin->coins.empty());
}

TEST_F(Coins, BotsBeatenFightersAndFightersWithoutControlNeverCollect) {
    Install(&purse);
    struct Case {
        const char* who;
        bool bot;
        bool control;
        bool beaten;
        bool controlOff;
    } cases[] = {
        {"a bot", true, true, false, false},
        {"a fighter without a control", false, false, false, false},
        {"a beaten player", false, true, true, false},
        {"a player whose control is off", false, true, false, true},
    };
    for (const Case& k : cases) {
        Ragdoll* r = k.control ? (k.bot ? AddBot(0) : AddPlayer(0)) : stage.AddFighter(0);
        if (k.beaten) r->ForceDead(1000);
        if (k.controlOff) r->SetEnableControl(false);
        RDCoin* c = Drop(b2Vec2(0, 1.2f), 150);
        EXPECT_FALSE(c->taken) << k.who;
        r->ForceDead(0);
        stage.Tick();
        ClearCoins();
    }
    EXPECT_TRUE(purse.paid.empty());
}

TEST_F(Coins, WithoutADelegateThePlayerStillTakesTheCoinAndNobodyIsPaid) {
    Install(nullptr);
    AddPlayer(0);
    RDCoin* c = Drop(b2Vec2(0, 1.2f), 80);
    EXPECT_TRUE(c->taken);
    EXPECT_EQ(stage.Played("gold"), 1);
    stage.TickWithActions(25);
    EXPECT_TRUE(coin->coins.empty());
}

TEST_F(Coins, TheBotsInTheFightWhenThePluginJoinsLeaveWithoutPaying) {
    Ragdoll* early[] = {AddBot(-10), AddBot(10)};
    Ragdoll* player = AddPlayer(0);
    early[1]->SetType(RAGDOLL_LEVEL_BOT);
    stage.Tick(5);
    Install(&purse);
    EXPECT_EQ(coin->skipDrops, 2);
    // Any departure counts, whatever its type: the player's takes one of the two.
    const int before = stage.Played("gold");
    Remove(player);
    Remove(early[0]);
    EXPECT_EQ(coin->skipDrops, 0);
    EXPECT_EQ(stage.Played("gold"), before);
    EXPECT_TRUE(coin->coins.empty());
    // From now on departures drop coins (two in three of them).
    int bots = 0;
    while (coin->coins.empty() && bots < 10) {
        Remove(AddBot(static_cast<float>(bots) * 3));
        ++bots;
    }
    EXPECT_FALSE(coin->coins.empty());
    EXPECT_EQ(coin->skipDrops, 0);
}

TEST_F(Coins, AnUntakenCoinFadesAfter300WorldTicksAndGoes100FramesLater) {
    Install(&purse);
    struct Case {
        float worldSpeed;
        int fadeFrom;
    } cases[] = {{1, 300}, {0.5f, 600}};
    for (const Case& k : cases) {
        WORLD_SPEED_RATIO = k.worldSpeed;
        RDCoin* c = Drop(b2Vec2(0, 1.2f));
        int frame = 0, fading = -1;
        while (!coin->coins.empty() && frame < 1000) {
            stage.Tick();
            ++frame;
            if (fading < 0 && c->alpha < 1) fading = frame;
        }
        EXPECT_EQ(fading, k.fadeFrom) << k.worldSpeed;
        EXPECT_EQ(frame, k.fadeFrom + 100) << k.worldSpeed;
    }
    EXPECT_TRUE(purse.paid.empty());
}

}  // namespace
