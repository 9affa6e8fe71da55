// The weapon button as a player meets it: tapped through the real touch road, drawn with its
// icon and count in the owner's tint.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bags/WeaponItem.h"
#include "game/bags/WeaponItemDelegate.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "tests/support/game/FightGame.h"

namespace {

// Records every reported item in order, repeats included, so a test can check both who was tapped
// and how often.
class Taps : public WeaponItemDelegate {
public:
    void DidSelectWeapon(WeaponItem* item) override { taps.push_back(item); }
    std::vector<WeaponItem*> taps;
};

class WeaponButton : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a game that did not start.
    void SetUp() override { ASSERT_TRUE(game.Ready()); }
    // Draws the button every frame in that colour; one frame.
    void DrawIn(WeaponItem* item, GameColor colour) {
        // The item is held as a raw pointer and the colour as a copy: once the item is gone, no
        // frame may run until draw has been replaced.
        game.draw = [item, colour](GameGraphic* g) {
            g->SetColor(colour.r, colour.g, colour.b, colour.a);
            item->Draw(g);
        };
        game.Frames();
    }
    FightGame game;
    Taps taps;
};

TEST_F(WeaponButton, ATapReachesItsOwnerOnlyOnceADelegateIsSet) {
    // The button is 9 wide and centred on (10, -5), so it reaches 4.5 to either side. The tap at
    // (12, -3) is 2 off on both axes and lands inside; the one at (15, -5) is 5 to the right and
    // misses.
    WeaponItem item(RD_ITEM_SWORD, 3, b2Vec2(10, -5), 9);
    game.update = [&item] { item.Update(); };
    game.Tap(b2Vec2(12, -3));
    EXPECT_TRUE(taps.taps.empty());  // no delegate yet
    item.delegate = &taps;
    game.Tap(b2Vec2(12, -3));
    game.Tap(b2Vec2(15, -5));  // beside the frame
    EXPECT_EQ(taps.taps, std::vector<WeaponItem*>{&item});

    // Set after construction and unlike the constructor's arguments, so the clone can only have
    // these values by copying them from the item.
    item.cost = 120;
    item.power = 40;
    item.equipped = true;
    std::unique_ptr<WeaponItem> copy(item.Clone());
    EXPECT_EQ(copy->type, RD_ITEM_SWORD);
    EXPECT_EQ(copy->count, 3);
    EXPECT_EQ(copy->cost, 120);
    EXPECT_EQ(copy->power, 40);
    EXPECT_TRUE(copy->equipped);
    EXPECT_EQ(copy->GetPosition(), b2Vec2(10, -5));
    EXPECT_FLOAT_EQ(copy->button->GetWidth(), 9);
    // From here on only the clone is updated. A tap on its very centre that leaves the list at one
    // entry shows that Clone does not carry the delegate over.
    game.update = [&copy] { copy->Update(); };
    game.Tap(b2Vec2(10, -5));
    EXPECT_EQ(taps.taps.size(), 1u);  // the clone has no delegate
}

// One row of the table. The text and the empty flag are checked apart, because a button without a
// number need not be empty: an infinite stock shows none and is not.
struct Look {
    RDItemTypeEnum type;
    int count;
    const char* icon;
    const char* text;  // null: no number
    bool empty;
};

