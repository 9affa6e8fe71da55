/*
 * Checks how named notifications reach their observers, first on a bus built in the test and then
 * through a running game. PostNotification calls the newest observer of a name, while
 * NativeCallback does so at once in the foreground and queues the name while the bus is in the
 * background. Answers given on other threads need a game frame before they reach the bus.
 * Observers append to the test's log, so it shows who was called and in what order. The current
 * bridge and the registered callback are shared by the whole process, so tests that set them clear
 * or restore them.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DesktopBridge.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/NativeBridge.h"
#include "shell/GameContext.h"
#include "shell/GameNotification.h"
#include "shell/NativeUtils.h"
#include "tests/support/base/TestFiles.h"
#include "tests/support/game/GameHarness.h"

namespace {

// Records what it receives, in one log shared by all observers of a test.
struct Observer : NotificationDelegate {
    Observer(std::vector<std::string>& shared, std::string label) : log(shared), tag(std::move(label)) {}
    void NotificationCallback(const char* name, void* data) override {
        log.push_back(tag + ":" + name);
        thread = std::this_thread::get_id();
    }
    // Held by reference, so each test declares its vector before its observers and it outlives
    // them.
    std::vector<std::string>& log;
    std::string tag;
    // Stays the id of no thread until the first call, so comparing it with a running thread also
    // proves that a call came.
    std::thread::id thread;
};

const char* const IMAGE = "DID_LOAD_IMAGE_NOTIFICATION";
const char* const REWARD = "RECEIVE_QELVIX_REWARD_NOTIFICATION";
// Posting this name or the next also flips the bus's foreground flag, whether or not anyone
// observes it.
const char* const FOREGROUND = "ENTER_FOREGROUND_NOTIFICATION";
const char* const BACKGROUND = "ENTER_BACKGROUND_NOTIFICATION";

TEST(GameNotification, OnlyTheNewestObserverOfANameReceivesIt) {
    std::vector<std::string> log;
    Observer older(log, "older"), newer(log, "newer"), other(log, "other");
    GameNotification bus;
    bus.AddObserver(&older, IMAGE);
    bus.AddObserver(&other, REWARD);
    bus.AddObserver(&newer, IMAGE);
    bus.AddObserver(&newer, IMAGE);  // the same pair again: one registration
    // Three calls for IMAGE and one for REWARD leave three registrations: older and newer for
    // IMAGE, other for REWARD.
    EXPECT_EQ(bus.observers.size(), 3u);
    bus.PostNotification(IMAGE, nullptr);
    bus.PostNotification("NO_ONE_LISTENS_NOTIFICATION", nullptr);
    bus.RemoveObserver(&newer, IMAGE);  // the older becomes active again
    bus.PostNotification(IMAGE, nullptr);
    bus.RemoveObserver(&newer, IMAGE);  // not registered: nothing
    bus.PostNotification(REWARD, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"newer:" + std::string(IMAGE), "older:" + std::string(IMAGE),
                                             "other:" + std::string(REWARD)}));
}

TEST(GameNotification, RemovingWithoutANameRemovesEveryRegistration) {
    std::vector<std::string> log;
    Observer a(log, "a"), b(log, "b");
    GameNotification bus;
    bus.AddObserver(&a, IMAGE);
    bus.AddObserver(&b, IMAGE);
    bus.AddObserver(&a, REWARD);
    bus.AddObserver(&b, REWARD);
    // The null name stands for every name b is registered under; a keeps both of its own.
    bus.RemoveObserver(&b, nullptr);
    EXPECT_FALSE(bus.IsObserverExist(&b, IMAGE));
    EXPECT_FALSE(bus.IsObserverExist(&b, REWARD));
    EXPECT_TRUE(bus.IsObserverExist(&a, REWARD));
    // Each name is listed once, in order of first registration, and stays while a still observes
    // it.
    EXPECT_EQ(bus.names, (std::vector<std::string>{IMAGE, REWARD}));
    bus.RemoveAllObservers(&a);
    EXPECT_TRUE(bus.observers.empty());
    EXPECT_TRUE(bus.names.empty());
}

TEST(GameNotification, BackgroundCallbacksWaitAndComeFirstInArrivalOrder) {
    std::vector<std::string> log;
    Observer image(log, "image"), reward(log, "reward"), fg(log, "fg");
    GameNotification bus;
    bus.AddObserver(&image, IMAGE);
    bus.AddObserver(&reward, REWARD);
    bus.AddObserver(&fg, FOREGROUND);
    bus.PostNotification(BACKGROUND, nullptr);
    EXPECT_FALSE(bus.foreground);
    bus.NativeCallback(REWARD);
    bus.NativeCallback(IMAGE);
    bus.NativeCallback(REWARD);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bus.pending.size(), 3u);
    bus.PostNotification(FOREGROUND, nullptr);
    EXPECT_TRUE(bus.foreground);
    EXPECT_TRUE(bus.pending.empty());
    // REWARD appears twice because equal names are queued separately, and fg is last because the
    // queue is emptied before FOREGROUND reaches its own observer.
    EXPECT_EQ(log, (std::vector<std::string>{"reward:" + std::string(REWARD), "image:" + std::string(IMAGE),
                                             "reward:" + std::string(REWARD), "fg:" + std::string(FOREGROUND)}));
    bus.NativeCallback(IMAGE);  // in the foreground: at once
    EXPECT_EQ(log.back(), "image:" + std::string(IMAGE));
}

// A callback made the moment a queued one is posted is posted at once, not lost.
TEST(GameNotification, ACallbackDuringTheFlushIsPostedAtOnce) {
    struct Chain : NotificationDelegate {
        GameNotification* bus = nullptr;
        std::vector<std::string> seen;
        void NotificationCallback(const char* name, void*) override {
            seen.push_back(name);
            // Only the first call answers back. Without the size check the IMAGE call would
            // trigger another IMAGE call, and so on without end.
            if (seen.size() == 1) bus->NativeCallback(IMAGE);
        }
    } chain;
    GameNotification bus;
    chain.bus = &bus;
    bus.AddObserver(&chain, REWARD);
    bus.AddObserver(&chain, IMAGE);
    bus.PostNotification(BACKGROUND, nullptr);
    bus.NativeCallback(REWARD);
    bus.PostNotification(FOREGROUND, nullptr);
    // Both names must be there as soon as the FOREGROUND post returns: REWARD from the queue, then
    // IMAGE from inside its callback.
    EXPECT_EQ(chain.seen, (std::vector<std::string>{REWARD, IMAGE}));
}

// The whole path as the game runs it: a platform answer from a worker thread reaches the
// newest observer on the main thread in the next frame; in the background it waits for the
// return to the foreground.
TEST(GameNotification, PlatformAnswersFromOtherThreadsArriveOnTheMainThread) {
    GameHarness game;
    ASSERT_TRUE(game.Started());
    game.RunFrames(2);
    std::vector<std::string> log;
    Observer main(log, "main");
    GAME_CONTEXT->notification->AddObserver(&main, REWARD);

    // Joining first means the answer has surely been given, so the empty log shows it waits for a
    // frame rather than running on the worker.
    std::thread([] { platform::ServiceUtils::DidQELVIXReward(); }).join();
    EXPECT_TRUE(log.empty());
    game.RunFrames(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(main.thread, std::this_thread::get_id());

    GAME_CONTEXT->notification->PostNotification(BACKGROUND, nullptr);
    std::thread([] { platform::ServiceUtils::DidQELVIXReward(); }).join();
    game.RunFrames(2);
    EXPECT_EQ(log.size(), 1u);
    GAME_CONTEXT->notification->PostNotification(FOREGROUND, nullptr);
    // No frame runs in between: the post itself delivers what was held.
    EXPECT_EQ(log.size(), 2u);
    // main is destroyed before game, so it must leave the game's bus first.
    GAME_CONTEXT->notification->RemoveAllObservers(&main);
}

TEST(NativeUtils, WithoutABridgeCallsDoNothingAndQuestionsAnswerFalse) {
    platform::NativeBridge::SetCurrent(nullptr);
    NativeUtils::Rate();
    NativeUtils::LoadImage();
    NativeUtils::ShowRewardedVideo();
    NativeUtils::ShowInterstitial();
    EXPECT_FALSE(NativeUtils::IsRewardedVideoAvailable());
    EXPECT_FALSE(NativeUtils::IsInterstitialAvailable());
}

TEST(NativeUtils, ThePickedPictureAnswersThePanelThatAskedLast) {
    std::string dir = FreshTestDir("native-picture");
    std::string picture = dir + "/photo.png";
    platform::Image photo;
    photo.Create(4, 4, 3);
    ASSERT_TRUE(photo.SavePNG(picture));
    std::string bytes;
    ASSERT_TRUE(platform::FileUtils::ReadFile(picture, bytes));
    platform::DesktopBridgeOptions o;
    o.pickImagePath = picture;
    o.advertStandIn = true;
    o.advertDelayMs = 0;
    // Declared outside the inner block so that it outlives the game, and withdrawn after the
    // block, before it is destroyed.
    platform::DesktopBridge bridge(o);
    platform::NativeBridge::SetCurrent(&bridge);
    {
        GameHarness game;
        ASSERT_TRUE(game.Started());
        std::vector<std::string> log;
        Observer first(log, "first"), second(log, "second"), screen(log, "screen");
        GAME_CONTEXT->notification->AddObserver(&first, IMAGE);
        GAME_CONTEXT->notification->AddObserver(&second, IMAGE);
        GAME_CONTEXT->notification->AddObserver(&screen, REWARD);
        EXPECT_TRUE(NativeUtils::IsRewardedVideoAvailable());
        NativeUtils::LoadImage();
        NativeUtils::ShowRewardedVideo();
        // The answers come at no fixed moment, so frames run until both are logged, with about two
        // seconds of sleep before giving up.
        for (int i = 0; i < 1000 && log.size() < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            game.RunFrames(1);
        }
        // Either answer may come first; sorting puts screen before second, as c precedes e.
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, (std::vector<std::string>{"screen:" + std::string(REWARD), "second:" + std::string(IMAGE)}));
        std::string copied;
        EXPECT_TRUE(platform::FileUtils::ReadFile(platform::FileUtils::WritableFile("CustomSkinRaw.png"), copied));
        EXPECT_EQ(copied, bytes);
        GAME_CONTEXT->notification->RemoveAllObservers(&first);
        GAME_CONTEXT->notification->RemoveAllObservers(&second);
        GAME_CONTEXT->notification->RemoveAllObservers(&screen);
    }
    platform::NativeBridge::SetCurrent(nullptr);
}

TEST(NativeUtils, RequestIDFAAnswersAtOnce) {
    std::vector<std::string> log;
    Observer o(log, "o");
    GameNotification bus;
    // The local bus takes over as callback for this test, and the old one must be back before the
    // bus is destroyed.
    NativeCallbackDelegate* old = NativeUtils::GetCallback();
    NativeUtils::RegisterCallback(&bus);
    bus.AddObserver(&o, "DID_ALLOW_IDFA_NOTIFICATION");
    NativeUtils::RequestIDFA();
    NativeUtils::DidDenyIDFA();  // nobody listens
    NativeUtils::RegisterCallback(old);
    EXPECT_EQ(log, (std::vector<std::string>{"o:DID_ALLOW_IDFA_NOTIFICATION"}));
}

}  // namespace
