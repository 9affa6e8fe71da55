/*
 * Checks what losing and regaining the window focus does to a running game. SDL focus events are
 * pushed into a headless game and take effect in the frames run afterwards, while a listener on
 * the notification bus logs names in order of arrival. That log and the loading screen's countdown
 * show what was delivered and whether the game advanced.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Host.h"
#include "shell/AppDelegate.h"
#include "shell/EntryGameScene.h"
#include "shell/GameContext.h"
#include "shell/GameController.h"
#include "shell/GameNotification.h"
#include "shell/ScreenLoading.h"
#include "tests/support/base/TestHost.h"
#include "tests/support/game/GameHarness.h"

namespace {

class Listener : public NotificationDelegate {
public:
    void NotificationCallback(const char* name, void*) override { heard.emplace_back(name); }
    std::vector<std::string> heard;
};

// The whole game on a headless window: losing the focus stops the frames and tells the
// game; a picture picked meanwhile waits and arrives on return, before the return itself.
TEST(AppHooks, LeavingStopsTheGameAndReturningReleasesWhatArrivedMeanwhile) {
    GameHarness game(320, 180, platform::Backend::Headless);
    ASSERT_TRUE(game.Started()) << game.Host().LastError();
    game.RunFrames(1);
    auto* loading = dynamic_cast<ScreenLoading*>(game.Root()->controller->currentScreen);
    ASSERT_NE(loading, nullptr);
    Listener listener;
    GameNotification* bus = GAME_CONTEXT->notification;
    for (const char* name :
         {"ENTER_BACKGROUND_NOTIFICATION", "ENTER_FOREGROUND_NOTIFICATION", "DID_LOAD_IMAGE_NOTIFICATION"})
        bus->AddObserver(&listener, name);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    game.RunFrames(1);
    // Read after the frame that handles the focus loss, so the next five frames are measured
    // against a game already stopped.
    float countdown = loading->countdown;
    game.RunFrames(5);
    EXPECT_FALSE(game.Host().IsAnimating());
    EXPECT_EQ(loading->countdown, countdown) << "no game frame runs while away";
    // Held back while away: the log gains this name only once the focus returns.
    bus->NativeCallback("DID_LOAD_IMAGE_NOTIFICATION");
    EXPECT_EQ(listener.heard, std::vector<std::string>{"ENTER_BACKGROUND_NOTIFICATION"});

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    game.RunFrames(1);
    EXPECT_TRUE(game.Host().IsAnimating());
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ENTER_BACKGROUND_NOTIFICATION", "DID_LOAD_IMAGE_NOTIFICATION",
                                                        "ENTER_FOREGROUND_NOTIFICATION"}));
    EXPECT_LT(loading->countdown, countdown);
    // The bus knows this local listener by pointer, so it is taken off before going out of scope.
    bus->RemoveAllObservers(&listener);
}

// Passes when both hooks return with a null GAME_CONTEXT; the saved pointer is then put back for
// later tests.
TEST(AppHooks, BeforeTheGameExistsTheyPostNothing) {
    GameContext* saved = GAME_CONTEXT;
    GAME_CONTEXT = nullptr;
    AppDelegate app;
    app.ApplicationDidEnterBackground();
    app.ApplicationWillEnterForeground();
    GAME_CONTEXT = saved;
}

}  // namespace
