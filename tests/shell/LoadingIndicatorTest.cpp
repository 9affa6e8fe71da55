// The wait overlay on the real frame loop: while shown it takes every touch, a tap cancels
// the wait once and fades it out, and its spinner never stops turning.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/GameButton.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/LoadingIndicator.h"
#include "tests/support/game/WidgetStage.h"

namespace {

constexpr int kShow = static_cast<int>(LoadingIndicator::SHOW_TICKS);
constexpr int kHide = static_cast<int>(LoadingIndicator::HIDE_TICKS);

class Cancels : public LoadingIndicatorDelegate {
public:
    void CancelLoading() override { ++count; }
    int count = 0;
};

class Presses : public GameButtonDelegate {
public:
    void ButtonEventHandler(void*, int event) override { events.push_back(event); }
    std::vector<int> events;
};

class Indicator : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        button.SetPosition(b2Vec2(0, 0));
        button.SetWidth(8);
        button.SetHeight(8);
        // as the main screen: the indicator right after the toasts, before menus and buttons
        game.screen->update = [this] {
            indicator.Update();
            button.Update();
        };
        game.screen->draw = [this](GameGraphic* g) {
            button.Draw(g);
            indicator.Draw(g);
        };
    }
    WidgetGame game;
    Cancels cancels;
    LoadingIndicator indicator{&cancels};
    Presses presses;
    GameButton button{game.Image("game_images/menu/btn_play"), &presses};
};

TEST_F(Indicator, TakesEveryTouchWhileShownAndATapCancelsOnce) {
    indicator.Show();
    game.Frames(kShow + 2);
    EXPECT_FLOAT_EQ(indicator.Opacity(), 1);
    game.Down(b2Vec2(0, 0));
    game.Frames();
    game.Move(b2Vec2(1, 1));
    game.Frames();
    EXPECT_TRUE(presses.events.empty());
    EXPECT_EQ(cancels.count, 0);
    game.Up(b2Vec2(1, 1));
    game.Frames();
    EXPECT_EQ(cancels.count, 1);
    EXPECT_NE(indicator.hideTag, 0);
    game.Tap(b2Vec2(0, 0));  // while fading out: taken, but no second cancel
    EXPECT_EQ(cancels.count, 1);
    EXPECT_TRUE(presses.events.empty());
    EXPECT_TRUE(indicator.shown);
    game.Frames(kHide);
    EXPECT_FALSE(indicator.shown);
    EXPECT_FLOAT_EQ(indicator.Opacity(), 0);
    // gone: the button gets its touches again
    game.Tap(b2Vec2(0, 0));
    EXPECT_EQ(presses.events.front(), BUTTON_EVENT_DOWN);
    EXPECT_EQ(presses.events.back(), BUTTON_EVENT_UP);
}

TEST_F(Indicator, CoversTheViewWithAHalfMaskAndAnOpaqueSpinnerAtTheCentre) {
    GameCamera* camera = GAME_CONTEXT->camera;
    camera->position.Set(-30, 12);
    camera->UpdateCamera();
    GameImage* mask = game.Image("game_images/mask");
    GameImage* spinner = game.Image("game_images/indicator");
    game.Frames();
    EXPECT_TRUE(game.DrawsOf(mask).empty());  // hidden: nothing drawn
    indicator.Show();
    game.Frames(kShow + 2);
    ASSERT_EQ(game.DrawsOf(mask).size(), 1u);
    ASSERT_EQ(game.DrawsOf(spinner).size(), 1u);
    const platform::RecordedCommand* m = game.DrawsOf(mask)[0];
    float x0, y0, x1, y1, z;
    m->draw.transform.Apply(m->draw.vertices[0], m->draw.vertices[1], 0, x0, y0, z);
    m->draw.transform.Apply(m->draw.vertices[9], m->draw.vertices[10], 0, x1, y1, z);
    EXPECT_NEAR(std::fabs(x1 - x0), 1280, 0.5f);
    EXPECT_NEAR(std::fabs(y1 - y0), 720, 0.5f);
    EXPECT_NEAR(m->draw.colors[3], 0.5f, 1e-3f);
    EXPECT_NEAR(game.DrawsOf(spinner)[0]->draw.colors[3], 1, 1e-3f);
    EXPECT_FLOAT_EQ(camera->position.x, -30);
    // the overlay lies over the button drawn before it
    const auto draws = game.Log()->Draws();
    EXPECT_EQ(draws.back()->texture, spinner->textureId);
}

TEST_F(Indicator, TheSpinnerTurnsClockwiseOnceASecondEvenPausedAndHidden) {
    GAME_CONTEXT->paused = true;
    WORLD_SPEED_RATIO = 0.5f;
    const float before = indicator.spinner->angle;
    game.Frames(16);
    GAME_CONTEXT->paused = false;
    const float turned = indicator.spinner->angle - before;
    EXPECT_NEAR(turned, -6.2832f * 15 / 60, 0.11f);  // a quarter turn in 15 ticks (one frame to begin)
    EXPECT_LT(turned, 0);
}

TEST_F(Indicator, HidingBeforeAnythingShowsStopsTheFadeIn) {
    indicator.Show();
    indicator.Hide();  // in the same frame: nothing is on screen yet
    EXPECT_FALSE(indicator.shown);
    game.Frames(kShow + 2);
    EXPECT_FLOAT_EQ(indicator.Opacity(), 0);
    indicator.Show();
    game.Frames(5);
    indicator.Hide();  // half shown: it fades from there
    const float from = indicator.Opacity();
    EXPECT_GT(from, 0);
    EXPECT_LT(from, 1);
    game.Frames(2);  // a tween's first frame is its start
    EXPECT_LT(indicator.Opacity(), from);
    indicator.Show();  // and can come back while fading out
    game.Frames(kShow + 2);
    EXPECT_TRUE(indicator.shown);
    EXPECT_FLOAT_EQ(indicator.Opacity(), 1);
}

}  // namespace
