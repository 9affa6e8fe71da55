// The in-battle weapon bags on a real fight: buttons tapped through the touch road put real
// weapons from the fighter factory into the player's hands, thrown and worn ones count the
// stock down in the settings record, and the record reaches the file.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ScreenMain.h"
#include "game/bags/InfWeaponBag.h"
#include "game/bags/WeaponBag.h"
#include "game/bags/WeaponItem.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/AppDelegate.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/Setting.h"
#include "tests/support/game/FightGame.h"
#include "tests/support/game/GameHarness.h"

namespace {

// The record as the game would read it back from its file now.
Setting Saved() {
    Setting s;
    s.Load();
    return s;
}

template <class Bag>
class Bags : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Ready()); }
    void TearDown() override {
        game.update = nullptr;
        game.draw = nullptr;
        bag.reset();
    }
    // A bag over the loadout and stock, updated and drawn as a mode does, after the player
    // has settled on the floor.
    void Open(const std::vector<int>& loadout, const std::vector<int>& stock) {
        Setting* s = game.Record();
        s->bagWeapons = loadout;
        s->weaponStock = stock;
        s->Save();
        game.Frames(30);
        bag = std::make_unique<Bag>(nullptr, game.player);
        game.update = [this] { bag->Update(); };
        game.draw = [this](GameGraphic* g) { bag->Draw(g); };
    }
    void Tap(int button) { game.Tap(bag->buttons.at(static_cast<size_t>(button))->GetPosition()); }
    RDItem* Held() { return game.player->GetUsingItem(BODY_NONE); }
    // Throws what the player holds towards the right; waits until the throw is over and the
    // bag has seen the empty hands (in the frame after).
    void Throw() {
        RDItem* item = Held();
        ASSERT_NE(item, nullptr);
        const bool left = game.player->GetRDPartHoldingItem(item) == BODY_LEFT_HAND_BOX;
        ASSERT_TRUE(game.player->AttackControl(left ? ATTACK_LEFT_HAND : ATTACK_RIGHT_HAND,
                                               game.player->GetPosition() + b2Vec2(20, 2), 1, false));
        for (int i = 0; i < 120 && (game.player->IsAttacking() || Held()); ++i) game.Frames();
        ASSERT_EQ(Held(), nullptr);
        game.Frames();
    }
    static b2Vec2 Slot(int k) { return b2Vec2(-WORLD_WIDTH / 2 + 3.5f + 1 + k * 8.0f, -WORLD_HEIGHT / 2 + 3.5f + 1); }

    FightGame game;
    std::unique_ptr<Bag> bag;
};

using Stocked = Bags<WeaponBag>;
using Unlimited = Bags<InfWeaponBag>;

TEST_F(Stocked, OnlyLoadoutWeaponsInStockGetAButtonWithoutGaps) {
    Open({RD_ITEM_SWORD, RD_ITEM_NONE, RD_ITEM_SHURIKEN, RD_ITEM_AXE}, {RD_ITEM_SWORD, 3, RD_ITEM_SHURIKEN, 0});
    ASSERT_EQ(bag->buttons.size(), 1u);
    EXPECT_EQ(bag->buttons[0]->type, RD_ITEM_SWORD);
    EXPECT_EQ(bag->buttons[0]->count, 3);
    EXPECT_EQ(bag->buttons[0]->GetPosition(), Slot(0));
    EXPECT_FLOAT_EQ(bag->buttons[0]->button->GetWidth(), 7);
    EXPECT_FLOAT_EQ(bag->buttons[0]->button->touchMargin, 0.5f);
    game.Frames();
    EXPECT_NE(game.FindText("3"), nullptr);

    game.Record()->weaponStock = {RD_ITEM_AXE, -4, RD_ITEM_SHURIKEN, 2, RD_ITEM_SWORD, 1, RD_ITEM_SWORD, 9, 17};
    bag->Refresh();  // a negative stock is none; the first pair of a type counts; an odd end is no pair
    ASSERT_EQ(bag->buttons.size(), 2u);
    EXPECT_EQ(bag->buttons[0]->count, 1);
    EXPECT_EQ(bag->buttons[1]->type, RD_ITEM_SHURIKEN);
    EXPECT_EQ(bag->buttons[1]->GetPosition(), Slot(1));
}

