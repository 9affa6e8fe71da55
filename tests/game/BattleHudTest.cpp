// The battle HUD on a real fight: cards of real fighters that arrive, are beaten and leave
// the ragdoll world, stepped frame by frame through the whole game's loop.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/hud/AvatarInfo.h"
#include "game/hud/BotInfo.h"
#include "game/hud/InfoDisplayer.h"
#include "game/hud/InfoRow.h"
#include "game/hud/InfoSlot.h"
#include "game/hud/PlayerInfo.h"
#include "game/hud/VersusInfoDisplayer.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "tests/support/game/FightGame.h"

namespace {

// Slot 0 is the rightmost of the enemy row; a higher k lies farther left.
float SlotX(int k) { return InfoRow::SlotPosition(k, true).x; }

// Hooks the HUD into the fight's callbacks, so Frames updates and draws it and a fighter leaving
// the world reaches GoodbyeRagdoll. The tests compare the HUD's own slots and cards with the
// images and texts the game recorded.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        hud = std::make_unique<InfoDisplayer>(game.player);
        game.update = [this] { hud->Update(); };
        game.draw = [this](GameGraphic* g) { hud->Draw(g); };
        game.goodbye = [this](Ragdoll* r) { hud->GoodbyeRagdoll(r); };
    }
    // The callbacks reach the HUD through this fixture, so they are cleared before it is
    // destroyed; game lives on until the fixture itself goes.
    void TearDown() override {
        game.update = nullptr;
        game.draw = nullptr;
        game.goodbye = nullptr;
        hud.reset();
    }
    Ragdoll* Enemy(float x) {
        Ragdoll* r = game.AddStill(x);
        hud->AddRagdoll(r);
        return r;
    }
    // Matches by fighter, so it finds a card only until the goodbye, which nulls avatar->ragdoll.
    // Tests that follow a leaving card fetch it before Remove.
    BotInfo* CardOf(Ragdoll* r) {
        for (BotInfo* c : hud->enemyCards)
            if (c->avatar->ragdoll == r) return c;
        return nullptr;
    }
    // Beaten, with no dying time left: the world removes it in the next frame.
    static void Remove(Ragdoll* r) { r->ForceDead(0); }

    FightGame game;
    std::unique_ptr<InfoDisplayer> hud;
};

TEST_F(Hud, CardsSlideInAndTheRowClosesUpWhenTheMiddleOneLeaves) {
    Ragdoll* a = Enemy(10);
    Ragdoll* b = Enemy(20);
    Ragdoll* c = Enemy(30);
    ASSERT_EQ(hud->enemySlots.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // Slots step left from the right edge: for k = 2 the centre is 2 + 3.15 + 2 * 8.3 = 21.75
        // away from it.
        EXPECT_NEAR(hud->enemySlots[k]->position.x, WORLD_WIDTH / 2 - 2 - 3.15f - k * 8.3f, 1e-4f);
        EXPECT_NEAR(hud->enemySlots[k]->position.y, WORLD_HEIGHT / 2 - 2 - 3.15f, 1e-4f);
    }
    BotInfo* third = CardOf(c);
    game.Frames();
    EXPECT_GT(third->avatar->position.y, hud->enemySlots[2]->position.y + 3);  // coming down from above
    EXPECT_LT(third->avatar->opacity, 0.1f);
    // With the frame before, 17 frames complete an arrival; other tests use Frames(17) to start
    // from a settled card.
    game.Frames(16);
    EXPECT_FALSE(third->IsAnimation());
    EXPECT_NEAR(third->avatar->position.y, hud->enemySlots[2]->position.y, 1e-3f);
    EXPECT_EQ(third->avatar->opacity, 1);

    Remove(b);
    game.Frames();  // the world removes it: its card hides and frees its slot
    ASSERT_EQ(game.left, std::vector<Ragdoll*>{b});
    EXPECT_TRUE(hud->enemySlots[1]->IsEmpty());
    game.Frames();  // the third card sets off for the middle slot
    EXPECT_EQ(third->slot, hud->enemySlots[1]);
    EXPECT_TRUE(third->IsAnimation());
    // Counting the frame that assigned the slot, the checks fall at frames 6, 14 and 22: still
    // waiting, under way, and past the 5 + 15 = 20 ticks the move takes.
    game.Frames(5);
    EXPECT_NEAR(third->avatar->position.x, SlotX(2), 1e-3f);  // 5 ticks of waiting
    game.Frames(8);
    EXPECT_GT(third->avatar->position.x, SlotX(2) + 0.5f);  // on its way rightwards
    EXPECT_LT(third->avatar->position.x, SlotX(1) - 0.01f);
    game.Frames(8);  // 15 ticks of motion
    EXPECT_NEAR(third->avatar->position.x, SlotX(1), 1e-3f);
    EXPECT_FALSE(third->IsAnimation());
    EXPECT_EQ(hud->enemyCards.size(), 2u);  // the faded card is gone

    // The third card gave up this slot when it moved to the middle, so the row has a free place
    // and need not grow.
    Ragdoll* d = Enemy(40);  // the last slot again, not a fourth one
    EXPECT_EQ(hud->enemySlots.size(), 3u);
    EXPECT_EQ(CardOf(d)->slot, hud->enemySlots[2]);
    EXPECT_EQ(CardOf(a)->slot, hud->enemySlots[0]);
}

