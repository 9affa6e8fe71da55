#pragma once
#include <initializer_list>
#include <vector>

#include <box2d/b2_math.h>

#include "shell/GameColor.h"

class GameGraphic;
class GameSprite;

// One snapshot of a sprite: where it was, how it was turned and sized, and the colour it
// is drawn in; the colour's alpha is also the part's remaining life.
struct AttackEffectPart {
    AttackEffectPart(GameSprite* sprite, const GameColor& colour);

    b2Vec2 position;
    float angle;
    float width;
    float height;
    GameSprite* sprite;  // not owned
    GameColor color;
};

// The fading after-images behind a striking limb or a swung weapon. While an attack runs,
// the owner hands in a snapshot of the sprite it has just placed every frame; the trail
// keeps at most one per tick and redraws each kept one, growing and fading, for a short
// while. Ownership: the trail owns its snapshot lists, never the sprites: the owner keeps
// them alive as long as the trail may draw them, and takes a sprite's snapshots out
// (RemovePartsNotOf) before it deletes a sprite that is not its own. Drawing a part moves
// and resizes the shared sprite, so owners place their sprites again before drawing them.
// Main thread only. An opaque part fades out in 20 ticks and one is kept per tick, so both
// lists get room for a little more than that at once and drawing a trail allocates nothing.
class AttackEffect {
public:
    static constexpr int kRoomForParts = 24;
    AttackEffect() {
        pending.reserve(kRoomForParts);
        trail.reserve(kRoomForParts);
    }
    AttackEffect(const AttackEffect&) = delete;
    AttackEffect& operator=(const AttackEffect&) = delete;

    // Queues a snapshot of the sprite's current position, angle and size with the colour.
    void Add(GameSprite* sprite, GameColor colour);
    // Once per frame, attacking or not: takes the oldest pending snapshot when a tick has
    // passed (GameContext::frameFactor; the world speed plays no part), draws the trail
    // oldest first and ages it.
    void Draw(GameGraphic* graphic);
    // The snapshots handed in since the last tick.
    int GetEffectCount() const { return static_cast<int>(pending.size()); }
    // Drops every pending and kept snapshot whose sprite is not one of these.
    void RemovePartsNotOf(std::initializer_list<const GameSprite*> keep);
    void Clear();

    std::vector<AttackEffectPart> pending;  // since the last tick, in the order added
    std::vector<AttackEffectPart> trail;    // kept, oldest first
    float accumulator = 0;                  // ticks
};