TEST_F(Stocked, ATapArmsThePlayerASecondTapPutsTheWeaponAway) {
    Open({RD_ITEM_SWORD}, {RD_ITEM_SWORD, 3});
    Tap(0);
    RDItem* sword = Held();
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->type, RD_ITEM_SWORD);
    EXPECT_EQ(sword->uses, 3);  // the stock rides on the weapon as its uses
    EXPECT_EQ(bag->selected, bag->buttons[0]);
    EXPECT_TRUE(bag->holdWeapon);
    EXPECT_FALSE(game.player->CanPickupItem());  // no more weapons from the ground
    game.Frames();
    const auto frames = game.DrawsOf(game.Image("game_images/weapon_trade/frame"));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(frames[0]->draw.colors[3], 0.56f, 1e-3f);  // the selected one, tinted green

    Tap(0);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(bag->selected, nullptr);
    EXPECT_EQ(bag->buttons.at(0)->count, 3);
    EXPECT_EQ(game.Record()->weaponStock, (std::vector<int>{RD_ITEM_SWORD, 3}));
}

TEST_F(Stocked, ATapDuringAnAttackIsIgnored) {
    Open({RD_ITEM_SWORD}, {RD_ITEM_SWORD, 3});
    ASSERT_TRUE(game.player->AttackControl(ATTACK_RIGHT_HAND, game.player->GetPosition() + b2Vec2(15, 0), 1, false));
    bag->DidSelectWeapon(bag->buttons[0]);
    EXPECT_EQ(bag->selected, nullptr);
    EXPECT_EQ(Held(), nullptr);
}

TEST_F(Stocked, ThrowingTheLastShurikenRemovesItsButtonAndTheRowClosesUp) {
    Open({RD_ITEM_SHURIKEN, RD_ITEM_SWORD}, {RD_ITEM_SHURIKEN, 2, RD_ITEM_SWORD, 3});
    Tap(0);
    EXPECT_FALSE(bag->holdWeapon);
    Throw();
    EXPECT_EQ(bag->buttons[0]->count, 1);
    EXPECT_EQ(bag->selected, nullptr);  // the next throw needs another tap
    Tap(0);
    Throw();
    EXPECT_EQ(game.Record()->weaponStock, (std::vector<int>{RD_ITEM_SHURIKEN, 0, RD_ITEM_SWORD, 3}));
    game.Frames();
    ASSERT_EQ(bag->buttons.size(), 1u);
    EXPECT_EQ(bag->buttons[0]->type, RD_ITEM_SWORD);
    EXPECT_EQ(bag->buttons[0]->GetPosition(), Slot(0));
    EXPECT_EQ(Saved().weaponStock, (std::vector<int>{RD_ITEM_SHURIKEN, 2, RD_ITEM_SWORD, 3}));  // not yet saved
    bag.reset();  // the fight ends: what changed reaches the file
    EXPECT_EQ(Saved().weaponStock, (std::vector<int>{RD_ITEM_SHURIKEN, 0, RD_ITEM_SWORD, 3}));
}

TEST_F(Stocked, EveryFifthChangeIsSavedAndSaveStockWritesTheRest) {
    Open({RD_ITEM_SWORD}, {RD_ITEM_SWORD, 50});
    for (int n = 49; n >= 43; --n) bag->UpdateWeaponState(RD_ITEM_SWORD, n);
    EXPECT_EQ(Saved().weaponStock, (std::vector<int>{RD_ITEM_SWORD, 45}));
    bag->SaveStock();
    EXPECT_EQ(Saved().weaponStock, (std::vector<int>{RD_ITEM_SWORD, 43}));
    bag->UpdateWeaponState(RD_ITEM_AXE, 7);  // no pair of that type: nothing changes
    EXPECT_EQ(game.Record()->weaponStock, (std::vector<int>{RD_ITEM_SWORD, 43}));
}

