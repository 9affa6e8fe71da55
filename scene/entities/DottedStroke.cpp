/*
 * Turns a polyline into evenly spaced dot centres and stamps one sprite on each. Draw has FindDots
 * refill the caller's scratch list, then walks it. The sprite is not put back afterwards.
 */
#include "scene/entities/DottedStroke.h"

#include <cmath>

#include "physics/core/B2Compat.h"
#include "shell/GameSprite.h"

void DottedStroke::FindDots(const b2Vec2* points, int count, float spacing, std::vector<b2Vec2>& dots) {
    dots.clear();
    if (!points || count < 2 || !B2Compat::IsFinite(spacing) || !(spacing > 0)) return;
    // Starting a full spacing behind puts the first dot on points[0]. With spacing 10 and segments
    // of 25 and 12, the first gives dots at 0, 10 and 20 and leaves carry 5; the second gives one
    // at 5 and, as 7 is left over, another at 15, 3 past the end.
    float carry = spacing;  // how far the last dot lies behind the start of the segment
    for (int i = 0; i + 1 < count; ++i) {
        if (!B2Compat::IsFinite(points[i])) continue;
        b2Vec2 u = points[i + 1] - points[i];
        float length = u.Normalize();
        if (!B2Compat::IsFinite(length) || !B2Compat::IsFinite(u)) continue;
        if (length < spacing - carry) {
            carry += length;
            continue;
        }
        const b2Vec2 first = points[i] + (spacing - carry) * u;
        length -= spacing - carry;
        // The cap keeps the count in int range when the spacing is tiny.
        const float room = static_cast<float>(MAX_DOTS - static_cast<int>(dots.size()));
        const float whole = std::fmin(std::floor(length / spacing), room);
        carry = length - whole * spacing;
        int k = static_cast<int>(whole) + 1;
        if (i + 2 == count && carry > spacing / 2) ++k;
        for (int j = 0; j < k && static_cast<int>(dots.size()) < MAX_DOTS; ++j)
            dots.push_back(first + (static_cast<float>(j) * spacing) * u);
    }
}

void DottedStroke::Draw(GameGraphic* graphic, GameSprite* sprite, const b2Vec2* points, int count, float spacing,
                        float dotSize, std::vector<b2Vec2>& scratch) {
    if (!graphic || !sprite) return;
    FindDots(points, count, spacing, scratch);
    sprite->width = dotSize;
    sprite->height = dotSize;
    for (const b2Vec2& dot : scratch) {
        sprite->position = dot;
        sprite->Draw(graphic);
    }
}
