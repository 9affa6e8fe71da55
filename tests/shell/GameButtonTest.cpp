// Buttons tapped through the real touch road: the frame loop maps the finger, the test
// screen updates the buttons, and what they report is logged.
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/GameButton.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "tests/support/game/WidgetStage.h"

namespace {

// Every event and click of the buttons it listens to, as "<name> <event>" and "<name> click".
class ButtonLog : public GameButtonDelegate {
public:
    void ButtonClickEventHandler(void* sender) override { log.push_back(Name(sender) + " click"); }
    // The expected logs rely on these event codes: 1 for the touch-down, 3 for each frame held, 2
    // for a lift on the button.
    void ButtonEventHandler(void* sender, int event) override {
        log.push_back(Name(sender) + " " + std::to_string(event));
    }
    std::string Name(void* sender) const {
        for (const auto& b : names)
            if (b.first == sender) return b.second;
        return "?";
    }
    int Clicks() const {
        int n = 0;
        // The length test comes first because size() - 5 would wrap round for shorter strings: "a
        // click" has 7 characters, "a 1" only 3.
        for (const std::string& s : log) n += s.size() > 6 && s.compare(s.size() - 5, 5, "click") == 0;
        return n;
    }
    std::vector<std::pair<void*, std::string>> names;
    std::vector<std::string> log;
};

class Buttons : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Ready()); }
    GameButton* Add(const char* name, b2Vec2 at, float size = 8) {
        auto* b = new GameButton(game.Image("game_images/menu/btn_sound_on"),
                                 game.Image("game_images/menu/btn_sound_off"), &events);
        b->SetPosition(at);
        b->SetWidth(size);
        b->SetHeight(size);
        b->soundManager = &sounds;
        // The fixture takes ownership here, so the returned pointer is valid until the test ends
        // and must not be deleted.
        buttons.emplace_back(b);
        events.names.emplace_back(b, name);
        return b;
    }
    // Updates the buttons in the order they were added, which decides who gets a touch where they
    // overlap. The list is read anew in each frame, so later additions join in.
    void Run() {
        game.screen->update = [this] {
            for (auto& b : buttons) b->Update();
        };
    }
    WidgetGame game;
    ButtonLog events;
    HeardSounds sounds;
    // Declared last and so destroyed first, while the stage, log and sounds that the buttons were
    // given still exist.
    std::vector<std::unique_ptr<GameButton>> buttons;
};

TEST_F(Buttons, ATapIsOneClickAndTheTouchDownGoesToTheFirstButtonOnly) {
    GameButton* a = Add("a", b2Vec2(0, 0));
    // With the default size of 8, a spans x from -4 to 4 and b from -2 to 6, so the touch at (1,
    // 0) lies in both and the update order has to decide.
    Add("b", b2Vec2(2, 0));  // overlaps a, updated after it
    Run();
    game.Down(b2Vec2(1, 0));
    game.Frames();
    EXPECT_EQ(events.log, (std::vector<std::string>{"a 1", "a 3"}));  // down, then hold in the same frame
    EXPECT_TRUE(a->pressed);
    game.Frames(2);  // held: a hold event every frame
    game.Up(b2Vec2(1, 0));
    game.Frames();
    // The frame of the lift reports 2 and then the click, but no further hold. The frames after it
    // must not repeat the click.
    EXPECT_EQ(events.log, (std::vector<std::string>{"a 1", "a 3", "a 3", "a 3", "a 2", "a click"}));
    EXPECT_EQ(sounds.heard, std::vector<std::string>{"button"});
    // a toggle: the click showed the other frame
    EXPECT_TRUE(a->activeState);
    EXPECT_EQ(a->sprite->frameIndex, 1);
    game.Frames(3);
    EXPECT_EQ(events.Clicks(), 1);
}

TEST_F(Buttons, SlidingOffStopsTheHoldAndALiftOutsideIsNoClick) {
    Add("a", b2Vec2(0, 0));
    Run();
    game.Down(b2Vec2(0, 0));
    game.Frames();
    game.Move(b2Vec2(10, 0));  // off the button
    game.Frames(2);
    game.Move(b2Vec2(1, 1));  // back on: the hold resumes
    game.Frames();
    game.Move(b2Vec2(12, 0));
    game.Frames();
    // x = 12 is well beyond the half width of 4, so the button stays silent: neither the up event
    // 2 nor a click is logged.
    game.Up(b2Vec2(12, 0));
    game.Frames();
    EXPECT_EQ(events.log, (std::vector<std::string>{"a 1", "a 3", "a 3"}));
}