TEST_F(Stocked, ClawsComeInPairsAndWearOutTogether) {
    Open({RD_ITEM_CLAW}, {RD_ITEM_CLAW, 5});
    Tap(0);
    RDItem* left = game.player->GetUsingItem(BODY_LEFT_HAND_BOX);
    RDItem* right = game.player->GetUsingItem(BODY_RIGHT_HAND_BOX);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->type, RD_ITEM_CLAW);
    EXPECT_EQ(right->type, RD_ITEM_CLAW);
    EXPECT_EQ(left->uses, 5);
    EXPECT_EQ(right->uses, 5);
    left->uses = 4;  // one claw struck home
    game.Frames();
    EXPECT_EQ(left->uses, 4);
    EXPECT_EQ(right->uses, 4);
    EXPECT_EQ(bag->buttons[0]->count, 4);
    EXPECT_EQ(game.Record()->weaponStock, (std::vector<int>{RD_ITEM_CLAW, 4}));
}

TEST_F(Stocked, RefreshKeepsTheSelectedTypeOrEmptiesTheHands) {
    Open({RD_ITEM_SWORD, RD_ITEM_AXE}, {RD_ITEM_SWORD, 3, RD_ITEM_AXE, 2});
    Tap(1);
    ASSERT_EQ(Held()->type, RD_ITEM_AXE);
    game.Record()->bagWeapons = {RD_ITEM_AXE};
    game.Record()->weaponStock = {RD_ITEM_SWORD, 3, RD_ITEM_AXE, 6};
    bag->Refresh();
    ASSERT_EQ(bag->buttons.size(), 1u);
    EXPECT_EQ(bag->selected, bag->buttons[0]);
    EXPECT_EQ(Held()->uses, 6);
    game.Record()->bagWeapons = {RD_ITEM_SWORD};
    bag->Refresh();
    EXPECT_EQ(bag->selected, nullptr);
    EXPECT_EQ(Held(), nullptr);
}

TEST_F(Unlimited, AShurikenCanBeTakenAndThrownAgainAndAgainCountingNothing) {
    Open({RD_ITEM_SHURIKEN, RD_ITEM_NONE, RD_ITEM_GUN}, {});
    ASSERT_EQ(bag->buttons.size(), 2u);
    EXPECT_EQ(bag->buttons[1]->GetPosition(), Slot(1));
    for (int round = 0; round < 3; ++round) {
        Tap(0);
        ASSERT_NE(Held(), nullptr) << round;
        EXPECT_EQ(Held()->uses, INFINITE_WEAPON_COUNT);
        EXPECT_TRUE(bag->throwWeapon);
        Throw();
        EXPECT_EQ(bag->selected, nullptr);
    }
    EXPECT_EQ(bag->buttons[0]->count, INFINITE_WEAPON_COUNT);
    Tap(1);  // the gun stays in the hand
    EXPECT_FALSE(bag->throwWeapon);
    game.Frames(3);
    EXPECT_EQ(bag->selected, bag->buttons[1]);
    EXPECT_TRUE(game.Record()->weaponStock.empty());
    EXPECT_TRUE(game.Strings().empty());  // no number under an unlimited weapon
}

}  // namespace

namespace {

// On the main screen the bag's changes reach the file at its save points even before the
// fifth change: when the game goes to the background and when a fight ends.
TEST(BagOnTheMainScreen, TheStockReachesTheFileInTheBackgroundAndAtTheEndOfAFight) {
    const std::string home =
        GameHarness::FreshHome("bag-stock", GameHarness::SettingText({{8, "2,5"}, {9, "2"}, {13, "3"}}));
    GameHarness game(home);
    ScreenMain* screen = game.RunToMainScreen();
    ASSERT_NE(screen, nullptr);
    auto saved = [&home] {
        Setting s;
        s.Load(home + "/setting.dat");
        return s.weaponStock;
    };
    {
        WeaponBag bag(nullptr, screen->player);
        ASSERT_EQ(bag.buttons.size(), 1u);
        bag.UpdateWeaponState(RD_ITEM_SWORD, 4);  // one change: the bag itself waits for five
        EXPECT_EQ(saved(), (std::vector<int>{RD_ITEM_SWORD, 5}));
        AppDelegate app;  // the application's hooks, as the platform calls them
        app.ApplicationDidEnterBackground();
        EXPECT_EQ(saved(), (std::vector<int>{RD_ITEM_SWORD, 4}));
        app.ApplicationWillEnterForeground();
        bag.UpdateWeaponState(RD_ITEM_SWORD, 3);
        screen->GameEnd();
        EXPECT_EQ(saved(), (std::vector<int>{RD_ITEM_SWORD, 3}));
    }
}

}  // namespace
