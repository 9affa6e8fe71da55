// Speech bubbles over real fighters: the time a bubble stays and fades, a new message
// renewing it, one bubble per fighter, bubbles that follow their fighters' heads on screen
// (a strip under tests/frames/speech_bubbles.png) and leave with their fighters.
#include <string>

#include <gtest/gtest.h>

#include "items/worldplugins/MessageItem.h"
#include "items/worldplugins/RDWPRagdollMessage.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameImageManager.h"
#include "tests/support/ItemStage.h"
#include "tests/support/StageFilm.h"

namespace {

class Bubbles : public ::testing::Test {
protected:
    explicit Bubbles(platform::Backend backend = platform::Backend::Recording) : stage(backend, 480, 300) {}
    void SetUp() override {
        ASSERT_TRUE(stage.started) << stage.host->LastError();
        stage.Floor();
        stage.ragdolls->AddRDWorldPlugin(messages = new RDWPRagdollMessage());
        left = stage.AddFighter(-8);
        right = stage.AddFighter(8);
        stage.Tick(10);
    }
    // Frames as the main screen runs them: the world, then the timers.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage.Tick();
            GameActionManager::Process();
        }
    }
    MessageItem* BubbleOf(Ragdoll* r) {
        for (MessageItem* b : messages->bubbles)
            if (b->ragdoll == r) return b;
        return nullptr;
    }

    ItemStage stage;
    RDWPRagdollMessage* messages = nullptr;
    Ragdoll* left = nullptr;
    Ragdoll* right = nullptr;
};

TEST_F(Bubbles, AMessageStaysOpaqueForItsTimeThenFadesInTenTicks) {
    messages->ShowRagdollMessage(left, "Nice!", 90);
    Frames(90);
    ASSERT_NE(BubbleOf(left), nullptr);
    EXPECT_EQ(BubbleOf(left)->alpha, 1);
    Frames(5);
    ASSERT_NE(BubbleOf(left), nullptr);
    EXPECT_GT(BubbleOf(left)->alpha, 0.2f);
    EXPECT_LT(BubbleOf(left)->alpha, 0.8f);
    Frames(7);  // the fade has ended and the plugin's next update took the bubble
    EXPECT_EQ(BubbleOf(left), nullptr);
    EXPECT_TRUE(messages->bubbles.empty());
}

TEST_F(Bubbles, ANewMessageRenewsTheOneBubbleOfItsFighter) {
    messages->ShowRagdollMessage(left, "first", 90);
    Frames(50);
    MessageItem* bubble = BubbleOf(left);
    messages->ShowRagdollMessage(left, "second", 90);
    ASSERT_EQ(messages->bubbles.size(), 1u);
    EXPECT_EQ(BubbleOf(left), bubble);
    EXPECT_EQ(bubble->text, "second");
    Frames(89);  // 139 ticks after the first: the first would have gone
    ASSERT_EQ(BubbleOf(left), bubble);
    EXPECT_EQ(bubble->alpha, 1);
    Frames(13);
    EXPECT_EQ(BubbleOf(left), nullptr);

    // A renewed bubble that had begun to fade is opaque again.
    messages->ShowRagdollMessage(right, "fading", 10);
    Frames(15);
    ASSERT_NE(BubbleOf(right), nullptr);
    EXPECT_LT(BubbleOf(right)->alpha, 1);
    messages->ShowRagdollMessage(right, "back", 30);
    EXPECT_EQ(BubbleOf(right)->alpha, 1);
    Frames(29);
    EXPECT_EQ(BubbleOf(right)->alpha, 1);
    Frames(6);
    EXPECT_GT(BubbleOf(right)->alpha, 0.2f);  // fading its own full ten ticks
    EXPECT_LT(BubbleOf(right)->alpha, 0.8f);
}

TEST_F(Bubbles, TextsOfAnyLengthAreKeptWhole) {
    std::string longText;
    for (int i = 0; i < 120; ++i) longText += "好球! ";  // far past a short buffer
    messages->ShowRagdollMessage(left, longText.c_str(), 30);
    messages->ShowRagdollMessage(right, nullptr, 30);
    EXPECT_EQ(BubbleOf(left)->text, longText);
    EXPECT_EQ(BubbleOf(right)->text, "");
    messages->ShowRagdollMessage(nullptr, "nobody", 30);
    EXPECT_EQ(messages->bubbles.size(), 2u);
    stage.DrawFrame();  // a long line draws like any other
}

TEST_F(Bubbles, ABubbleLeavesWithItsFighter) {
    messages->ShowRagdollMessage(left, "bye", 600);
    messages->ShowRagdollMessage(right, "stay", 600);
    left->ForceDead(0);
    Frames(2);
    EXPECT_EQ(BubbleOf(left), nullptr);
    ASSERT_EQ(messages->bubbles.size(), 1u);
    EXPECT_EQ(BubbleOf(right)->text, "stay");
    stage.DrawFrame();
}

class BubbleFrames : public Bubbles {
protected:
    BubbleFrames() : Bubbles(platform::Backend::Headless) {}
};

// Grey text and line pixels (the bubble's 0.35 grey, smoothed on the sky).
bool Grey(const std::uint8_t* p) {
    return p[0] < 150 && p[0] > 50 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12;
}

TEST_F(BubbleFrames, TwoFightersSpeakAtOnceEachBubbleOverItsOwnHead) {
    StageFilm film(stage, 480, 300, 3);
    stage.Camera()->zoom = 2;
    stage.Camera()->position.Set(0, 8);
    const auto aboveHead = [](Ragdoll* r) { return r->GetBone()->GetBodyPartPosition(BODY_HEAD) + b2Vec2(0, 5.5f); };
    const auto draw = [&](GameGraphic* g) { stage.ragdolls->Draw(g); };

    film.Frame(draw, true);  // nobody speaks
    messages->ShowRagdollMessage(left, "Hi!", 200);
    messages->ShowRagdollMessage(right, "Go on!", 200);
    Frames(2);
    film.Frame(draw, true);
    // The right fighter walks on; its bubble goes with its head.
    right->Move(10);
    Frames(80);
    film.Frame(draw, true);

    const b2Vec2 leftHead = aboveHead(left), rightHead = aboveHead(right);
    EXPECT_GT(rightHead.x, 12);
    EXPECT_EQ(film.CountAround(0, leftHead, 4, 2, Grey), 0);
    EXPECT_GT(film.CountAround(2, leftHead, 4, 2, Grey), 20);
    EXPECT_GT(film.CountAround(2, rightHead, 5, 2, Grey), 20);
    // Nothing grey is left where the walking fighter's head was.
    EXPECT_LT(film.CountAround(2, b2Vec2(8, rightHead.y), 1, 1.5f, Grey), 3);
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
    ASSERT_TRUE(film.Write("speech_bubbles"));
}

}  // namespace
