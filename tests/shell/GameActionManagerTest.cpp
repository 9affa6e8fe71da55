/*
 * Checks timers and tweens by stepping GameActionManagers by hand and comparing what reaches a
 * Recorder. An item reports through its delegate; one made by AddAction also writes its value into
 * a variable, which must outlive it. Once its delay is over, an item spends one update on arming
 * at t = 0, and later updates move it on by the frame factor, times WORLD_SPEED_RATIO if it is
 * tied to world speed. Both factors are global state, so the Actions fixture sets them up afresh
 * for each test. The last test calls Process instead, which walks the global list of managers.
 */
#include <cctype>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "shell/ActionV1Item.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"

namespace {

// Collects what a manager reports.
class Recorder : public ActionItemDelegate {
public:
    void DidFinishAction(int tag) override { finished.push_back(tag); }
    void ActionStateChange(int, float v) override { values.push_back(v); }
    void ActionStateChange(int, b2Vec2 p) override { points.push_back(p); }
    std::vector<int> finished;
    std::vector<float> values;
    std::vector<b2Vec2> points;
};

class Actions : public ::testing::Test {
protected:
    void SetUp() override {
        // A context without InitContext is enough here. Tests that leave frameFactor and paused
        // alone rely on their starting at 1 and false.
        GAME_CONTEXT = new GameContext();
        WORLD_SPEED_RATIO = 1;
    }
    void TearDown() override {
        delete GAME_CONTEXT;
        GAME_CONTEXT = nullptr;
        WORLD_SPEED_RATIO = 1;
    }
    // Updates until the item with the tag has finished; returns the number of updates.
    static int UpdatesUntilFinished(GameActionManager& m, Recorder& r, int limit = 1000) {
        // Needs a recorder that has not finished anything yet, or it returns 1 at once. The -1 at
        // the limit fails the checks in the callers.
        for (int i = 1; i <= limit; ++i) {
            m.Update();
            if (!r.finished.empty()) return i;
        }
        return -1;
    }
};

struct TimerCase {
    const char* name;
    float frames;
    float factor;
    float worldSpeed;
    bool worldTimer;
    // One arming update plus frames / step, where the step is factor, times worldSpeed for world
    // timers: 10 / 0.5 + 1 = 21, 10 / 2 + 1 = 6, and 0 frames leave just the arming update.
    int updates;
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
};

class TimerTiming : public Actions, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTiming, FinishesAfterTheRightNumberOfUpdates) {
    const TimerCase& c = GetParam();
    GAME_CONTEXT->frameFactor = c.factor;
    WORLD_SPEED_RATIO = c.worldSpeed;
    GameActionManager m;
    Recorder r;
    int tag = c.worldTimer ? m.WorldSchedule(c.frames, &r) : m.Schedule(c.frames, &r);
    EXPECT_EQ(UpdatesUntilFinished(m, r), c.updates);
    EXPECT_EQ(r.finished, std::vector<int>{tag});
    // The count is read after one more update, so it does not matter whether a finished item
    // leaves the list in the same pass.
    m.Update();
    EXPECT_EQ(m.ItemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerTiming,
                         ::testing::Values(TimerCase{"N_frames_take_N_plus_1_updates", 10, 1, 1, false, 11},
                                           TimerCase{"zero_frames_end_in_the_first", 0, 1, 1, false, 1},
                                           TimerCase{"at_120_fps_2N_plus_1", 10, 0.5f, 1, false, 21},
                                           TimerCase{"plain_ticks_ignore_world_speed", 10, 1, 0.5f, false, 11},
                                           TimerCase{"world_ticks_at_half_speed", 10, 1, 0.5f, true, 21},
                                           TimerCase{"world_ticks_at_double_speed", 10, 1, 2, true, 6}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct TweenCase {
    const char* name;
    ActionItemDef def;
    std::vector<float> values;  // every reported value, in order, until it finishes
    friend void PrintTo(const TweenCase& c, std::ostream* os) { *os << c.name; }
};

// Leaves worldSpeed and delay at their defaults. The expected values below fit an exponent of
// power + 2, so 0 is square, 1 cubic and 2 fourth power.
ActionItemDef Tween(ActionEaseEnum type, float from, float to, float duration, int repeat = 1, bool pingPong = false,
                    int power = 1) {
    ActionItemDef d;
    d.type = type;
    d.from = from;
    d.to = to;
    d.duration = duration;
    d.repeat = repeat;
    d.pingPong = pingPong;
    d.power = power;
    return d;
}

class TweenValues : public Actions, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenValues, ReportTheCurve) {
    const TweenCase& c = GetParam();
    GameActionManager m;
    Recorder r;
    // A value outside the curves, so a target that is never written fails the last check.
    float target = -99;
    m.AddAction(target, c.def, &r);
    ASSERT_GT(UpdatesUntilFinished(m, r), 0) << c.name;
    ASSERT_EQ(r.values.size(), c.values.size()) << c.name;
    for (std::size_t i = 0; i < c.values.size(); ++i)
        EXPECT_NEAR(r.values[i], c.values[i], 1e-5) << c.name << " #" << i;
    EXPECT_FLOAT_EQ(target, c.values.back()) << c.name;
}

// Worked values at power 1: slowing down from 0 to 8, halfway is 8 * (1 - 0.5^3) = 7. The combined
// curves run each part over the whole range: speeding up gives 64 * 0.25^3 = 1 at a quarter, then
// the middle already uses 64 * (1 - 0.5^3) = 56. The reverse gives 64 * (1 - 0.75^3) = 37, then
// drops to 64 * 0.5^3 = 8. On a plain repeat the start value is reported in place of the finished
// run's end value.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenValues,
    ::testing::Values(
        TweenCase{"linear reports from first and to last", Tween(EASE_LINEAR, 0, 4, 4), {0, 1, 2, 3, 4}},
        TweenCase{"slow down ends at to exactly", Tween(EASE_SLOW_DOWN, 0, 8, 2), {0, 7, 8}},
        TweenCase{"speed up", Tween(EASE_SPEED_UP, 0, 8, 2), {0, 1, 8}},
        TweenCase{"square power", Tween(EASE_SPEED_UP, 0, 4, 2, 1, false, 0), {0, 1, 4}},
        TweenCase{"fourth power", Tween(EASE_SPEED_UP, 0, 16, 2, 1, false, 2), {0, 1, 16}},
        TweenCase{"speed up then slow down jumps at the middle",
                  Tween(EASE_SPEED_UP_SLOW_DOWN, 0, 64, 4),
                  {0, 1, 56, 63, 64}},
        TweenCase{"slow down then speed up falls back at the middle",
                  Tween(EASE_SLOW_DOWN_SPEED_UP, 0, 64, 4),
                  {0, 37, 8, 27, 64}},
        TweenCase{"a repeating run restarts in the update that reached the end",
                  Tween(EASE_LINEAR, 0, 2, 2, 2),
                  {0, 1, 0, 1, 2}},
        TweenCase{"ping-pong with repeat 1 goes there and back", Tween(EASE_LINEAR, 0, 2, 2, 1, true), {0, 1, 2, 1, 0}},
        TweenCase{
            "ping-pong with repeat 2 does it twice", Tween(EASE_LINEAR, 0, 2, 2, 2, true), {0, 1, 2, 1, 0, 1, 2, 1, 0}},
        TweenCase{"duration 0 ends at once at its target", Tween(EASE_LINEAR, 3, 9, 0), {9}}),
    [](const auto& tested) {
        std::string n = tested.param.name;
        // Test names may hold only letters, digits and underscores. The cast matters because
        // isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Actions, DelayWaitsWithoutCallbacks) {
    GameActionManager m;
    Recorder r;
    ActionItemDef d = Tween(EASE_LINEAR, 0, 1, 1);
    d.delay = 3;
    m.InterpolateValue(d, &r);
    // Three updates use up the delay in silence, the fourth arms at 0 and the fifth reaches 1.
    for (int i = 0; i < 3; ++i) m.Update();
    EXPECT_TRUE(r.values.empty());
    m.Update();
    m.Update();
    EXPECT_EQ(r.values, (std::vector<float>{0, 1}));
}

TEST_F(Actions, RepeatZeroOrBelowNeverEnds) {
    for (int repeat : {0, -1}) {
        GameActionManager m;
        Recorder r;
        m.InterpolateValue(Tween(EASE_LINEAR, 0, 1, 1, repeat, repeat == -1), &r);
        for (int i = 0; i < 5000; ++i) m.Update();
        EXPECT_TRUE(r.finished.empty());
        ASSERT_EQ(m.ItemCount(), 1);
        EXPECT_EQ(static_cast<ActionV1Item*>(m.items[0])->def.repeat, repeat);  // no countdown into overflow
    }
}

TEST_F(Actions, WorldSpeedTweensSlowDownAndPlainOnesDoNot) {
    WORLD_SPEED_RATIO = 0.5f;
    GameActionManager m;
    float world = 0, plain = 0;
    ActionItemDef d = Tween(EASE_LINEAR, 0, 10, 10);
    m.AddAction(world, d, nullptr);
    d.worldSpeed = false;
    m.AddAction(plain, d, nullptr);
    for (int i = 0; i < 5; ++i) m.Update();
    // Four moving updates follow the arming one: 4 * 0.5 = 2 in world time, 4 * 1 = 4 in plain
    // time. worldSpeed was not set for the first tween, so it is on by default.
    EXPECT_FLOAT_EQ(world, 2);
    EXPECT_FLOAT_EQ(plain, 4);
}

TEST_F(Actions, SpeedOverrideLastsOneUpdateButSurvivesThePause) {
    GameActionManager m;
    float v = 0;
    m.AddAction(v, Tween(EASE_LINEAR, 0, 100, 100), nullptr);
    m.Update();  // arming
    // Replaces the step of the next running update only: 0 + 0.25, then a normal step to 1.25. The
    // paused update must not use it up, so the last one adds 0.25 again and gives 1.5.
    m.speedOverride = 0.25f;
    m.Update();
    EXPECT_FLOAT_EQ(v, 0.25f);
    m.Update();
    EXPECT_FLOAT_EQ(v, 1.25f);
    m.speedOverride = 0.25f;
    GAME_CONTEXT->paused = true;
    m.Update();
    EXPECT_FLOAT_EQ(m.speedOverride, 0.25f);
    GAME_CONTEXT->paused = false;
    m.Update();
    EXPECT_FLOAT_EQ(v, 1.5f);
}

TEST_F(Actions, PauseHoldsItemsUnlessTheManagerRunsWhilePaused) {
    GameActionManager held, running;
    running.runsWhilePaused = true;
    Recorder rh, rr;
    held.Schedule(1, &rh);
    running.Schedule(1, &rr);
    int removed = held.Schedule(5, nullptr);
    GAME_CONTEXT->paused = true;
    held.RemoveActionWithTag(removed);
    for (int i = 0; i < 3; ++i) {
        held.Update();
        running.Update();
    }
    EXPECT_TRUE(rh.finished.empty());
    EXPECT_EQ(held.ItemCount(), 2);  // the removed one waits for the next running update
    EXPECT_EQ(rr.finished.size(), 1u);
    GAME_CONTEXT->paused = false;
    // One running update drops the removed item but only arms the 1-frame timer, so that timer is
    // still counted.
    held.Update();
    EXPECT_EQ(held.ItemCount(), 1);
}

TEST_F(Actions, PointTweenEndsExactlyAtItsEnd) {
    for (ActionEaseEnum e : {EASE_LINEAR, EASE_SLOW_DOWN, EASE_SPEED_UP, EASE_SPEED_UP_SLOW_DOWN}) {
        GameActionManager m;
        Recorder r;
        b2Vec2 p(0, 0);
        // Sevenths have no exact float form, so the strict equality below holds only if the last
        // update lands on vecTo itself.
        ActionItemDef d = Tween(e, 0, 0, 7);
        d.vecFrom.Set(0.1f, 0.3f);
        d.vecTo.Set(10.7f, -3.3f);
        int tag = m.AddAction(p, d, &r);
        ASSERT_GT(UpdatesUntilFinished(m, r), 0);
        EXPECT_EQ(r.finished, std::vector<int>{tag});
        EXPECT_EQ(p.x, 10.7f);
        EXPECT_EQ(p.y, -3.3f);
        EXPECT_EQ(r.points.back().x, 10.7f);
        EXPECT_NEAR(r.points.front().x, 0.1f, 1e-5);
    }
}

TEST_F(Actions, ZeroLengthPointTweenStaysPut) {
    GameActionManager m;
    // Starts away from (2, 2) so that the write is seen. The distance is 0 here, and a NaN from
    // dividing by it would fail the checks.
    b2Vec2 p(9, 9);
    ActionItemDef d = Tween(EASE_LINEAR, 0, 0, 3);
    d.vecFrom.Set(2, 2);
    d.vecTo.Set(2, 2);
    m.AddAction(p, d, nullptr);
    for (int i = 0; i < 5; ++i) m.Update();
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 2);
}

// Schedules a further timer from its finish callback.
class Chainer : public ActionItemDelegate {
public:
    explicit Chainer(GameActionManager& m) : m_(m) {}
    void DidFinishAction(int tag) override {
        // Tells the two timers apart by tag; second holds -1 until the first callback has
        // scheduled it.
        if (tag == first)
            second = m_.Schedule(1, this);
        else if (tag == second)
            ++secondDone;
    }
    GameActionManager& m_;
    int first = 0, second = -1, secondDone = 0;
};

TEST_F(Actions, ATimerScheduledInACallbackIsArmedInTheSameFrame) {
    GameActionManager m;
    Chainer c(m);
    c.first = m.Schedule(0, &c);
    m.Update();  // first ends; second is added and armed (t = 0)
    EXPECT_EQ(c.secondDone, 0);
    m.Update();  // t = 1: ends
    EXPECT_EQ(c.secondDone, 1);
}

TEST_F(Actions, TagsComeFromOneCounterAndUnknownTagsAreIgnored) {
    GameActionManager a, b;
    int t1 = a.Schedule(5, nullptr);
    int t2 = b.Schedule(5, nullptr);
    int t3 = a.Schedule(5, nullptr);
    // A shared counter keeps tags unique across managers, so a tag handed to the wrong one matches
    // nothing there.
    EXPECT_EQ(t2, t1 + 1);
    EXPECT_EQ(t3, t2 + 1);
    a.RemoveActionWithTag(t2);  // b's tag: nothing in a
    a.Update();
    EXPECT_EQ(a.ItemCount(), 2);
    a.RemoveAllAction();
    a.Update();
    EXPECT_EQ(a.ItemCount(), 0);
}

// Deletes another manager while the pass is running.
class Killer : public ActionItemDelegate {
public:
    void DidFinishAction(int) override {
        // Runs inside first's turn in Process, before victim has had its own, so the walk has to
        // cope with an entry vanishing ahead of it and a new one being added.
        delete victim;
        victim = nullptr;
        made = new GameActionManager();
        made->Schedule(0, &madeRan);
    }
    GameActionManager* victim = nullptr;
    GameActionManager* made = nullptr;
    Recorder madeRan;
};

TEST_F(Actions, ProcessToleratesManagersDeletedAndCreatedDuringThePass) {
    // The list is global, so the checks count from its size at this point. After the first pass it
    // is three longer: three added, victim gone, made added.
    std::size_t before = ACTION_MANAGER_LIST.size();
    auto* first = new GameActionManager();
    auto* victim = new GameActionManager();
    auto* last = new GameActionManager();
    Killer k;
    k.victim = victim;
    Recorder victimRan, lastRan;
    first->Schedule(0, &k);
    victim->Schedule(0, &victimRan);
    last->Schedule(0, &lastRan);
    GameActionManager::Process();
    EXPECT_TRUE(victimRan.finished.empty());
    EXPECT_EQ(lastRan.finished.size(), 1u);   // not skipped
    EXPECT_TRUE(k.madeRan.finished.empty());  // created during the pass: next frame
    EXPECT_EQ(ACTION_MANAGER_LIST.size(), before + 3);
    GameActionManager::Process();
    EXPECT_EQ(k.madeRan.finished.size(), 1u);
    EXPECT_EQ(lastRan.finished.size(), 1u);
    delete first;
    delete last;
    delete k.made;
    EXPECT_EQ(ACTION_MANAGER_LIST.size(), before);
}

}  // namespace
