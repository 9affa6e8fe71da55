// Sliders dragged through the real touch road; what they report is logged.
#include <climits>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "shell/GameButton.h"
#include "shell/GameSlider.h"
#include "shell/GameSprite.h"
#include "tests/support/game/WidgetStage.h"

namespace {

class SliderLog : public GameSliderDelegate {
public:
    void SliderEventHandler(void* sender, int event, float value) override { log.emplace_back(event, value); }
    std::vector<std::pair<int, float>> log;
};

class Sliders : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Ready()); }
    // The settings panel's slider: a bar 32 x 1.4 centred at `at`, a thumb 5 x 5.
    GameSlider* Make(b2Vec2 at, float angle = 0) {
        auto sprite = [this](const char* name, float w, float h) {
            auto* s = new GameSprite(game.Image(name));
            s->width = w;
            s->height = h;
            return s;
        };
        slider = std::make_unique<GameSlider>(sprite("game_images/slider/slider_bar", 32, 1.4f),
                                              sprite("game_images/slider/speed_thumb", 5, 5),
                                              sprite("game_images/slider/slider_process", 32, 1.4f), &events);
        slider->InitSlider(at, angle);
        game.screen->update = [this] { slider->Update(); };
        return slider.get();
    }
    // The point at a ratio along the bar.
    b2Vec2 Along(float ratio) const {
        const GameSlider& s = *slider;
        const float a = s.GetAngle();
        return s.GetPosition() + (ratio - 0.5f) * s.bar->width * b2Vec2(std::cos(a), std::sin(a));
    }
    WidgetGame game;
    SliderLog events;
    std::unique_ptr<GameSlider> slider;
};

TEST_F(Sliders, ADragReportsSteppedValuesAndTheRelease) {
    GameSlider* s = Make(b2Vec2(0, 5));
    s->SetStep(10);
    game.Down(Along(0.34f));  // a place of 0.3
    game.Frames();
    EXPECT_FLOAT_EQ(s->ratio, 0.3f);
    EXPECT_EQ(s->released, 0);
    game.Move(Along(0.36f));  // 0.4
    game.Frames();
    game.Move(Along(0.38f));  // still 0.4: no event
    game.Frames();
    game.Move(Along(1.4f));  // beyond the right end: 1 exactly
    game.Frames();
    EXPECT_EQ(s->ratio, 1.0f);
    game.Move(Along(-0.5f));
    game.Frames();
    EXPECT_EQ(s->ratio, 0.0f);
    game.Up(Along(-0.5f));
    game.Frames();
    ASSERT_EQ(events.log.size(), 5u);
    const float want[] = {0.3f, 0.4f, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(events.log[i].first, SLIDER_EVENT_CHANGED);
        EXPECT_NEAR(events.log[i].second, want[i], 1e-5f) << i;
    }
    EXPECT_EQ(events.log[4], std::make_pair(int(SLIDER_EVENT_RELEASED), 0.0f));
    EXPECT_EQ(s->released, 1);
    // the thumb followed the ratio and the fill reaches from the left end to it
    EXPECT_NEAR(s->thumb->position.x, -16, 1e-4f);
    EXPECT_NEAR(s->fill->width, 0, 1e-4f);
}

TEST_F(Sliders, ReportOnlyTheGridValuesOfTheirRange) {
    GameSlider* s = Make(b2Vec2(0, 0));
    s->SetStep(6);
    s->SetRange(0.75f, 1.5f);  // the game speed
    game.Down(Along(0.05f));
    game.Frames();
    for (float r = 0.1f; r <= 1.0f; r += 0.045f) {
        game.Move(Along(r));
        game.Frames();
    }
    game.Up(Along(1));
    game.Frames();
    ASSERT_GE(events.log.size(), 7u);
    for (const auto& e : events.log) {
        const float k = (e.second - 0.75f) / 0.125f;  // grid places are 0.125 apart
        EXPECT_NEAR(k, std::round(k), 1e-4f) << e.second;
    }
    EXPECT_NEAR(events.log.back().second, 1.5f, 1e-5f);
}

TEST_F(Sliders, WithoutAPositiveStepAreContinuousAndNeverHang) {
    GameSlider* s = Make(b2Vec2(0, 0));
    for (int n : {0, -3, INT_MAX}) {
        s->SetStep(n);
        game.Down(Along(0.37f));
        game.Frames();
        game.Up(Along(0.37f));
        game.Frames();
        EXPECT_NEAR(s->ratio, 0.37f, n == INT_MAX ? 1e-6f : 1e-5f) << n;
        EXPECT_TRUE(std::isfinite(s->value)) << n;
    }
    s->step = -0.25f;  // written directly
    game.Down(Along(0.61f));
    game.Frames();
    EXPECT_NEAR(s->ratio, 0.61f, 1e-5f);
}

TEST_F(Sliders, ATouchDownElsewhereIsNotTakenAndAVerticalSliderKeepsItsPartsOnTheBar) {
    GameSlider* s = Make(b2Vec2(-15, 3), 1.5708f);
    s->SetRange(5, 15);
    s->SetStep(100);
    s->SetValue(10);
    GameButton other(game.Image("game_images/menu/btn_setting"), nullptr);  // updated after the slider
    other.SetPosition(b2Vec2(10, 0));
    other.SetWidth(6);
    other.SetHeight(6);
    game.screen->update = [&] {
        s->Update();
        other.Update();
    };
    game.Tap(b2Vec2(10, 0));
    EXPECT_TRUE(events.log.empty());
    EXPECT_TRUE(other.activeState);  // the button got the tap

    game.Down(Along(0.8f));
    game.Frames();
    ASSERT_EQ(events.log.size(), 1u);
    EXPECT_NEAR(events.log[0].second, 13, 1e-4f);
    EXPECT_NEAR(s->thumb->position.x, -15, 1e-4f);  // up the bar, not beside it
    EXPECT_NEAR(s->thumb->position.y, 3 + 0.3f * 32, 1e-4f);
    EXPECT_NEAR(s->fill->position.x, -15, 1e-4f);
    EXPECT_NEAR(s->fill->position.y, 3 - 16 + 0.4f * 32, 1e-4f);  // halfway between the lower end and the thumb
    EXPECT_NEAR(s->fill->width, 0.8f * 32, 1e-4f);
    game.Up(Along(0.8f));
    game.Frames();
    EXPECT_TRUE(other.activeState);  // the slider took the touch: no second click on the button

    // A value outside the range puts the thumb beyond the bar's end, quietly.
    events.log.clear();
    s->SetValue(20);
    EXPECT_NEAR(s->thumb->position.y, 3 + 32, 1e-4f);
    EXPECT_TRUE(events.log.empty());
}

}  // namespace
