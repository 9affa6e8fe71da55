// Food lying in a stepped world and eaten at a real fighter's mouth (the test stands in for
// the food plugin, which owns food while it is eaten).
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "items/RDItemFood.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"
#include "tests/support/ItemStage.h"

namespace {

// Checks food through two ways of running it. Food handed to the ragdoll world is advanced by the
// stage's ticks, while food a test keeps for itself stays out of the world and must be updated and
// drawn by hand. Setting an owner starts the eating, after which the food follows the fighter's
// mouth and its heal number fades with each draw.
class Food : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
    }
    // Returns a raw pointer that the caller must place: either a unique_ptr holds it or AddItem
    // hands it to the world.
    RDItemFood* Make(int kind, int heal, float x = 3) {
        auto* food = new RDItemFood(kind, heal, 3, &stage.physics, b2Vec2(x, 1.5f));
        food->SetGameSoundText(&stage.words);
        return food;
    }
    ItemStage stage;
};

TEST_F(Food, EachKindHasItsPictureAndOthersShowTheFirst) {
    const char* images[] = {"game_images/rdworld/food1", "game_images/rdworld/food2", "game_images/rdworld/food3",
                            "game_images/rdworld/food4", "game_images/rdworld/food5"};
    struct Case {
        // Kinds 0 to 4 map to their own picture; 5, -1 and 1000 lie outside that range and fall
        // back to index 0.
        int kind;
        int image;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {-1, 0}, {1000, 0}};
    for (const Case& c : cases) {
        std::unique_ptr<RDItemFood> food(Make(c.kind, 50));
        EXPECT_EQ(food->sprite->CurrentImage(), stage.Image(images[c.image])) << c.kind;
        EXPECT_EQ(food->type, RD_ITEM_FOOD);
        EXPECT_FALSE(food->IsWeapon());
        EXPECT_NEAR(food->width, 3, 1e-4f);
        const auto* circle = static_cast<const b2CircleShape*>(food->body->GetFixtureList()->GetShape());
        EXPECT_NEAR(circle->m_radius, 1.35f, 1e-5f);
    }
}

TEST_F(Food, FoodWithoutAnAppearTimeFadesAtOnceAndNeverHealsBelowZero) {
    RDItemFood* food = Make(2, 40);
    stage.ragdolls->AddItem(food);
    stage.Tick();
    EXPECT_LT(food->alpha, 1);
    EXPECT_TRUE(food->IsUsable());
    // Starts at 1 because the tick above already counts towards the 100.
    int gone = 1;
    while (stage.InWorld(food) && gone < 200) {
        stage.Tick();
        ++gone;
    }
    EXPECT_NEAR(gone, 100, 1);

    std::unique_ptr<RDItemFood> spoilt(Make(0, -30));
    EXPECT_EQ(spoilt->uses, 0);
}

TEST_F(Food, EatenFoodShrinksAtTheMouthAndItsHealNumberKeepsItAlive) {
    Ragdoll* eater = stage.AddFighter(0);
    stage.Tick(30);
    struct Case {
        int heal;
        int lastTick;  // the update after which it is dead (the number: 50 draws, give or take one)
    } cases[] = {{80, 51}, {0, 40}, {-5, 40}};
    for (const Case& c : cases) {
        std::unique_ptr<RDItemFood> food(Make(3, 100));
        // Must come before SetOwner, which sets the number's opacity from uses: 80 gives 1, while
        // 0 and -5 give 0.
        food->uses = c.heal;  // what the plugin credits
        stage.sound->played.clear();
        stage.words.words.clear();
        food->SetOwner(eater);
        EXPECT_GE(food->uses, 0);
        EXPECT_EQ(stage.Played("eating"), 1);
        EXPECT_EQ(food->scoreAlpha, c.heal > 0 ? 1 : 0);
        const b2Vec2 start = food->scorePosition;
        int diedAt = -1;
        for (int tick = 1; tick <= 80 && diedAt < 0; ++tick) {
            stage.Tick();
            // This food was never added to the world, so stage.Tick() moves only the eater; the
            // food needs its own update afterwards to catch up with the head's new position.
            food->Update(stage.context.get());
            b2Body* head = eater->GetBody(BODY_HEAD);
            // A quarter turn (1.5708 radians) back from the head's angle, half a unit from its
            // centre.
            const b2Vec2 mouth = head->GetPosition() + 0.5f * GameUtility::RotToVec(head->GetAngle() - 1.5708f);
            EXPECT_LT(b2Distance(food->GetPosition(), mouth), 1e-4f) << tick;
            if (tick == 16) {
                EXPECT_EQ(stage.WordsOf(SOUND_TEXT_EATING), 1);  // the delay is over: eating starts
            }
            if (tick == 29) {
                EXPECT_EQ(food->alpha, 1);
            }
            // Drawing is what ages the number: at 0.02 opacity a draw, 1 reaches 0 after 50 draws,
            // so the update at tick 51 finds the food finished.
            food->Draw(stage.Graphic());
            stage.Render();
            if (!food->alive) diedAt = tick;
        }
        // Repeated float subtraction may cost or save one draw, so only the case with a number
        // gets a tolerance.
        EXPECT_NEAR(diedAt, c.lastTick, c.heal > 0 ? 1 : 0) << c.heal;
        EXPECT_EQ(stage.WordsOf(SOUND_TEXT_EATING), 2);
        EXPECT_NEAR(food->sprite->width, 0.2f * 3, 1e-4f);  // a fifth of its size at the end
        if (c.heal > 0) {
            EXPECT_LE(food->scoreAlpha, 0);
            EXPECT_NEAR(food->scorePosition.y - start.y, 2.5f, 0.06f);  // rose while it faded
        }
    }
}

TEST_F(Food, TheHealNumberIsGreenText) {
    Ragdoll* eater = stage.AddFighter(0);
    stage.Tick(30);
    std::unique_ptr<RDItemFood> food(Make(1, 80));
    food->SetOwner(eater);
    stage.Camera()->position = food->scorePosition;
    stage.Camera()->UpdateCamera();
    food->DrawScore(stage.Graphic());
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 1u);  // the text's label
    const float* c = draws[0]->draw.colors;
    EXPECT_NEAR(c[3], 1, 1e-3f);
    EXPECT_NEAR(c[1], 1, 1e-3f);
    EXPECT_LT(c[0], 0.2f);
    // The label went out at full opacity and the 0.02 came off afterwards.
    EXPECT_NEAR(food->scoreAlpha, 0.98f, 1e-5f);
}

}  // namespace