TEST_F(Buttons, AMarginWidensTheTouchAreaOfARotatedButton) {
    GameButton* a = Add("a", b2Vec2(0, 0), 4);
    // A 4-unit square turned by 45 degrees reaches 2 * 1.414 = 2.83 along the x axis, so 3.0
    // misses it. Even half a unit more on each side makes that 3.54 and takes the point in.
    a->sprite->angle = 0.7854f;  // a diamond: (2.5, 0) lies outside, (1.3, 0) inside
    EXPECT_TRUE(a->CheckPoint(b2Vec2(1.3f, 0)));
    EXPECT_FALSE(a->CheckPoint(b2Vec2(3.0f, 0)));
    a->touchMargin = 1;
    EXPECT_TRUE(a->CheckPoint(b2Vec2(3.0f, 0)));
    EXPECT_FLOAT_EQ(a->GetWidth(), 4);  // the test leaves the size as it was
}

// A hold that the button lost must never turn a later lift into a click (a purchase).
struct PhantomCase {
    const char* name;
    // Runs between the touch-down on the button and a lift on it.
    std::function<void(GameButton*, WidgetGame&, bool& updating)> whileHeld;
    friend void PrintTo(const PhantomCase& c, std::ostream* os) { *os << c.name; }
};

class PhantomClicks : public Buttons, public ::testing::WithParamInterface<PhantomCase> {};

TEST_P(PhantomClicks, AreNeverReported) {
    GameButton* a = Add("a", b2Vec2(0, 0));
    bool updating = true;
    // Used in place of Run so that a case can stop the updates through the flag. Each case must
    // leave the button visible, enabled and updating again, since the final tap expects a click.
    game.screen->update = [&] {
        if (updating) a->Update();
    };
    game.Down(b2Vec2(0, 0));
    game.Frames();
    // Without a real hold the case would prove nothing, so the test stops here.
    ASSERT_TRUE(a->pressed);
    GetParam().whileHeld(a, game, updating);
    game.Up(b2Vec2(0, 0));
    game.Frames(2);
    EXPECT_EQ(events.Clicks(), 0);
    EXPECT_FALSE(a->pressed);
    // and the button still works afterwards
    game.Tap(b2Vec2(0, 0));
    EXPECT_EQ(events.Clicks(), 1);
}

INSTANTIATE_TEST_SUITE_P(Held, PhantomClicks,
                         ::testing::Values(PhantomCase{"hidden for a frame",
                                                       [](GameButton* b, WidgetGame& g, bool&) {
                                                           // The finger stays down throughout. The one update
                                                           // with opacity 0 has to end the hold, or the lift on
                                                           // the visible button would count.
                                                           b->opacity = 0;
                                                           g.Frames();
                                                           b->opacity = 1;
                                                       }},
                                           PhantomCase{"disabled through SetEnable",
                                                       [](GameButton* b, WidgetGame& g, bool&) {
                                                           // No frame runs in between, so no Update sees the
                                                           // button disabled: SetEnable itself has to drop the
                                                           // hold.
                                                           b->SetEnable(false);
                                                           b->SetEnable(true);
                                                       }},
                                           PhantomCase{"disabled by its field for a frame",
                                                       [](GameButton* b, WidgetGame& g, bool&) {
                                                           // Writing the field runs no code of the button, so a
                                                           // frame is needed for Update to notice it.
                                                           b->enabled = false;
                                                           g.Frames();
                                                           b->enabled = true;
                                                       }},
                                           PhantomCase{"disabled while the finger lifts",
                                                       [](GameButton* b, WidgetGame& g, bool&) {
                                                           // The lift passes while the button is disabled. The
                                                           // next touch starts outside it and is then lifted
                                                           // over it by the test, so a stale hold would turn
                                                           // that lift into a click.
                                                           b->enabled = false;
                                                           g.Up(b2Vec2(0, 0));
                                                           g.Frames();
                                                           b->enabled = true;
                                                           g.Down(
                                                               b2Vec2(30, 30));  // the next touch starts away from it
                                                           g.Frames();
                                                       }},
                                           PhantomCase{"not updated while the finger lifts",
                                                       [](GameButton*, WidgetGame& g, bool& updating) {
                                                           // The button misses the lift and may still carry its
                                                           // old hold when updates return. The new touch begins
                                                           // outside it at (20, 0) and slides on, so its lift
                                                           // there must not finish the old press.
                                                           updating = false;  // its panel was closed
                                                           g.Up(b2Vec2(0, 0));
                                                           g.Frames();
                                                           updating = true;
                                                           g.Down(b2Vec2(20,
                                                                         0));  // a later touch elsewhere slides onto it
                                                           g.Frames();
                                                           g.Move(b2Vec2(0, 0));
                                                           g.Frames();
                                                       }}),
                         [](const auto& test) {
                             // Spaces are the only characters in these names that GoogleTest does
                             // not accept in a test name.
                             std::string s = test.param.name;
                             for (char& c : s)
                                 if (c == ' ') c = '_';
                             return s;
                         });

