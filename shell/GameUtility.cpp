/*
 * Small maths, geometry, random, noise and C-string routines that build on one another: the
 * tolerance in Equal decides when lines count as parallel and edges as empty, RotateVector carries
 * the turned-rectangle and bounding-box work, and RandomFloat feeds the reflected draw and the
 * fill map. The side and turn tests read the sign of a cross product, positive when the second
 * vector lies counter-clockwise of the first. Two things outlive a call: the lrand48 sequence and
 * the buffer of ToCharStr.
 */
#include "shell/GameUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "shell/GameGlobals.h"

bool GameUtility::Equal(float a, float b) { return std::fabs(a - b) < 0.00001f; }

bool GameUtility::Equal(b2Vec2 const& p, b2Vec2 const& q) { return Equal((p - q).Length(), 0.0f); }

float GameUtility::Limit(float v, float min, float max) {
    if (v > max) return max;
    if (v < min) return min;
    return v;
}

float GameUtility::GetMappingValue(float v, float inMin, float inMax, float outMin, float outMax) {
    // There is no clamping: mapping 0..10 onto 100..200 takes 5 to 150 and 15 to 250. inMin and
    // inMax must differ, as their distance is the divisor.
    return outMin + (v - inMin) * ((outMax - outMin) / (inMax - inMin));
}

float GameUtility::DegToRad(float degrees) { return degrees * INVERT_ANGLE_RATIO; }

double GameUtility::lerp(double a, double b, double t) { return b * t + a * (1 - t); }

b2Vec2 GameUtility::RotateVector(b2Vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return b2Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

b2Vec2 GameUtility::RotateVector(b2Vec2 v, b2Vec2 direction) {
    // Normalising this by-value copy keeps the direction's length from scaling v; its x and y then
    // serve as cosine and sine.
    direction.Normalize();
    return b2Vec2(v.x * direction.x - v.y * direction.y, v.x * direction.y + v.y * direction.x);
}

b2Vec2 GameUtility::RotToVec(float angle) { return b2Vec2(std::cos(angle), std::sin(angle)); }

float GameUtility::VecToRot(b2Vec2 v) { return std::atan2(v.y, v.x); }

float GameUtility::AngleBetweenTwoVector(b2Vec2 p, b2Vec2 q) { return std::atan2(b2Cross(p, q), b2Dot(p, q)); }

bool GameUtility::IsV2LeftOnV1(b2Vec2 p, b2Vec2 q) { return b2Cross(p, q) > 0; }

bool GameUtility::IsV2RightOnV1(b2Vec2 p, b2Vec2 q) { return b2Cross(p, q) < 0; }

// The cross product alone says "right of p", which is below only while p points to positive x; the
// factor p.x flips the sign for the other half. With p = (-1, 0) and q = (1, -1) the cross is 1
// and the product -1, so q is under. A vertical p gives false.
bool GameUtility::IsV2UnderV1(b2Vec2 p, b2Vec2 q) { return p.x * b2Cross(p, q) < 0; }

bool GameUtility::IsSameDirect(b2Vec2 p, b2Vec2 q) { return b2Dot(p, q) > 0; }

bool GameUtility::IsClockwise(b2Vec2 a, b2Vec2 b, b2Vec2 c) { return b2Cross(c - a, b - a) > 0; }

b2Vec2 GameUtility::ProjectPointToNormalLine(b2Vec2 p, b2Vec2 linePoint, b2Vec2 unitDir) {
    return linePoint + b2Dot(unitDir, p - linePoint) * unitDir;
}

bool GameUtility::ChechSimpleOverlapRectangle(b2Vec2 c1, b2Vec2 h1, b2Vec2 c2, b2Vec2 h2) {
    return std::fabs(c2.x - c1.x) < h2.x + h1.x && std::fabs(c2.y - c1.y) < h2.y + h1.y;
}

namespace {
// Half extent of a rectangle (half sizes h, turned by angle) along the axes of a frame.
b2Vec2 TurnedExtent(b2Vec2 h, float angle) {
    // Opposite corners mirror each other through the centre, so two neighbouring ones give the
    // extent of all four.
    b2Vec2 a = GameUtility::RotateVector(b2Vec2(h.x, h.y), angle);
    b2Vec2 b = GameUtility::RotateVector(b2Vec2(-h.x, h.y), angle);
    return b2Vec2(std::max(std::fabs(a.x), std::fabs(b.x)), std::max(std::fabs(a.y), std::fabs(b.y)));
}
}  // namespace

// A separating-axis test: each pass turns the frame until one rectangle is axis-aligned and boxes
// the other in it. A gap between two rectangles shows along a side direction of at least one of
// them, so both passes must overlap.
bool GameUtility::ChechOverlapRectangle(b2Vec2 c1, b2Vec2 h1, float a1, b2Vec2 c2, b2Vec2 h2, float a2) {
    b2Vec2 ext2 = TurnedExtent(h2, a2 - a1);
    b2Vec2 p2 = RotateVector(c2 - c1, -a1) + c1;
    if (!ChechSimpleOverlapRectangle(c1, h1, p2, ext2)) return false;
    b2Vec2 ext1 = TurnedExtent(h1, a1 - a2);
    b2Vec2 p1 = RotateVector(c1 - c2, -a2) + c2;
    return ChechSimpleOverlapRectangle(c2, h2, p1, ext1);
}

bool GameUtility::FindIntersectPoint(b2Vec2 p1, b2Vec2 p2, b2Vec2 p3, b2Vec2 p4, b2Vec2& out) {
    float A1 = p2.x - p1.x, B1 = p1.y - p2.y, C1 = -(p1.y * A1 + p1.x * B1);
    auto s1 = [&](b2Vec2 q) { return q.y * A1 + q.x * B1 + C1; };
    // The ends must lie strictly on opposite sides, so segments that merely touch at an end point
    // do not count. out keeps its old value whenever the result is false.
    if (!(s1(p3) * s1(p4) < 0)) return false;
    float A2 = p4.x - p3.x, B2 = p3.y - p4.y, C2 = -(p3.y * A2 + p3.x * B2);
    auto s2 = [&](b2Vec2 q) { return q.y * A2 + q.x * B2 + C2; };
    if (!(s2(p1) * s2(p2) < 0)) return false;
    // Solves the two lines, each written as A*y + B*x + C = 0. Segments (0,0)-(2,2) and
    // (0,2)-(2,0) give d = -8 and the point (1, 1).
    float d = B1 * A2 - A1 * B2;
    if (Equal(d, 0.0f)) return false;
    out.Set((A1 * C2 - C1 * A2) / d, (C1 * B2 - B1 * C2) / d);
    return true;
}

bool GameUtility::IsPointUnderPath(b2Vec2 p, const std::vector<b2Vec2>& path) {
    if (path.size() < 2) return false;
    std::size_t seg = 0;
    // Beyond either end of the path its first or last segment is extended as a straight line. The
    // search in between matches only segments whose x does not fall, so the path has to run from
    // left to right.
    if (p.x < path.front().x) {
        seg = 0;
    } else if (p.x > path.back().x) {
        seg = path.size() - 2;
    } else {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            if (p.x >= path[i].x && p.x <= path[i + 1].x) {
                seg = i;
                break;
            }
        }
    }
    b2Vec2 a = path[seg], b = path[seg + 1];
    return b2Cross(b - a, p - a) < 0;
}