// At the goodbye the card drops its fighter pointer and keeps the skin, which no longer points
// back to a delegate. That lets the head be drawn after the fighter is deleted.
TEST_F(Hud, TheLeavingFightersFaceOutlivesItAndIsFreedOnce) {
    Ragdoll* bot = Enemy(15);
    game.Frames(17);
    RDSkin* skin = bot->GetSkin();
    GameImage* head = game.Image("game_images/skin/stick/head");
    // Heads can also be drawn on the fighters in the arena, so only those centred within 10 units
    // of the top edge count as the HUD's.
    auto hudHeads = [&] {
        int n = 0;
        for (const auto* d : game.DrawsOf(head)) n += FightGame::Centre(d).y > WORLD_HEIGHT / 2 - 10;
        return n;
    };
    EXPECT_EQ(hudHeads(), 2);  // the player's panel and the bot's card
    Remove(bot);
    game.Frames();
    BotInfo* card = hud->enemyCards.at(0);
    EXPECT_EQ(card->avatar->ragdoll, nullptr);
    EXPECT_EQ(card->avatar->keptSkin, skin);
    EXPECT_EQ(skin->GetDelegate(), nullptr);
    game.Frames(5);  // the fighter is deleted; its face still slides out with the card
    EXPECT_EQ(hudHeads(), 2);
    // 1 + 5 + 12 = 18 frames after Remove the card has finished hiding and is erased, which leaves
    // the player's own head.
    game.Frames(12);
    EXPECT_TRUE(hud->enemyCards.empty());
    EXPECT_EQ(hudHeads(), 1);
}

TEST_F(Hud, HealthBelowOneReadsAsDashes) {
    Ragdoll* bot = Enemy(15);
    game.Frames(17);
    // The number is cut, not rounded: 57.9 reads 57. By the same cut 0.4 would read 0, so values
    // below 1 show dashes, while exactly 1 is still a number.
    struct Case {
        float health;
        const char* text;
    } cases[] = {{0.4f, "---"}, {1.0f, "1"}, {57.9f, "57"}};
    for (const Case& c : cases) {
        bot->GetBone()->health = c.health;  // worn down by blows
        game.Frames();
        const FightGame::Text* t = game.FindText(c.text);
        ASSERT_NE(t, nullptr) << c.health;
        EXPECT_NEAR(t->at.x, SlotX(0), 1e-3f);
        // The text hangs 0.55 * 6.3 = 3.465 below the slot's centre.
        EXPECT_NEAR(t->at.y, hud->enemySlots[0]->position.y - 0.55f * 6.3f, 1e-3f);
        EXPECT_NEAR(t->color.r, 0.85f, 0.01f);
    }
}

