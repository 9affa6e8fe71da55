// The relax break on a fight of the test's own: offered at a natural break while the main
// screen says one is due, the bubble over the player after the delay, the advert 150 ticks
// after it, and nothing while none is due or one is under way.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/GameProcessDelegate.h"
#include "game/RelaxBreak.h"
#include "items/worldplugins/MessageItem.h"
#include "items/worldplugins/RDWPRagdollMessage.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "tests/support/game/FightGame.h"

namespace {

class Screen : public GameProcessDelegate {
public:
    bool IsRelaxTime() override { return due; }
    void ShowInterstitial() override { ++adverts; }
    bool due = true;
    int adverts = 0;
};

TEST(RelaxBreak, ShowsTheBubbleAfterTheDelayAndTheAdvertAfterTheBubble) {
    FightGame game;
    ASSERT_TRUE(game.Ready());
    auto* messages = new RDWPRagdollMessage();
    game.ragdolls->AddRDWorldPlugin(messages);
    Screen screen;
    {
        RelaxBreak relax(&screen);
        screen.due = false;
        EXPECT_EQ(relax.Offer(45, messages, game.player), 0);  // none due: the fight goes on
        screen.due = true;
        EXPECT_EQ(relax.Offer(45, messages, game.player), 345);  // the next spawn waits 45 + 300
        EXPECT_EQ(relax.Offer(45, messages, game.player), 0);    // one at a time
        game.Frames(40);
        EXPECT_TRUE(messages->bubbles.empty());
        game.Frames(10);
        ASSERT_EQ(messages->bubbles.size(), 1u);
        EXPECT_EQ(messages->bubbles[0]->text, RelaxBreak::BUBBLE_TEXT);
        game.Frames(145);
        EXPECT_EQ(screen.adverts, 0);
        game.Frames(10);
        EXPECT_EQ(screen.adverts, 1);
        EXPECT_FALSE(relax.IsUnderWay());
    }
    game.ragdolls->RemoveRDWorldPlugin(messages);
    delete messages;
}

}  // namespace