float GameUtility::GetPolygonArea(const std::vector<b2Vec2>& polygon) {
    float area = 0;
    std::size_t n = polygon.size();
    // Shoelace sum with a sign: counter-clockwise outlines come out positive, clockwise ones
    // negative.
    for (std::size_t i = 0; i < n; ++i) area += 0.5f * b2Cross(polygon[i], polygon[(i + 1) % n]);
    return area;
}

void GameUtility::_GetRotatyBoundingBox(const std::vector<b2Vec2>& polygon, b2Vec2 origin, b2Vec2 unitDir,
                                        b2Vec2& centre, b2Vec2& size) {
    b2Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    // Negating y gives the opposite turn, which lays the box's sides along the axes for measuring;
    // the centre is turned forward again at the end.
    b2Vec2 inverse(unitDir.x, -unitDir.y);
    for (const b2Vec2& v : polygon) {
        b2Vec2 r = RotateVector(v - origin, inverse);
        lo = b2Min(lo, r);
        hi = b2Max(hi, r);
    }
    size = hi - lo;
    centre = RotateVector(0.5f * (lo + hi), unitDir) + origin;
}

// Boxes the outline along each of its edges and keeps the smallest area; for a convex outline the
// smallest box does lie along an edge. The outputs stay untouched if no edge has any length.
void GameUtility::GetRotatyBoundingBox(const std::vector<b2Vec2>& polygon, b2Vec2& centre, b2Vec2& size, float& angle) {
    float best = 1e9f;
    std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        b2Vec2 dir = polygon[(i + 1) % n] - polygon[i];
        if (Equal(dir.Length(), 0.0f)) continue;
        dir.Normalize();
        b2Vec2 c, s;
        _GetRotatyBoundingBox(polygon, polygon[i], dir, c, s);
        if (s.x * s.y < best) {
            best = s.x * s.y;
            centre = c;
            size = s;
            angle = VecToRot(dir);
        }
    }
}

int GameUtility::RandomInt(int a, int b) {
    if (b < a) std::swap(a, b);  // a reversed range would divide by zero
    long long span = static_cast<long long>(b) - a + 1;
    return static_cast<int>(a + lrand48() % span);
}

float GameUtility::RandomFloat(float a, float b) {
    // The low 15 bits give 0 to 32767, so both ends of the range can be drawn.
    return a + (b - a) * (static_cast<float>(lrand48() & 0x7FFF) / 32767.0f);
}

float GameUtility::RandomFloatReflex(float a, float b) {
    // Yields a size between a and b with a random sign: for 2 and 5, c = 1 becomes 3 and c = -1
    // becomes -3.
    float c = RandomFloat(-(b - a), b - a);
    return c > 0 ? c + a : c - a;
}

