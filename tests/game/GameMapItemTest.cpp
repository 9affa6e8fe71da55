// Map cards: the picture of each map (blank for any other id), the best result of the mode
// read from the settings (the first pair of the map, an odd last entry ignored), five stars
// lit up to the result, grey lines without one, and no tap on a transparent card.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameMapItem.h"
#include "platform/RecordingBackend.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "tests/support/FightStage.h"

namespace {

struct CardStage : FightStage {
    CardStage() {
        setting = new Setting();
        context->setting = setting;
    }
    // The draws of one card, in order.
    std::vector<platform::RecordedCommand> DrawCard(GameMapItem& card) {
        Graphic()->BeginDraw();
        card.Draw(Graphic());
        Render();
        std::vector<platform::RecordedCommand> out;
        for (const platform::RecordedCommand* c : Log()->Draws()) out.push_back(*c);
        return out;
    }
    Setting* setting;
};

// A draw's colour, straight alpha (the renderer premultiplies).
GameColor ColourOf(const platform::RecordedCommand& c) {
    const float a = c.draw.colors[3];
    return a > 0 ? GameColor(c.draw.colors[0] / a, c.draw.colors[1] / a, c.draw.colors[2] / a, a)
                 : GameColor(0, 0, 0, 0);
}

bool Gold(const GameColor& c) { return std::abs(c.r - 0.9f) < 0.02f && std::abs(c.b - 0.3f) < 0.02f; }
bool Grey(const GameColor& c) { return std::abs(c.r - 0.75f) < 0.02f && std::abs(c.b - 0.75f) < 0.02f; }

}  // namespace

TEST(GameMapItem, EachMapHasItsCardAndAnyOtherIdABlankOne) {
    CardStage stage;
    for (int id : {0, 3, 4, 11, 12, -1}) {
        SCOPED_TRACE(id);
        GameMapItem card(static_cast<SceneMapEnum>(id));
        const char* name = id >= 0 && id < MAP_COUNT ? GameMapItem::CardImage(id) : "framework_images/blank";
        EXPECT_EQ(card.card->CurrentImage(), stage.context->imageManager->GetImageByName(name));
    }
    EXPECT_STREQ(GameMapItem::CardImage(4), "game_images/map/map_grass");
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
}

TEST(GameMapItem, TheResultIsTheFirstPairOfTheMap) {
    CardStage stage;
    GameMapItem card(MAP_GRASS);
    struct Case {
        std::vector<int> list;
        int score;
    } cases[] = {
        {{}, 0}, {{4, 3}, 3}, {{1, 9, 4, 3, 4, 7}, 3}, {{0, 2, 4}, 0}, {{4}, 0}, {{3, 4, 5, 6}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(card.GetModeScore(c.list), c.score);
    char text[16];
    for (auto [t, s] : {std::pair<int, const char*>{65, "0:1:5"}, {0, "0:0:0"}, {3725, "1:2:5"}}) {
        GameMapItem::TimeText(t, text, sizeof(text));
        EXPECT_STREQ(text, s);
    }
}

TEST(GameMapItem, StarsLightUpToTheResultAndLinesWithoutOneAreGrey) {
    CardStage stage;
    GameMapItem card(MAP_CAVE);
    card.card->position.Set(0, 0);
    card.card->width = 24;
    card.card->height = 16;
    card.showStars = true;
    for (auto [stars, lit] : {std::pair<int, int>{3, 3}, {9, 5}, {0, 0}}) {
        SCOPED_TRACE(stars);
        stage.setting->extremeStars = {1, 5, MAP_CAVE, stars};
        const auto draws = stage.DrawCard(card);
        ASSERT_EQ(draws.size(), 6u);  // the card, five stars
        for (int i = 0; i < 5; ++i) {
            const GameColor c = ColourOf(draws[1 + i]);
            EXPECT_EQ(Gold(c), i < lit) << i;
            EXPECT_EQ(Grey(c), i >= lit) << i;
            EXPECT_NEAR(c.a, i < lit ? 1 : 0.5f, 0.01f);
        }
        // In a row from left to right.
        auto at = [&](int i) {
            float x, y, z;
            draws[i].draw.transform.Apply(draws[i].draw.vertices[0], draws[i].draw.vertices[1], 0, x, y, z);
            return b2Vec2(x, y);
        };
        for (int i = 2; i < 6; ++i) {
            EXPECT_GT(at(i).x, at(i - 1).x);
            EXPECT_FLOAT_EQ(at(i).y, at(1).y);
        }
    }
    // A fading card fades its stars; the colour of the caller is kept.
    card.card->alpha = 0.5f;
    stage.Graphic()->SetColor(1, 1, 1, 1);
    const auto faded = stage.DrawCard(card);
    EXPECT_NEAR(ColourOf(faded[0]).a, 0.5f, 0.01f);
    EXPECT_NEAR(ColourOf(faded[5]).a, 0.25f, 0.01f);
    EXPECT_EQ(stage.Graphic()->color.a, 1);

    // Kill count and time without a result: grey; with one: green.
    card.card->alpha = 1;
    card.showStars = false;
    card.showKills = true;
    stage.setting->shootingBest = {};
    auto grey = stage.DrawCard(card);
    ASSERT_GE(grey.size(), 2u);
    EXPECT_TRUE(Grey(ColourOf(grey.back())));
    stage.setting->shootingBest = {MAP_CAVE, 12};
    auto green = stage.DrawCard(card);
    EXPECT_NEAR(ColourOf(green[1]).g, 0.7f, 0.02f);
    card.showKills = false;
    card.showTime = true;
    stage.setting->meteorBest = {MAP_CAVE, 65};
    green = stage.DrawCard(card);
    EXPECT_NEAR(ColourOf(green.back()).g, 0.7f, 0.02f);
}

TEST(GameMapItem, ATransparentCardCannotBeTapped) {
    CardStage stage;
    GameMapItem card(MAP_FLAT_SHIP);
    card.card->position.Set(10, 5);
    card.card->width = 24;
    card.card->height = 16;
    EXPECT_TRUE(card.CheckPoint(b2Vec2(12, 6)));
    EXPECT_FALSE(card.CheckPoint(b2Vec2(30, 6)));
    card.card->alpha = 0;
    EXPECT_FALSE(card.CheckPoint(b2Vec2(12, 6)));
    card.card->alpha = 0.01f;
    EXPECT_TRUE(card.CheckPoint(b2Vec2(12, 6)));
}
