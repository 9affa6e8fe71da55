// Toasts on plain ticks of the real frame loop: they rise, stay, fade upward and go, also
// while the game is paused or slowed, and a lift anywhere dismisses them.
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "shell/GameButton.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/ToastMessage.h"
#include "tests/support/game/WidgetStage.h"

namespace {

b2Vec2 Centre(const platform::RecordedCommand* c) {
    b2Vec2 sum(0, 0);
    for (int i = 0; i < c->draw.vertexCount; ++i) {
        float x, y, z;
        c->draw.transform.Apply(c->draw.vertices[i * 3], c->draw.vertices[i * 3 + 1], 0, x, y, z);
        sum += b2Vec2(x, y);
    }
    return (1.0f / static_cast<float>(c->draw.vertexCount)) * sum;
}

class Toasts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        game.screen->update = [this] { toasts.Update(); };
        game.screen->draw = [this](GameGraphic* g) { toasts.Draw(g); };
    }
    WidgetGame game;
    ToastMessage toasts;
};

TEST_F(Toasts, RiseStayAndFadeOnPlainTicksEvenPausedAndSlowed) {
    GAME_CONTEXT->paused = true;
    WORLD_SPEED_RATIO = 0.25f;
    toasts.ShowMessage("金币不足", 4, b2Vec2(0, 10), 120, 0, true);
    ToastMessageItem* t = toasts.items[0];
    std::vector<float> alpha, y;
    int frames = 0;
    while (!toasts.items.empty() && frames < 400) {
        alpha.push_back(t->alpha);
        y.push_back(t->position.y);
        game.Frames();
        ++frames;
    }
    GAME_CONTEXT->paused = false;
    ASSERT_TRUE(toasts.items.empty());
    // 10 ticks in, 120 staying, 15 out, and the frames the tweens take to begin and end
    EXPECT_GE(frames, 10 + 120 + 15);
    EXPECT_LE(frames, 10 + 120 + 15 + 5);
    EXPECT_FLOAT_EQ(alpha[0], 0);
    EXPECT_FLOAT_EQ(alpha[12], 1);
    EXPECT_FLOAT_EQ(y[12], 12);  // risen 2 units into view
    for (size_t i = 1; i < 12; ++i) EXPECT_GE(alpha[i], alpha[i - 1]);
    EXPECT_FLOAT_EQ(alpha[frames - 20], 1);  // still staying
    EXPECT_LT(alpha.back(), 0.05f);
    EXPECT_NEAR(y.back(), 15, 0.05f);  // and 3 more on the way out
    std::printf("toast: stay 120, gone after %d frames\n", frames);
}

TEST_F(Toasts, ALiftHidesTheToastsShownButNotOneAButtonAddsOnThatLift) {
    class AddToast : public GameButtonDelegate {
    public:
        explicit AddToast(ToastMessage* to) : list(to) {}
        void ButtonClickEventHandler(void*) override {
            list->ShowMessage("没有找到房间", 3.5f, b2Vec2(0, 0), 150, 0, true);
        }
        ToastMessage* list;
    } adder(&toasts);
    GameButton button(game.Image("game_images/menu/btn_setting"), &adder);
    button.SetWidth(6);
    button.SetHeight(6);
    button.SetPosition(b2Vec2(0, -20));
    game.screen->update = [&] {
        toasts.Update();  // first, as the main screen does
        button.Update();
    };
    toasts.ShowMessage("first", 4, b2Vec2(0, 10), 180, 0, true);
    game.Frames(20);
    ToastMessageItem* first = toasts.items[0];
    game.Tap(b2Vec2(0, -20));
    ASSERT_EQ(toasts.items.size(), 2u);
    EXPECT_NE(first->hideTag, 0);
    ToastMessageItem* second = toasts.items[1];
    EXPECT_EQ(second->hideTag, 0);
    // both are visible while the first fades out (at most 15 ticks), then only the second
    int both = 0;
    for (int i = 0; i < 30; ++i) {
        game.Frames();
        if (toasts.items.size() == 2 && first->alpha > 0 && second->alpha > 0) ++both;
    }
    EXPECT_GT(both, 5);
    EXPECT_LE(both, 16);
    ASSERT_EQ(toasts.items.size(), 1u);
    EXPECT_EQ(toasts.items[0], second);
    EXPECT_FLOAT_EQ(second->alpha, 1);
}