TEST_F(Hud, ACardWhoseFighterLeavesWhileItSlidesInLeavesFromWhereItIs) {
    Ragdoll* bot = Enemy(15);
    game.Frames(6);
    BotInfo* card = CardOf(bot);
    const float y = card->avatar->position.y;
    // Makes sure the card is still well above its slot; once settled, it could not show a jump.
    ASSERT_GT(y, hud->enemySlots[0]->position.y + 0.1f);
    Remove(bot);
    game.Frames();
    // The arrival must be dropped when the hide begins, or two animations would move the same card
    // in opposite directions.
    EXPECT_EQ(card->showTag, 0);
    EXPECT_NEAR(card->avatar->position.y, y, 0.05f);  // no jump to the slot
    EXPECT_EQ(card->avatar->opacity, 1);
    float last = card->avatar->position.y;
    // Stops 15 frames after Remove because card is a raw pointer and a card that has finished
    // hiding is erased. Equal heights pass; only a step down fails.
    for (int i = 0; i < 14; ++i) {
        game.Frames();
        EXPECT_GE(card->avatar->position.y, last) << i;
        last = card->avatar->position.y;
    }
}

TEST_F(Hud, ARowThatEmptiedStartsAgainAtItsFirstSlotAndThePlayerHasNoCard) {
    Ragdoll* a = Enemy(10);
    Ragdoll* b = Enemy(20);
    game.Frames(17);
    hud->GoodbyeRagdoll(game.player);  // the player has no card: nothing changes
    EXPECT_EQ(hud->enemyCards.size(), 2u);
    // A goodbye for a fighter without a card must not start hiding someone else's.
    EXPECT_EQ(hud->enemyCards[0]->hideTag, 0);
    Remove(a);
    Remove(b);
    game.Frames(20);
    EXPECT_TRUE(hud->enemyCards.empty());
    // Slots outlast their cards: both are empty now, so the newcomer takes the first and the row
    // stays at two.
    Ragdoll* c = Enemy(30);
    EXPECT_EQ(CardOf(c)->slot, hud->enemySlots[0]);
    EXPECT_EQ(hud->enemySlots.size(), 2u);
}

TEST_F(Hud, WhilePausedCardsStandStillButStillDraw) {
    Ragdoll* bot = Enemy(15);
    // Pausing in the middle of the arrival matters: a settled card would stand still anyway.
    game.Frames(5);
    const b2Vec2 at = CardOf(bot)->avatar->position;
    const float opacity = CardOf(bot)->avatar->opacity;
    GAME_CONTEXT->paused = true;
    game.Frames(10);
    EXPECT_EQ(CardOf(bot)->avatar->position, at);
    EXPECT_EQ(CardOf(bot)->avatar->opacity, opacity);
    EXPECT_NE(game.FindText("100"), nullptr);
    GAME_CONTEXT->paused = false;
    // 5 + 12 = 17 frames outside the pause complete the arrival, so the animation goes on from
    // where it stopped and the 10 paused frames do not count.
    game.Frames(12);
    EXPECT_FALSE(CardOf(bot)->IsAnimation());
}

TEST_F(Hud, ThePlayersPanelShowsLevelExperienceCoinsAndAFullBarForANextLevelOfZero) {
    Setting* s = game.Record();
    s->level = 7;
    s->experience = 300;
    s->nextLevelScore = 1200;
    s->coins = 4321;
    game.Frames();
    EXPECT_NE(game.FindText("7"), nullptr);
    EXPECT_NE(game.FindText("300 - 1200"), nullptr);
    const FightGame::Text* coins = game.FindText("4321");
    ASSERT_NE(coins, nullptr);
    EXPECT_NEAR(coins->color.r, 0.7f, 0.01f);
    PlayerInfo* panel = hud->playerInfo;
    EXPECT_NEAR(panel->background->width, 39, 1e-4f);
    EXPECT_NEAR(panel->infoBar->height, 6, 1e-4f);
    // the experience bar's top-left corner at pixel (6, 3) of the frame
    const b2Vec2 frameTopLeft =
        panel->infoBar->position + b2Vec2(-panel->infoBar->width / 2, panel->infoBar->height / 2);
    // Ten pixels make one world unit, so (6, 3) becomes 0.6 to the right and 0.3 down, with y
    // pointing up.
    EXPECT_NEAR(panel->expBar->position.x - panel->expBar->width / 2, frameTopLeft.x + 0.6f, 1e-3f);
    EXPECT_NEAR(panel->expBar->position.y + panel->expBar->height / 2, frameTopLeft.y - 0.3f, 1e-3f);

    // the filled part of the experience bar: a quarter of it
    GameImage* exp = game.Image("game_images/info/epx_progress");
    // The image is drawn once even with nothing filled, and a second time for the filled part,
    // whose width is read here. Without that second draw the result is -1, which matches none of
    // the expected widths.
    auto filled = [&] {
        const auto draws = game.DrawsOf(exp);
        return draws.size() == 2 ? FightGame::Size(draws[1]).x : -1.0f;
    };
    // 300 of 1200 is a quarter.
    EXPECT_NEAR(filled(), panel->expBar->width / 4, 1e-3f);
    // A plain division by this zero would give no finite width; the bar is expected to be full
    // instead.
    s->nextLevelScore = 0;
    game.Frames();
    EXPECT_NEAR(filled(), panel->expBar->width, 1e-3f);
    EXPECT_TRUE(std::isfinite(filled()));
    // A negative share, -50 of 100, must not become a bar of negative width: the second draw is
    // left out.
    s->experience = -50;
    s->nextLevelScore = 100;
    game.Frames();
    EXPECT_EQ(game.DrawsOf(exp).size(), 1u);  // nothing filled
}