double GameUtility::IntegerNoise(int n) {
    // Unsigned arithmetic wraps exactly as 32-bit two's complement would.
    uint32_t u = static_cast<uint32_t>(n);
    uint32_t shifted = u >> 13;
    if (n < 0) shifted |= 0xFFF80000u;  // arithmetic shift
    u ^= shifted;
    uint32_t m = (u * (u * u * 60493u + 19990303u) + 1376312589u) & 0x7FFFFFFFu;
    // m spans 0 to 2^31 - 1, so the result runs from 1 down to just above -1, the same for the
    // same n.
    return 1.0 - static_cast<double>(m) / 1073741824.0;
}

double GameUtility::CoherentNoise(double x) {
    // floor, not a plain cast, keeps the fraction within 0..1 for negative x: -0.25 lies between
    // -1 and 0 with f = 0.75.
    double fl = std::floor(x);
    int i = static_cast<int>(fl);
    double f = x - fl;
    return (lerp(IntegerNoise(i), IntegerNoise(i + 1), f) + 1) * 0.5;
}

std::vector<bool> GameUtility::CreateFillMap(int a, int b) {
    a = std::max(a, 0);
    b = std::max(b, 0);
    int total = a + b;
    int m = std::min(a, b);
    // Slots are picked for the rarer kind, one per equal segment. Since true stands for b, the map
    // is flipped at the end when a is the rarer one.
    bool invert = a < b;
    std::vector<bool> map(static_cast<std::size_t>(total), false);
    if (m >= 1) {
        std::vector<int> slots;
        slots.reserve(static_cast<std::size_t>(m));
        float step = static_cast<float>(total) / static_cast<float>(m);
        int prevIndex = -1;
        float prevFrac = 0;
        for (int j = 0; j < m; ++j) {
            float r = RandomFloat(static_cast<float>(j) * step, static_cast<float>(j + 1) * step);
            int k = static_cast<int>(r);
            float frac = r - static_cast<float>(k);
            int slot = k;
            // Two picks in one slot: the new one moves to the side its fraction suggests. For a =
            // 5, b = 2 with picks 3.2 and 3.6, 1 - 0.6 exceeds 0.2, so the second takes slot 2;
            // sorting and spacing then give slots 2 and 4.
            if (k == prevIndex) {
                if (1 - frac > prevFrac) {
                    slot = k - 1;
                } else {
                    k = k + 1;
                    slot = k;
                }
            }
            slots.push_back(slot);
            prevIndex = k;
            prevFrac = frac;
        }
        // Picks of neighbouring segments may meet or touch: each one is kept at least two
        // after the one before and the last within the list, so exactly m slots are set
        // and the minority kind never sits twice in a row. There is room, since m is at
        // most half of the slots.
        std::sort(slots.begin(), slots.end());
        slots[0] = std::max(slots[0], 0);
        for (int j = 1; j < m; ++j) slots[j] = std::max(slots[j], slots[j - 1] + 2);
        // RandomFloat can return the very end of the last segment, which is one past the list.
        // Clipping it may close the gap before it, so the next pass walks backwards to open it
        // again.
        slots[m - 1] = std::min(slots[m - 1], total - 1);
        for (int j = m - 2; j >= 0; --j) slots[j] = std::min(slots[j], slots[j + 1] - 2);
        for (int slot : slots) map[static_cast<std::size_t>(slot)] = true;
    }
    if (invert) map.flip();
    return map;
}

char* GameUtility::NewTextFromConstText(const char* text) {
    std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

char* GameUtility::ToCharStr(const char* text) {
    static char* DATA_BUF = new char[1024];
    static int BUF_SIZE = 1024;
    std::size_t n = std::strlen(text);
    // The terminator needs a byte too, hence >=. The old buffer is freed before the copy, so text
    // must not point into it.
    if (n >= static_cast<std::size_t>(BUF_SIZE)) {
        delete[] DATA_BUF;
        BUF_SIZE = static_cast<int>(n + 1024);
        DATA_BUF = new char[static_cast<std::size_t>(BUF_SIZE)];
    }
    std::memcpy(DATA_BUF, text, n + 1);
    return DATA_BUF;
}

char* GameUtility::ItoA(int value, char* out) {
    long long v = value;  // INT_MIN negates safely
    char* p = out;
    if (v == 0) {
        *p++ = '0';
        *p = '\0';
        return p;
    }
    if (v < 0) {
        *p++ = '-';
        v = -v;
    }
    char* digits = p;
    // Digits come out lowest first, so they are reversed afterwards without the sign. The longest
    // result, "-2147483648", needs 12 chars in out with its terminator.
    while (v > 0) {
        *p++ = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    *p = '\0';
    std::reverse(digits, p);
    return p;
}

std::vector<char*> GameUtility::SplitString(char* text, char separator, int mostParts) {
    std::vector<char*> parts;
    parts.push_back(text);
    std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] != separator) continue;
        text[i] = '\0';
        parts.push_back(text + i + 1);
        // A mostParts of 2 cuts "a:b:c" into "a" and "b:c"; values below 2 set no limit. The parts
        // point into text, which must outlive them.
        if (mostParts >= 2 && --mostParts == 1) break;
    }
    return parts;
}
