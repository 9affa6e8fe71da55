// The gem cards: their parts laid out around a card, the label and price a player reads,
// and a tap on the icon through the real touch road.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/gems/GemItem.h"
#include "game/gems/GemItemDelegate.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "tests/support/game/FightGame.h"

namespace {

// Records each card reported as tapped and checks a card's layout, texts and tint against it. The
// fixture installs draw and update callbacks on the game, runs frames so the card is really drawn
// or touched, then reads back the strings and image draws or the recorded taps. The callbacks
// refer to cards local to a test, so a callback must be replaced or cleared before frames run
// after its card is gone.
class Chosen : public GemItemDelegate {
public:
    void DidSelectGem(GemItem* item) override { chosen.push_back(item); }
    std::vector<GemItem*> chosen;
};

class GemCard : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a game that isn't
    // ready.
    void SetUp() override { ASSERT_TRUE(game.Ready()); }
    void TearDown() override {
        // The test's local cards are already destroyed here, yet both callbacks may still refer to
        // them.
        game.update = nullptr;
        game.draw = nullptr;
    }
    // Sets white at the given alpha before the card draws, so any other tint found afterwards is
    // the card's own.
    void Show(GemItem* card, float alpha = 1) {
        game.draw = [card, alpha](GameGraphic* g) {
            g->SetColor(1, 1, 1, alpha);
            card->Draw(g);
        };
        game.Frames();
    }
    FightGame game;
    Chosen chosen;
};

TEST_F(GemCard, ItsPartsFollowTheIconsSize) {
    GemItem card(GEM_SNIPER, &chosen);
    card.SetSize(10.5f);
    card.SetPosition(b2Vec2(8, -4));
    // About 0.808, which makes the frame about 16.15 wide and 14.54 high.
    const float s = 10.5f / 13;
    EXPECT_FLOAT_EQ(card.GetScale(), s);
    EXPECT_FLOAT_EQ(card.icon->width, 10.5f);
    EXPECT_FLOAT_EQ(card.icon->height, 10.5f);  // a square picture
    EXPECT_FLOAT_EQ(card.button->GetWidth(), 10.5f);
    EXPECT_FLOAT_EQ(card.cardFrame->width, 10.5f + 7 * s);
    EXPECT_FLOAT_EQ(card.cardFrame->height, 10.5f + 5 * s);
    EXPECT_FLOAT_EQ(card.priceTag->width, card.cardFrame->width / 2);
    EXPECT_EQ(card.cardFrame->position, b2Vec2(8, -4));
    EXPECT_NEAR(card.icon->position.y, -4 + 2 * s, 1e-5f);
    // Puts the tag's left edge on the frame's: both lie at about x = -0.08.
    EXPECT_NEAR(card.priceTag->position.x, 8 + card.priceTag->width / 2 - card.cardFrame->width / 2, 1e-5f);
    EXPECT_NEAR(card.priceTag->position.y, -4 - card.cardFrame->height / 2 - 2 * s, 1e-5f);

    game.update = [&card] { card.Update(); };
    game.Tap(b2Vec2(9, -3));
    // Here x is about 15.88, inside the frame's edge at 16.08 but beyond the icon's at 13.25.
    game.Tap(b2Vec2(8 + card.cardFrame->width / 2 - 0.2f, -4));  // the frame's edge is not the icon
    // One entry covers both taps: the first was reported once, the second not at all.
    EXPECT_EQ(chosen.chosen, std::vector<GemItem*>{&card});
}

struct Priced {
    GemType type;
    // Above zero is a cost in coins, 0 reads as free, and -1 asks for an advert and changes the
    // frame.
    int price;
    std::vector<std::string> texts;
    const char* frame;
};

TEST_F(GemCard, ShowsItsLabelAndWhatItCosts) {
    // Supplies the 12 in the skip gem's label.
    game.Record()->bestWave = 12;
    const Priced cases[] = {
        {GEM_SKIP, 30, {"第12波", "花费:", "30"}, "game_images/menu/gem/frame"},
        {GEM_LEVELUP, 0, {"增加50力气值", "免费"}, "game_images/menu/gem/frame"},
        {GEM_MORE_BARRIER, -1, {"双环", "看广告"}, "game_images/menu/gem/frame_vid"},
        {static_cast<GemType>(9), 5, {"花费:", "5"}, "game_images/menu/gem/frame"},  // no gem: no icon, no label
    };
    for (const Priced& c : cases) {
        SCOPED_TRACE(c.type);
        GemItem card(c.type, &chosen);
        card.SetSize(10.5f);
        card.price = c.price;
        Show(&card, 0.8f);
        std::vector<std::string> texts = game.Strings();
        // Both lists are sorted, so drawing order doesn't matter, but a missing, extra or repeated
        // text still fails.
        std::sort(texts.begin(), texts.end());
        std::vector<std::string> expected = c.texts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(game.DrawsOf(game.Image(c.frame)).size(), 1u);
        if (c.type <= GEM_MORE_BARRIER) {
            EXPECT_EQ(game.DrawsOf(game.Image(GemItem::IconName(c.type))).size(), 1u);
        }
    }
    // the price follows its label a little to the right and lower
    GemItem card(GEM_SPEED, &chosen);
    card.SetSize(10.5f);
    card.price = 200;
    Show(&card);
    const FightGame::Text* label = game.FindText("花费:");
    // Copied out, so the comparisons below don't need the label's pointer after the second lookup.
    const b2Vec2 labelAt = label->at;
    const FightGame::Text* price = game.FindText("200");
    EXPECT_GT(price->at.x, labelAt.x + 0.5f);
    EXPECT_NEAR(price->at.y, labelAt.y - 0.1f * card.GetScale(), 1e-3f);
    EXPECT_NEAR(price->color.r, 0.7f, 0.01f);
    // the icon: light blue for the first gems, white for the last three
    const auto icon = game.DrawsOf(game.Image("game_images/menu/gem/speed"));
    // Must be fatal, because the next lines index the first draw.
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_NEAR(icon[0]->draw.colors[0], 0.5f, 1e-3f);
    EXPECT_NEAR(icon[0]->draw.colors[2], 1, 1e-3f);
}

}  // namespace
