/*
 * Checks that touches and keys arriving between frames are each shown to the game for a frame, in
 * order, even when several come at once. Events change the current state or wait behind it, and
 * ResetInput ends the frame: it ages what was shown and brings in what waited. The touch sequences
 * are data-driven scripts, while the previous position and the key states have tests of their own.
 */
#include <cctype>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "shell/GameInput.h"

namespace {

// A script of touch events between frames: 'd' down, 'm' move, 'u' up at x, '|' ends a frame
// (ResetInput). After each frame the finger-0 state and x position are recorded.
struct Step {
    // For '|' the x is a filler that the loop does not read.
    char event;
    float x;
};

// One script with its expected readings. states and xs need one entry for each '|' in the script,
// because the whole vectors are compared.
struct TouchCase {
    const char* name;
    std::vector<Step> script;
    std::vector<int> states;  // finger 0 state seen in each frame
    std::vector<float> xs;    // finger 0 x seen in each frame
    // Googletest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes when a test fails.
    friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
};

class TouchSequences : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchSequences, AreSeenOnceEachInOrder) {
    const TouchCase& c = GetParam();
    GameInput in;
    std::vector<int> states;
    std::vector<float> xs;
    for (const Step& s : c.script) {
        switch (s.event) {
            case 'd':
                in.TouchBegan(b2Vec2(s.x, 0));
                break;
            case 'm':
                in.TouchMoved(b2Vec2(s.x, 0));
                break;
            case 'u':
                in.TouchEnded(b2Vec2(s.x, 0));
                break;
            case '|':
                // Read before ResetInput, as the game would see it during the frame. Reading after
                // the reset would give the next frame's state.
                states.push_back(in.fingers[0].state);
                xs.push_back(in.fingers[0].position.x);
                in.ResetInput();
                break;
        }
    }
    EXPECT_EQ(states, c.states) << c.name;
    EXPECT_EQ(xs, c.xs) << c.name;
}

// In the first case the up at 2 finds an unread down, so the frames read DOWN at 1, UP at 2, then
// NONE at 2. In the second, the down at 3 cancels the waiting up, and no lift is ever seen. In the
// third, the down at 4 waits behind the up, and the move to 5 changes that waiting down, so UP
// still reads 2 and DOWN then reads 5.
INSTANTIATE_TEST_SUITE_P(Input, TouchSequences,
                         ::testing::Values(TouchCase{"down and up in one frame: up waits a frame",
                                                     {{'d', 1}, {'u', 2}, {'|', 0}, {'|', 0}, {'|', 0}},
                                                     {TOUCH_DOWN, TOUCH_UP, TOUCH_NONE},
                                                     {1, 2, 2}},
                                           TouchCase{"down, up, down in one frame: one down at the second place",
                                                     {{'d', 1}, {'u', 2}, {'d', 3}, {'|', 0}, {'|', 0}},
                                                     {TOUCH_DOWN, TOUCH_NONE},
                                                     {3, 3}},
                                           TouchCase{
                                               "a quick second tap waits behind the unread lift",
                                               {{'d', 1}, {'|', 0}, {'u', 2}, {'d', 4}, {'m', 5}, {'|', 0}, {'|', 0}},
                                               {TOUCH_DOWN, TOUCH_UP, TOUCH_DOWN},
                                               {1, 2, 5}},
                                           TouchCase{"a second finger is a new down on finger 0",
                                                     {{'d', 1}, {'|', 0}, {'d', 9}, {'|', 0}, {'u', 9}, {'|', 0}},
                                                     {TOUCH_DOWN, TOUCH_DOWN, TOUCH_UP},
                                                     {1, 9, 9}},
                                           TouchCase{"a held touch reads none and follows the finger",
                                                     {{'d', 1}, {'|', 0}, {'m', 2}, {'|', 0}, {'|', 0}},
                                                     {TOUCH_DOWN, TOUCH_NONE, TOUCH_NONE},
                                                     {1, 2, 2}}),
                         [](const auto& tested) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names, so the spaces, commas and colons of the readable names
                             // become underscores. Names must still differ after that.
                             std::string n = tested.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The event that waits here is the down at 4, behind the up at 3. The reset that brings it in
// leaves prevPosition at 1, so the finger counts as moved from 1 to 4. The following reset lets
// prevPosition catch up, and the movement ends.
TEST(GameInput, PrevPositionKeepsItsValueWhenThePendingUpArrives) {
    GameInput in;
    in.TouchBegan(b2Vec2(1, 1));
    in.ResetInput();  // prev = 1
    in.TouchMoved(b2Vec2(2, 2));
    in.TouchEnded(b2Vec2(3, 3));  // finger shows NONE, so the up lands directly
    in.TouchBegan(b2Vec2(4, 4));  // after an up of this frame: the down waits
    in.ResetInput();
    EXPECT_EQ(in.fingers[0].state, TOUCH_DOWN);
    EXPECT_FLOAT_EQ(in.fingers[0].position.x, 4);
    EXPECT_FLOAT_EQ(in.fingers[0].prevPosition.x, 1);  // not reset in the frame the pending down came in
    EXPECT_TRUE(in.fingers[0].IsTouchMove());
    in.ResetInput();
    EXPECT_FALSE(in.fingers[0].IsTouchMove());
}

// Without a release, a key still goes from PRESSED through a single frame of HELD to NONE, so HELD
// does not mean that the key is physically down for as long as it lasts.
TEST(GameInput, KeysAgeFrameByFrame) {
    GameInput in;
    in.KeyPressed(41);
    EXPECT_EQ(in.keyState[41], KEY_PRESSED);
    in.ResetInput();
    EXPECT_EQ(in.keyState[41], KEY_HELD);
    in.ResetInput();
    EXPECT_EQ(in.keyState[41], KEY_NONE);
    // A release is shown for one frame even though the key already reads NONE.
    in.KeyReleased(41);
    EXPECT_EQ(in.keyState[41], KEY_RELEASED);
    in.ResetInput();
    EXPECT_EQ(in.keyState[41], KEY_NONE);

    // press and release between two frames
    in.KeyPressed(7);
    // The release waits behind the unread press, so both get a frame, and HELD is skipped.
    in.KeyReleased(7);
    EXPECT_EQ(in.keyState[7], KEY_PRESSED);
    in.ResetInput();
    EXPECT_EQ(in.keyState[7], KEY_RELEASED);
    in.ResetInput();
    EXPECT_EQ(in.keyState[7], KEY_NONE);

    // codes above 255 use their low 8 bits
    in.KeyPressed(256 + 12);
    // 268 is 256 + 12, so it lands in slot 12.
    EXPECT_EQ(in.keyState[12], KEY_PRESSED);
}

}  // namespace