TEST_F(Buttons, DisabledAndHiddenButtonsLeaveTheTouchToOthers) {
    GameButton* a = Add("a", b2Vec2(0, 0));
    Add("b", b2Vec2(0, 0));
    Run();
    // a is updated first and lies exactly over b, so it would take the touch if being disabled, or
    // hidden further down, did not rule it out.
    a->SetEnable(false);
    game.Tap(b2Vec2(0, 0));
    EXPECT_EQ(events.log, (std::vector<std::string>{"b 1", "b 3", "b 2", "b click"}));
    events.log.clear();
    a->SetEnable(true);
    a->opacity = 0;
    game.Tap(b2Vec2(0, 0));
    EXPECT_EQ(events.log, (std::vector<std::string>{"b 1", "b 3", "b 2", "b click"}));
}

TEST_F(Buttons, AreDrawnFaintWhenDisabledOrHeldAndNotAtAllWhenHidden) {
    GameButton* a = Add("a", b2Vec2(0, 0));
    std::strcpy(a->text, "OK");
    a->fontName = "Chalkduster.ttf";
    a->fontSize = 3;
    a->textColor = GameColor(1, 0.8f, 0.2f, 1);
    game.screen->draw = [&](GameGraphic* g) {
        // This alpha is multiplied into what the button draws, so the expected values carry 0.8: a
        // disabled sprite gives 0.3 * 0.8 = 0.24, its label 0.05 * 0.8 = 0.04.
        g->SetColor(1, 1, 1, 0.8f);
        a->Draw(g);
    };
    GameImage* off = game.Image("game_images/menu/btn_sound_on");
    // sprite alpha and label alpha (the label is every other draw of the frame)
    auto alphas = [&] {
        game.Frames();
        std::vector<float> out;
        for (const platform::RecordedCommand* c : game.Log()->Draws()) out.push_back(c->draw.colors[3]);
        return out;
    };
    std::vector<float> normal = alphas();
    // Guards the reads of the first and last entry: one draw for the sprite and at least one for
    // the label.
    ASSERT_GE(normal.size(), 2u);
    EXPECT_EQ(game.DrawsOf(off).size(), 1u);
    EXPECT_NEAR(normal[0], 0.8f, 1e-3f);
    EXPECT_NEAR(normal.back(), 0.8f, 1e-3f);
    a->SetEnable(false);
    std::vector<float> faint = alphas();
    EXPECT_NEAR(faint[0], 0.3f * 0.8f, 1e-3f);
    EXPECT_NEAR(faint.back(), 0.05f * 0.8f, 1e-2f);
    a->opacity = 0;
    EXPECT_TRUE(alphas().empty());
}

TEST_F(Buttons, ALabelButtonOfNoSizeTakesItsLabelsSize) {
    GameButton* a = Add("a", b2Vec2(0, 0));
    a->SetWidth(0);
    a->SetHeight(0);
    std::strcpy(a->text, "开始游戏");
    a->fontSize = 4;
    game.screen->draw = [&](GameGraphic* g) { a->Draw(g); };
    // A frame is drawn before the size is read. At font size 4, four wide glyphs come to about 16,
    // well between the limits, and the height is the font size itself.
    game.Frames();
    EXPECT_GT(a->GetWidth(), 8);  // four wide glyphs of about 4 units
    EXPECT_LT(a->GetWidth(), 24);
    EXPECT_FLOAT_EQ(a->GetHeight(), 4);
}

}  // namespace