TEST_F(Hud, TheHurtBarEmptiesWithABlowAndRefillsAsThePlayerRecovers) {
    GameImage* hurt = game.Image("game_images/info/hur_progress");
    // The filled share of the bar from 0 to 1; a missing second draw counts as empty.
    auto filled = [&] {
        const auto draws = game.DrawsOf(hurt);
        return draws.size() == 2 ? FightGame::Size(draws[1]).x / hud->playerInfo->hurtBar->width : 0.0f;
    };
    game.Frames();
    EXPECT_NEAR(filled(), 1, 1e-3f);
    game.player->GetBone()->hurtingTime = 120;
    game.Frames();
    EXPECT_LT(filled(), 0.05f);
    EXPECT_GE(hud->playerInfo->hurtSpan, 110);
    // If each frame took off one unit, 61 frames would leave 59 of 120 and a bar about half full.
    // The wide limits avoid tying the test to an exact recovery rate.
    game.Frames(60);
    const float half = filled();
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.8f);
}

TEST(VersusHud, PlayersFillTheLeftRowBotsTheRightAndAGoodbyeFindsEither) {
    FightGame game;
    ASSERT_TRUE(game.Ready());
    auto hud = std::make_unique<VersusInfoDisplayer>(game.player);
    game.update = [&hud] { hud->Update(); };
    game.draw = [&hud](GameGraphic* g) { hud->Draw(g); };
    game.goodbye = [&hud](Ragdoll* r) { hud->GoodbyeRagdoll(r); };
    Ragdoll* mate = game.AddStill(-10);
    Ragdoll* bot = game.AddStill(10);
    hud->AddPlayer(mate);
    hud->AddRagdoll(bot);
    // One AddPlayer gives two slots because the player passed to the constructor already holds the
    // first.
    ASSERT_EQ(hud->playerSlots.size(), 2u);
    // The left row mirrors the right one: its second slot lies 2 + 3.15 + 8.3 = 13.45 inside the
    // left edge.
    EXPECT_NEAR(hud->playerSlots[1]->position.x, -WORLD_WIDTH / 2 + 2 + 3.15f + 8.3f, 1e-4f);
    EXPECT_NEAR(hud->botSlots[0]->position.x, WORLD_WIDTH / 2 - 2 - 3.15f, 1e-4f);
    game.Frames(17);
    mate->ForceDead(0);
    game.Frames();
    // The goodbye carries no side, so the HUD has to find the card in the right row and leave the
    // other row alone.
    EXPECT_NE(hud->playerCards[1]->hideTag, 0);
    EXPECT_EQ(hud->botCards[0]->hideTag, 0);
    game.Frames(17);
    EXPECT_EQ(hud->playerCards.size(), 1u);
    EXPECT_EQ(hud->botCards.size(), 1u);
    // The callbacks hold a reference to the local hud, which is destroyed before game because it
    // was declared later, so they are cleared first.
    game.update = nullptr;
    game.draw = nullptr;
    game.goodbye = nullptr;
}

}  // namespace