TEST_F(Toasts, ADelayedToastIsListedButInvisibleAndAHiddenOneNeverComesBack) {
    toasts.ShowMessage("later", 4, b2Vec2(0, 0), 10, 30, false);
    game.Frames(30);
    ASSERT_EQ(toasts.items.size(), 1u);
    EXPECT_EQ(toasts.items[0]->alpha, 0);
    game.Frames(5);
    EXPECT_GT(toasts.items[0]->alpha, 0);
    // hidden while fading in: the fade-out wins and the stay timer never shows it again
    toasts.ClearAllMessage();
    toasts.ClearAllMessage();  // a second hide changes nothing
    float last = toasts.items[0]->alpha;
    for (int i = 0; i < 40 && !toasts.items.empty(); ++i) {
        game.Frames();
        if (toasts.items.empty()) break;
        EXPECT_LE(toasts.items[0]->alpha, last + 1e-6f) << i;
        last = toasts.items[0]->alpha;
    }
    EXPECT_TRUE(toasts.items.empty());
}

TEST_F(Toasts, AreDrawnAtTheScreenCentreOnARoundedBackgroundFromTheirSecondFrame) {
    GameCamera* camera = GAME_CONTEXT->camera;
    camera->position.Set(40, -25);  // wherever the battle camera is
    camera->zoom = 1.6f;
    camera->UpdateCamera();
    toasts.ShowMessage("提示", 4, b2Vec2(0, 6), 120, 0, true);
    GameImage* mask = game.Image("game_images/mask");
    GameImage* corner = game.Image("game_images/round_corner");
    game.Frames();
    EXPECT_TRUE(game.DrawsOf(mask).empty());  // the text size is not known yet
    game.Frames(15);
    ASSERT_EQ(game.DrawsOf(mask).size(), 3u);
    ASSERT_EQ(game.DrawsOf(corner).size(), 4u);
    const float scale = camera->scale / camera->zoom;  // at zoom 1
    const b2Vec2 middle = Centre(game.DrawsOf(mask)[0]);
    EXPECT_NEAR(middle.x, 640, 0.5f);
    EXPECT_NEAR(middle.y, 360 + 8 * scale, 0.5f);  // risen from 6 to 8
    const ToastMessageItem* t = toasts.items[0];
    ASSERT_GT(t->textSize.x, 4);
    // the corners sit 1 unit inside the box of the text grown by 2 and 1 on each side
    const b2Vec2 topRight = Centre(game.DrawsOf(corner)[0]);
    EXPECT_NEAR(topRight.x - 640, (t->textSize.x / 2 + 1) * scale, 0.5f);
    EXPECT_NEAR(topRight.y - middle.y, (t->textSize.y / 2) * scale, 0.5f);
    // tinted (0.8, 0.6, 0.4) at three quarters of the toast's alpha (colours premultiplied)
    const float* c = game.DrawsOf(corner)[0]->draw.colors;
    EXPECT_NEAR(c[3], 0.75f, 1e-3f);
    EXPECT_NEAR(c[0], 0.8f * 0.75f, 1e-3f);
    EXPECT_NEAR(c[2], 0.4f * 0.75f, 1e-3f);
    // the battle camera is back
    EXPECT_FLOAT_EQ(camera->position.x, 40);
    EXPECT_FLOAT_EQ(camera->zoom, 1.6f);
    EXPECT_EQ(game.Fallbacks(), 0);
}

}  // namespace
