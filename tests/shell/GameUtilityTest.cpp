/*
 * Checks the static helpers of GameUtility: float and vector maths, rectangle and segment
 * geometry, random numbers, noise, list filling and C-string handling. The tests call these
 * functions directly with worked values and share no fixture, so they can run in any order. The
 * rectangle overlap cases form a table that is run through one parameterised test. Tests with
 * random results seed the generator first and then check rules that must hold for each draw, not
 * particular values. The text tests also pin down who frees a result and where a returned pointer
 * stands.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "shell/GameUtility.h"

namespace {

using U = GameUtility;

// The tolerance is 0.00001 and the comparison is strict: a difference of exactly that much is
// already unequal, while 0.0000099 still counts as equal.
TEST(GameUtility, EqualIsStrict) {
    EXPECT_FALSE(U::Equal(0.0f, 0.00001f));
    EXPECT_TRUE(U::Equal(0.0f, 0.0000099f));
    EXPECT_TRUE(U::Equal(b2Vec2(1, 1), b2Vec2(1, 1.000001f)));
    EXPECT_FLOAT_EQ(U::Limit(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(U::Limit(-5, 0, 3), 0);
    // 15 lies halfway between 10 and 20, so it maps halfway between 0 and 100.
    EXPECT_FLOAT_EQ(U::GetMappingValue(15, 10, 20, 0, 100), 50);
    EXPECT_FLOAT_EQ(U::GetMappingValue(30, 10, 20, 0, 100), 200);  // no clamping
}

TEST(GameUtility, VectorsAndAngles) {
    // A positive angle turns counter-clockwise, so a quarter turn takes the x axis onto the y
    // axis.
    b2Vec2 r = U::RotateVector(b2Vec2(1, 0), 1.5707964f);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    b2Vec2 r2 = U::RotateVector(b2Vec2(2, 0), b2Vec2(0, 5));  // direction normalised first
    EXPECT_NEAR(r2.x, 0, 1e-6);
    EXPECT_NEAR(r2.y, 2, 1e-6);
    // The angle is signed: (0, -1) lies clockwise from (1, 0), so the result is minus a quarter
    // turn.
    EXPECT_NEAR(U::AngleBetweenTwoVector(b2Vec2(1, 0), b2Vec2(0, -1)), -1.5707964f, 1e-6);
    EXPECT_TRUE(U::IsV2LeftOnV1(b2Vec2(1, 0), b2Vec2(0, 1)));
    EXPECT_TRUE(U::IsV2RightOnV1(b2Vec2(1, 0), b2Vec2(0, -1)));
    EXPECT_TRUE(U::IsV2UnderV1(b2Vec2(1, 0), b2Vec2(1, -1)));
    // The cross product of this pair is +1 and that of the pair above is -1, yet both count as
    // under, so its sign alone cannot decide the answer.
    EXPECT_TRUE(U::IsV2UnderV1(b2Vec2(-1, 0), b2Vec2(-1, -1)));  // whichever way p points
    EXPECT_TRUE(U::IsClockwise(b2Vec2(0, 0), b2Vec2(0, 1), b2Vec2(1, 0)));
    // The line passes through (0, 1) in direction (1, 0), so the foot of the perpendicular from
    // (3, 4) is (3, 1).
    b2Vec2 pr = U::ProjectPointToNormalLine(b2Vec2(3, 4), b2Vec2(0, 1), b2Vec2(1, 0));
    EXPECT_FLOAT_EQ(pr.x, 3);
    EXPECT_FLOAT_EQ(pr.y, 1);
}

// One pair of rectangles, each given by its centre, half extents and angle in radians. Half
// extents of {1, 1} therefore describe a 2 x 2 box.
struct RectCase {
    const char* name;
    b2Vec2 c1, h1;
    float a1;
    b2Vec2 c2, h2;
    float a2;
    bool overlap;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
    // instead of raw bytes.
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }
};

class RectOverlap : public ::testing::TestWithParam<RectCase> {};

// Both argument orders are checked because overlap is symmetric; a test that looked only along the
// first rectangle's axes could answer differently once the two are swapped.
TEST_P(RectOverlap, IsExact) {
    const RectCase& c = GetParam();
    EXPECT_EQ(U::ChechOverlapRectangle(c.c1, c.h1, c.a1, c.c2, c.h2, c.a2), c.overlap);
    EXPECT_EQ(U::ChechOverlapRectangle(c.c2, c.h2, c.a2, c.c1, c.h1, c.a1), c.overlap);
}

// The turned cases sit close to the limit. The diamond's half diagonal is 1.414, so its left
// corner reaches 2.3 - 1.414 = 0.886, inside the first box's edge at 1. The two turned boxes have
// centres 1.45 x 1.414 = 2.05 apart along their shared axis, more than the 2 their half extents
// cover, although their upright bounds overlap. GoogleTest accepts only letters, digits and
// underscores in the generated names, hence the style of the case names.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RectOverlap,
    ::testing::Values(RectCase{"shared_edge_is_no_overlap", {0, 0}, {1, 1}, 0, {2, 0}, {1, 1}, 0, false},
                      RectCase{"side_by_side_overlap", {0, 0}, {1, 1}, 0, {1.9f, 0}, {1, 1}, 0, true},
                      RectCase{"diamond_corner_reaches_in", {0, 0}, {1, 1}, 0, {2.3f, 0}, {1, 1}, 0.7853982f, true},
                      RectCase{"turned_boxes_miss_although_bounds_overlap",
                               {0, 0},
                               {1, 1},
                               0.7853982f,
                               {1.45f, 1.45f},
                               {1, 1},
                               0.7853982f,
                               false},
                      RectCase{"small_inside_long", {0, 0}, {3, 0.2f}, 0.5f, {0, 0}, {0.1f, 0.1f}, -1, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(GameUtility, SegmentCrossing) {
    b2Vec2 out;
    // An assertion that stops the test, since out is meaningful only after a crossing was found.
    ASSERT_TRUE(U::FindIntersectPoint({0, 0}, {2, 2}, {0, 2}, {2, 0}, out));
    EXPECT_NEAR(out.x, 1, 1e-5);
    EXPECT_NEAR(out.y, 1, 1e-5);
    EXPECT_FALSE(U::FindIntersectPoint({0, 0}, {1, 1}, {1, 1}, {2, 0}, out));  // meet at an end point
    EXPECT_FALSE(U::FindIntersectPoint({0, 0}, {2, 0}, {0, 1}, {2, 1}, out));  // parallel
    EXPECT_FALSE(U::FindIntersectPoint({0, 0}, {2, 0}, {1, 0}, {3, 0}, out));  // collinear
}

TEST(GameUtility, PointUnderPath) {
    // A tent with its peak at (10, 10). At x = 5 and x = 15 the path is 5 high, so y = 4 is under
    // it and y = 6 is not.
    std::vector<b2Vec2> path{{0, 0}, {10, 10}, {20, 0}};
    EXPECT_TRUE(U::IsPointUnderPath({5, 4}, path));
    EXPECT_FALSE(U::IsPointUnderPath({5, 6}, path));
    EXPECT_TRUE(U::IsPointUnderPath({15, 4}, path));
    // The first segment follows y = x, which gives -10 at x = -10, so -11 is under it and -9 is
    // not. The last one follows y = 20 - x and also gives -10 at x = 30.
    EXPECT_TRUE(U::IsPointUnderPath({-10, -11}, path));  // first segment extended
    EXPECT_FALSE(U::IsPointUnderPath({-10, -9}, path));
    EXPECT_TRUE(U::IsPointUnderPath({30, -11}, path));    // last segment extended
    EXPECT_FALSE(U::IsPointUnderPath({5, 4}, {{0, 0}}));  // fewer than 2 points
}

TEST(GameUtility, AreaAndMinimumBox) {
    // Counter-clockwise order gives a positive area; the same points reversed give the same size
    // with a minus sign.
    std::vector<b2Vec2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_FLOAT_EQ(U::GetPolygonArea(square), 4);
    std::vector<b2Vec2> cw(square.rbegin(), square.rend());
    EXPECT_FLOAT_EQ(U::GetPolygonArea(cw), -4);

    // A 4 x 1 rectangle turned by 30 degrees is found again.
    float a = 0.5235988f;
    std::vector<b2Vec2> box;
    // The corners start around the origin and are turned before they are moved, so the expected
    // centre is exactly the offset (3, 1).
    for (b2Vec2 p : {b2Vec2(-2, -0.5f), b2Vec2(2, -0.5f), b2Vec2(2, 0.5f), b2Vec2(-2, 0.5f)})
        box.push_back(U::RotateVector(p, a) + b2Vec2(3, 1));
    b2Vec2 centre(0, 0), size(0, 0);
    float angle = 0;
    U::GetRotatyBoundingBox(box, centre, size, angle);
    EXPECT_NEAR(size.x * size.y, 4, 1e-4);
    EXPECT_NEAR(centre.x, 3, 1e-4);
    EXPECT_NEAR(centre.y, 1, 1e-4);
    // Each side of a rectangle yields the same area of 4, so the angle is unique only because a
    // later equal result does not replace the first edge's.
    EXPECT_NEAR(angle, a, 1e-5);  // ties keep the first edge

    b2Vec2 untouched(7, 7);
    // Two equal points form an edge of zero length, which has no direction, so the centre is left
    // as the caller set it.
    U::GetRotatyBoundingBox({{1, 1}, {1, 1}}, untouched, size, angle);  // no usable edge
    EXPECT_FLOAT_EQ(untouched.x, 7);
}

TEST(GameUtility, RandomRanges) {
    // A fixed seed for the rand48 generator makes the run repeatable.
    srand48(12345);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200000; ++i) {
        EXPECT_EQ(U::RandomInt(4, 4), 4);
        float f = U::RandomFloat(-1, 2);
        ASSERT_GE(f, -1);
        ASSERT_LE(f, 2);
        // Compared exactly on purpose: both ends belong to the range and have to turn up within
        // the 200000 draws.
        sawLow |= f == -1;
        sawHigh |= f == 2;
        // Only the magnitude is bound to 1..3, so the absolute value is checked and the sign may
        // go either way.
        float r = U::RandomFloatReflex(1, 3);
        ASSERT_GE(std::fabs(r), 1);
        ASSERT_LE(std::fabs(r), 3);
        int k = U::RandomInt(-2, 2);
        ASSERT_GE(k, -2);
        ASSERT_LE(k, 2);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    int v = U::RandomInt(5, 3);  // a reversed range stays inside it instead of dividing by zero
    EXPECT_GE(v, 3);
    EXPECT_LE(v, 5);
    // The widest range holds 2^32 values, a count that does not fit an int. The call only has to
    // return. The minimum is written as a subtraction because 2147483648 is not an int literal.
    U::RandomInt(-2147483647 - 1, 2147483647);
}

TEST(GameUtility, NoiseIsFixedAndSmooth) {
    // With 0 the product vanishes and only the constant 1376312589 remains; divided by 2^30 it is
    // about 1.2818, giving -0.2818.
    EXPECT_DOUBLE_EQ(U::IntegerNoise(0), 1.0 - 1376312589.0 / 1073741824.0);
    EXPECT_NEAR(U::IntegerNoise(0), -0.2818, 1e-4);
    EXPECT_DOUBLE_EQ(U::IntegerNoise(1), U::IntegerNoise(1));
    EXPECT_NE(U::IntegerNoise(1), U::IntegerNoise(0));
    // The same wrap-around values a 32-bit signed implementation gives.
    auto reference = [](int n) {
        long long x = n;
        // Sign extension makes the 64-bit shift and xor agree with the 32-bit ones for negative n
        // too.
        x = static_cast<int>(x ^ (x >> 13));
        // Unsigned arithmetic wraps modulo 2^64 without undefined behaviour, and its low 31 bits
        // equal those of a 32-bit wrap.
        unsigned long long m = static_cast<unsigned long long>(x) * (x * x * 60493ull + 19990303ull) + 1376312589ull;
        // The mask leaves 0 to 2^31 - 1, so after the division the result lies above -1 and at
        // most at 1.
        return 1.0 - static_cast<double>(m & 0x7fffffffull) / 1073741824.0;
    };
    for (int n : {-1000000, -123, -1, 2, 77, 65536, 2147483647, -2147483647 - 1})
        EXPECT_DOUBLE_EQ(U::IntegerNoise(n), reference(n)) << n;
    // At whole numbers no blending takes place: the value is the integer noise moved from -1..1 to
    // 0..1.
    for (int n : {-3, 0, 4}) EXPECT_DOUBLE_EQ(U::CoherentNoise(n), (U::IntegerNoise(n) + 1) * 0.5);
    for (double x = -5; x < 5; x += 0.01) {
        double c = U::CoherentNoise(x);
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 1);
        EXPECT_NEAR(c, U::CoherentNoise(x + 1e-7), 1e-5);  // continuous
    }
}

TEST(GameUtility, FillMapSpreadsEvenly) {
    // The first count is the number of false slots, the second the number of true ones.
    EXPECT_EQ(U::CreateFillMap(3, 0), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(U::CreateFillMap(0, 3), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(U::CreateFillMap(0, 0).empty());
    EXPECT_TRUE(U::CreateFillMap(-2, -5).empty());
    srand48(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<bool> m = U::CreateFillMap(4, 4);
        ASSERT_EQ(m.size(), 8u);
        // With four of each, every pair of slots holds one fill and one gap, in either order.
        for (int pair = 0; pair < 4; ++pair) EXPECT_NE(m[2 * pair], m[2 * pair + 1]);
    }
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 12; ++b) {
            for (int round = 0; round < 50; ++round) {
                std::vector<bool> m = U::CreateFillMap(a, b);
                ASSERT_EQ(static_cast<int>(m.size()), a + b);
                ASSERT_EQ(std::count(m.begin(), m.end(), true), b) << a << "," << b;
                // The minority kind (the fills when they are fewer) never twice in a row.
                const bool minority = a >= b;
                // Starts at 1 because each slot is compared with the one before it; maps of zero
                // or one slot pass without a comparison. On equal counts the fills are treated as
                // the minority.
                for (std::size_t i = 1; i < m.size(); ++i)
                    ASSERT_FALSE(m[i] == minority && m[i - 1] == minority) << a << "," << b;
            }
        }
    }
}

TEST(GameUtility, NormalFillAndShuffleKeepTheElements) {
    std::vector<int> empty;
    U::NormalFill(empty, 3, 9);
    EXPECT_EQ(empty, (std::vector<int>{9, 9, 9}));
    srand48(99);
    for (int round = 0; round < 500; ++round) {
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7};
        // The filler 0 does not occur in the list, so the original elements can be picked out
        // again below.
        U::NormalFill(list, 3, 0);
        ASSERT_EQ(list.size(), 10u);
        std::vector<int> rest;
        for (int v : list)
            if (v != 0) rest.push_back(v);
        EXPECT_EQ(rest, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));  // order kept
        U::Shuffle(list);
        // The sum of 1 to 7 is 28 and the fillers add nothing, so the check does not depend on the
        // shuffled order.
        EXPECT_EQ(std::accumulate(list.begin(), list.end(), 0), 28);
    }
    // A wave's queue: six fighters and four plain bots, never two plain bots together.
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> wave{0, 1, 0, 1, 1, 0};
        U::NormalFill(wave, 4, -1);
        ASSERT_EQ(wave.size(), 10u);
        ASSERT_EQ(std::count(wave.begin(), wave.end(), -1), 4);
        for (std::size_t i = 1; i < wave.size(); ++i) ASSERT_FALSE(wave[i] == -1 && wave[i - 1] == -1);
    }
    std::vector<int> plain;
    U::NormalFill(plain, 10, -1);
    // With no elements to separate them, the fillers have to stand next to each other.
    EXPECT_EQ(plain, std::vector<int>(10, -1));
    std::vector<int> none;
    U::Shuffle(none);
    U::NormalFill(none, 0, 1);
    EXPECT_TRUE(none.empty());
}

TEST(GameUtility, SplitString) {
    struct Case {
        const char* text;
        char sep;
        // The largest number of parts. With 2, the last part keeps the remaining separators, as in
        // "b,c"; -1 means no limit, and 1 splits fully as well.
        int most;
        std::vector<std::string> parts;
    };
    for (const Case& c :
         {Case{"a,b,c", ',', -1, {"a", "b", "c"}}, Case{"a,b,c", ',', 2, {"a", "b,c"}}, Case{"a,", ',', -1, {"a", ""}},
          Case{"", ',', -1, {""}}, Case{"a,b,c", ',', 1, {"a", "b", "c"}},
          Case{"head body text", ' ', 2, {"head", "body text"}}}) {
        // A writable copy, because the function takes non-const text and a literal must not be
        // changed. The + 1 copies the terminator too.
        std::vector<char> buf(c.text, c.text + std::strlen(c.text) + 1);
        std::vector<char*> parts = U::SplitString(buf.data(), c.sep, c.most);
        std::vector<std::string> got(parts.begin(), parts.end());
        EXPECT_EQ(got, c.parts) << c.text << " " << c.most;
    }
}

TEST(GameUtility, TextHelpers) {
    char buf[16];
    // The returned pointer stands on the terminator, which is what lets a second number be
    // appended there.
    char* end = U::ItoA(0, buf);
    EXPECT_STREQ(buf, "0");
    EXPECT_EQ(end, buf + 1);
    end = U::ItoA(-45, buf);
    EXPECT_STREQ(buf, "-45");
    EXPECT_EQ(*end, '\0');
    U::ItoA(2147483647, buf);
    EXPECT_STREQ(buf, "2147483647");
    // The magnitude of the smallest int does not fit an int, so simply negating it would overflow.
    U::ItoA(-2147483647 - 1, buf);
    EXPECT_STREQ(buf, "-2147483648");
    end = U::ItoA(12, buf);
    U::ItoA(34, end);  // chained
    EXPECT_STREQ(buf, "1234");

    char* copy = U::NewTextFromConstText("abc");
    EXPECT_STREQ(copy, "abc");
    // The copy belongs to the caller and was allocated as an array.
    delete[] copy;

    std::string longText(5000, 'x');
    char* s = U::ToCharStr(longText.c_str());
    EXPECT_EQ(std::string(s), longText);
    // A short text after a long one must end at its own length, with none of the earlier x
    // characters behind it.
    s = U::ToCharStr("short");
    EXPECT_STREQ(s, "short");
}

}  // namespace
