#pragma once
#include <vector>

#include <box2d/b2_math.h>

class GameGraphic;
class GameSprite;

// The dotted drawing of the map's pen strokes: one dot every `spacing` along a polyline,
// starting at its first point, the spacing carried across corners; the last segment
// gets one dot more, and another one when more than half a spacing is left over. Fewer
// than two points, or a spacing that is not a positive number, give no dots; a segment
// whose length is not a finite number is passed over; a stroke never has more than
// MAX_DOTS dots. No state.
class DottedStroke {
public:
    DottedStroke() = delete;

    static constexpr int MAX_DOTS = 20000;

    // The dot centres into dots (cleared first; its room is reused).
    static void FindDots(const b2Vec2* points, int count, float spacing, std::vector<b2Vec2>& dots);
    static void FindDots(const std::vector<b2Vec2>& points, float spacing, std::vector<b2Vec2>& dots) {
        FindDots(points.data(), static_cast<int>(points.size()), spacing, dots);
    }
    // Draws the sprite at every dot, dotSize wide and high; the sprite is moved and sized
    // for it. scratch holds the dots, so a caller that keeps it allocates nothing per frame.
    static void Draw(GameGraphic* graphic, GameSprite* sprite, const b2Vec2* points, int count, float spacing,
                     float dotSize, std::vector<b2Vec2>& scratch);
};