TEST_F(WeaponButton, ShowsItsIconAndCountAsTheStockStands) {
    // Zero is drawn as dashes, while a negative count is drawn as it stands; both count as empty.
    // The last row is a type made by a cast, which must fall back to the unknown icon and still
    // show its count.
    const Look looks[] = {
        {RD_ITEM_SHURIKEN, 0, "game_images/weapon_trade/shuriken", "--", true},
        {RD_ITEM_SHURIKEN, 1, "game_images/weapon_trade/shuriken", "1", false},
        {RD_ITEM_AXE, -2, "game_images/weapon_trade/axe", "-2", true},
        {RD_ITEM_LIGHTSABER, INFINITE_WEAPON_COUNT, "game_images/weapon_trade/lightsaber", nullptr, false},
        {RD_ITEM_NONE, 5, "game_images/weapon_trade/unknown", nullptr, false},
        {RD_ITEM_ROCK, 4, "game_images/weapon_trade/unknown", "4", false},  // no button of its own
        {static_cast<RDItemTypeEnum>(77), 2, "game_images/weapon_trade/unknown", "2", false},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.icon + std::string(" ") + std::to_string(l.count));
        WeaponItem item(l.type, l.count, b2Vec2(-20, 5), 9);
        EXPECT_EQ(item.IsEmpty(), l.empty);
        DrawIn(&item, GameColor(1, 1, 1, 1));
        const auto icons = game.DrawsOf(game.Image(l.icon));
        ASSERT_EQ(icons.size(), 1u);
        const bool number = l.text != nullptr;
        EXPECT_NEAR(FightGame::Centre(icons[0]).y, number ? 6 : 5, 0.01f);  // raised above its number
        // The icon is 0.8 of the button: 0.8 x 9 = 7.2.
        EXPECT_NEAR(FightGame::Size(icons[0]).x, 7.2f, 0.01f);
        EXPECT_EQ(game.Strings(), number ? std::vector<std::string>{l.text} : std::vector<std::string>{});
        if (number) {
            const FightGame::Text* t = game.FindText(l.text);
            EXPECT_NEAR(t->at.y, 3.5f, 0.01f);  // its top 1.5 below the centre
            EXPECT_EQ(t->anchorY, 1);
        }
    }
}

TEST_F(WeaponButton, TakesTheOwnersTintAndGrowsWithItsSize) {
    WeaponItem item(RD_ITEM_GLOVE, 7, b2Vec2(0, 0), 9);
    DrawIn(&item, GameColor(0.5f, 1, 0.5f, 0.8f));
    const auto frame = game.DrawsOf(game.Image("game_images/weapon_trade/frame"));
    const auto icon = game.DrawsOf(game.Image("game_images/weapon_trade/glove"));
    ASSERT_EQ(frame.size(), 1u);
    ASSERT_EQ(icon.size(), 1u);
    for (const auto* d : {frame[0], icon[0]}) {
        // The picture takes 0.7 of the owner's alpha: 0.7 x 0.8 = 0.56. Full green multiplied by
        // that alpha gives 0.56 again.
        EXPECT_NEAR(d->draw.colors[3], 0.56f, 1e-3f);
        EXPECT_NEAR(d->draw.colors[1], 0.56f, 1e-3f);  // green, premultiplied
    }
    const FightGame::Text* t = game.FindText("7");
    ASSERT_NE(t, nullptr);
    // The number is darkened to 0.3 of the tint, so red 0.5 becomes 0.15 and green 1 becomes 0.3,
    // while its alpha matches the picture's.
    EXPECT_NEAR(t->color.r, 0.15f, 0.01f);
    EXPECT_NEAR(t->color.g, 0.3f, 0.01f);
    EXPECT_NEAR(t->color.a, 0.56f, 0.01f);
    EXPECT_NEAR(t->size, 2, 0.01f);

    // Everything scales with the size: the icon to 0.8 x 12 = 9.6, the text from 2 to about 2.67,
    // and the text's top from 1.5 to 1.5 x 12 / 9 = 2 below the centre.
    item.SetSize(12);
    DrawIn(&item, GameColor(1, 1, 1, 1));
    EXPECT_NEAR(FightGame::Size(game.DrawsOf(game.Image("game_images/weapon_trade/glove"))[0]).x, 9.6f, 0.01f);
    t = game.FindText("7");
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->size, 2 * 12 / 9.0f, 0.01f);
    EXPECT_NEAR(t->at.y, -2, 0.01f);
    EXPECT_EQ(GAME_CONTEXT->graphic->color.a, 1);  // the colour is given back
}

}  // namespace
