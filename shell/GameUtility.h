#pragma once
#include <cstdlib>
#include <utility>
#include <vector>

#include <box2d/b2_math.h>

// Static maths, geometry, random, noise, spreading and text helpers used everywhere.
// Angles are radians, counter-clockwise positive. The random functions draw from the
// game's one random source (lrand48, seeded once at start). Main thread only.
class GameUtility {
public:
    GameUtility() = delete;

    // Maths
    static bool Equal(float a, float b);
    static bool Equal(b2Vec2 const& p, b2Vec2 const& q);
    static float Limit(float v, float min, float max);
    static float GetMappingValue(float v, float inMin, float inMax, float outMin, float outMax);
    static float DegToRad(float degrees);
    static double lerp(double a, double b, double t);

    // Vectors and angles
    static b2Vec2 RotateVector(b2Vec2 v, float angle);
    static b2Vec2 RotateVector(b2Vec2 v, b2Vec2 direction);
    static b2Vec2 RotToVec(float angle);
    static float VecToRot(b2Vec2 v);
    static float AngleBetweenTwoVector(b2Vec2 p, b2Vec2 q);
    static bool IsV2LeftOnV1(b2Vec2 p, b2Vec2 q);
    static bool IsV2RightOnV1(b2Vec2 p, b2Vec2 q);
    static bool IsV2UnderV1(b2Vec2 p, b2Vec2 q);
    static bool IsSameDirect(b2Vec2 p, b2Vec2 q);
    static bool IsClockwise(b2Vec2 a, b2Vec2 b, b2Vec2 c);
    static b2Vec2 ProjectPointToNormalLine(b2Vec2 p, b2Vec2 linePoint, b2Vec2 unitDir);
    // v turned a quarter turn counter-clockwise.
    static b2Vec2 Perpendicular(b2Vec2 v) { return b2Vec2(-v.y, v.x); }
    // v scaled to length 1; a vector shorter than Box2D's epsilon comes back as it is.
    static b2Vec2 UnitVector(b2Vec2 v) {
        v.Normalize();
        return v;
    }

    // Shapes
    static bool ChechSimpleOverlapRectangle(b2Vec2 centre1, b2Vec2 half1, b2Vec2 centre2, b2Vec2 half2);
    static bool ChechOverlapRectangle(b2Vec2 centre1, b2Vec2 half1, float angle1, b2Vec2 centre2, b2Vec2 half2,
                                      float angle2);
    static bool FindIntersectPoint(b2Vec2 p1, b2Vec2 p2, b2Vec2 p3, b2Vec2 p4, b2Vec2& out);
    static bool IsPointUnderPath(b2Vec2 p, const std::vector<b2Vec2>& path);
    static float GetPolygonArea(const std::vector<b2Vec2>& polygon);
    static void GetRotatyBoundingBox(const std::vector<b2Vec2>& polygon, b2Vec2& centre, b2Vec2& size, float& angle);
    static void _GetRotatyBoundingBox(  // NOLINT(bugprone-reserved-identifier): the game's own name
        const std::vector<b2Vec2>& polygon, b2Vec2 origin, b2Vec2 unitDir, b2Vec2& centre, b2Vec2& size);

    // Random numbers and noise
    static int RandomInt(int a, int b);  // [a, b], both included
    static float RandomFloat(float a, float b);
    static float RandomFloatReflex(float a, float b);
    static double IntegerNoise(int n);
    static double CoherentNoise(double x);

    // Lists
    template <class T>
    static void Shuffle(std::vector<T>& list);
    static std::vector<bool> CreateFillMap(int a, int b);
    template <class T>
    static void NormalFill(std::vector<T>& list, int count, const T& value);

    // Text
    static char* NewTextFromConstText(const char* text);  // free with delete[]
    static char* ToCharStr(const char* text);             // valid until the next call
    static char* ItoA(int value, char* out);              // returns the written NUL
    static std::vector<char*> SplitString(char* text, char separator, int mostParts);
};

template <class T>
void GameUtility::Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        int j = RandomInt(0, i);
        std::swap(list[i], list[j]);
    }
}

template <class T>
void GameUtility::NormalFill(std::vector<T>& list, int count, const T& value) {
    std::vector<T> old;
    old.swap(list);
    std::vector<bool> map = CreateFillMap(static_cast<int>(old.size()), count);
    list.reserve(map.size());
    std::size_t next = 0;
    for (bool placeValue : map) {
        if (placeValue)
            list.push_back(value);
        else if (next < old.size())
            list.push_back(old[next++]);
    }
}
