// Eating: a real fighter butts food lying on the floor and heals by what it has room for;
// the food plugin owns the food while its eating show plays.
#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "items/RDItemFood.h"
#include "items/weapons/RDItemSword.h"
#include "items/worldplugins/EatingInfo.h"
#include "items/worldplugins/RDWPFood.h"
#include "tests/support/ItemStage.h"

namespace {

class Eating : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        stage.ragdolls->AddRDWorldPlugin(plugin = new RDWPFood());
        eater = stage.AddFighter(0, 0, 520);
        stage.Tick(30);
    }
    // Food of that heal lying on the floor at x, as a mode drops it.
    RDItemFood* Lay(int heal, float x) {
        auto* food = new RDItemFood(0, heal, 3, &stage.physics, b2Vec2(x, 1.5f));
        food->SetAppearTime(800);
        food->SetGameSoundText(&stage.words);
        stage.ragdolls->AddItem(food);
        return food;
    }
    // The fighter strikes at the item with that part, as a tap on it does; ticks until the
    // strike is over, keeping how near the part came. Answers whether the item left the world.
    bool StrikeAt(RDItem* item, AttackTypeEnum type, BodyTypeEnum part = BODY_HEAD) {
        stage.Tick(20);  // the item has settled
        EXPECT_TRUE(eater->AttackControl(type, item->GetPosition(), 1, false));
        nearest = 1e9f;
        for (int i = 0; i < 60 && stage.InWorld(item) && eater->GetBone()->IsAttacking(); ++i) {
            stage.Tick();
            if (stage.InWorld(item))
                nearest =
                    std::min(nearest, b2Distance(eater->GetBone()->GetBodyPartPosition(part), item->GetPosition()));
        }
        return !stage.InWorld(item);
    }
    bool Eats(RDItemFood* food) { return StrikeAt(food, ATTACK_HEAD); }
    bool Holds(const EatingInfo* record, const RDItem* food) const {
        return std::find(record->foods.begin(), record->foods.end(), food) != record->foods.end();
    }

    ItemStage stage;
    RDWPFood* plugin = nullptr;
    Ragdoll* eater = nullptr;
    float nearest = 0;
};

TEST_F(Eating, AButtEatsTheFoodAndHealsWhatTheFighterHasRoomFor) {
    struct Case {
        int health;
        int heal;
        int gained;
    } cases[] = {{480, 100, 40}, {300, 100, 100}, {520, 100, 0}, {519, 1, 1}};
    int k = 0;
    for (const Case& c : cases) {
        eater->GetBone()->SetHealth(static_cast<float>(c.health));
        RDItemFood* food = Lay(c.heal, eater->GetPosition().x + 3);
        ASSERT_TRUE(Eats(food)) << c.health;
        EXPECT_FALSE(eater->GetBone()->IsAttacking());  // the butt ends at once
        EXPECT_EQ(eater->GetBone()->GetHealth(), c.health + c.gained) << c.health;
        EXPECT_EQ(food->uses, c.gained) << c.health;  // the food shows what was gained
        std::printf("eating: %d of 520 health, food worth %d: %d gained\n", c.health, c.heal, food->uses);
        EXPECT_EQ(food->owner, eater);
        ASSERT_EQ(plugin->eaters.size(), 1u);
        EXPECT_EQ(plugin->eaters[0]->ragdoll, eater);
        EXPECT_TRUE(Holds(plugin->eaters[0], food));
        EXPECT_EQ(stage.Played("eating"), ++k);
        // The show plays at the mouth until its heal number has faded (it fades as it is
        // drawn); then the food goes and the record stays, empty.
        int ticks = 0;
        while (Holds(plugin->eaters[0], food) && ticks < 100) {
            stage.Tick();
            stage.DrawFrame();
            ++ticks;
        }
        EXPECT_NEAR(ticks, c.gained > 0 ? 51 : 40, 2) << c.health;
        EXPECT_TRUE(plugin->eaters[0]->foods.empty());
        EXPECT_FALSE(stage.InWorld(food));
    }
}

TEST_F(Eating, TwoFoodsInARowShareTheRecordAndFinishEachOnItsOwn) {
    eater->GetBone()->SetHealth(100);
    RDItemFood* first = Lay(50, eater->GetPosition().x + 3);
    ASSERT_TRUE(Eats(first));
    for (int i = 0; i < 20; ++i) {
        stage.Tick();
        stage.DrawFrame();
    }
    RDItemFood* second = Lay(70, eater->GetPosition().x + 3);
    ASSERT_TRUE(Eats(second));
    ASSERT_EQ(plugin->eaters.size(), 1u);
    EatingInfo* record = plugin->eaters[0];
    ASSERT_EQ(record->foods.size(), 2u);
    EXPECT_EQ(eater->GetBone()->GetHealth(), 220);
    int firstGone = -1, secondGone = -1;
    for (int tick = 1; tick <= 120 && secondGone < 0; ++tick) {
        stage.Tick();
        stage.DrawFrame();
        if (firstGone < 0 && !Holds(record, first)) firstGone = tick;
        if (secondGone < 0 && !Holds(record, second)) secondGone = tick;
    }
    ASSERT_GT(firstGone, 0);
    EXPECT_GT(secondGone, firstGone);
}

TEST_F(Eating, AFighterThatLeavesWhileEatingTakesItsFoodAlong) {
    eater->GetBone()->SetHealth(100);
    RDItemFood* food = Lay(50, eater->GetPosition().x + 3);
    ASSERT_TRUE(Eats(food));
    stage.Tick(5);
    eater->ForceDead(0);
    stage.Tick();
    EXPECT_TRUE(stage.ragdolls->GetAllRagdolls().empty());
    EXPECT_TRUE(plugin->eaters.empty());  // the half-eaten food was deleted with the record
    EXPECT_TRUE(stage.ragdolls->GetItemList().empty());
    stage.Tick(60);
    EXPECT_TRUE(stage.ragdolls->GetItemList().empty());
}

TEST_F(Eating, OnlyTheHeadEatsAndOnlyFood) {
    eater->GetBone()->SetHealth(100);
    // A punch that reaches the food leaves it lying.
    RDItemFood* food = Lay(50, eater->GetPosition().x + 3);
    EXPECT_FALSE(StrikeAt(food, ATTACK_RIGHT_HAND, BODY_RIGHT_HAND));
    EXPECT_LT(nearest, 1.5f);
    EXPECT_TRUE(plugin->eaters.empty());
    EXPECT_EQ(eater->GetBone()->GetHealth(), 100);
    EXPECT_EQ(food->owner, nullptr);
    // A butt at a sword lying there is no meal.
    food->alive = false;
    auto* sword = stage.Lay<RDItemSword>(eater->GetPosition().x - 3);
    EXPECT_FALSE(StrikeAt(sword, ATTACK_HEAD));
    EXPECT_LT(nearest, 1.5f);
    EXPECT_TRUE(plugin->eaters.empty());
    EXPECT_EQ(sword->owner, nullptr);
    EXPECT_EQ(eater->GetBone()->GetHealth(), 100);
}

}  // namespace
