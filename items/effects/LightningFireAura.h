#pragma once
#include <box2d/b2_math.h>

class GameGraphic;
class GameSprite;

// The strike of a released lightning item: a zigzag bolt from the start (the thrower's
// hand, given every update) to the fixed end (the struck point), crackles at both ends
// and a blue glow over the end. The zigzag is renewed on every tenth update, strays at
// most 4 units (and 0.08 x the bolt's length) from the straight line, and jitters a little
// every frame. Draws nothing until its first Update, in the current drawing colour except
// for the glow. Owns its three sprites; holds no physics. Main thread only.
class LightningFireAura {
public:
    LightningFireAura(const b2Vec2& start, const b2Vec2& end);
    LightningFireAura(const LightningFireAura&) = delete;
    LightningFireAura& operator=(const LightningFireAura&) = delete;
    ~LightningFireAura();

    void Update(const b2Vec2& start);  // the end stays
    void Draw(GameGraphic* graphic);

    // New zigzag points between start and end.
    void UpdateLightningPoint();
    static void DrawLightning(GameGraphic* graphic, GameSprite* sprite, const b2Vec2& a, const b2Vec2& b);

    static constexpr int POINT_COUNT = 4;

    GameSprite* boltSprite = nullptr;     // "game_images/rdworld/lightning"
    GameSprite* glowSprite = nullptr;     // "game_images/rdworld/particle"
    GameSprite* crackleSprite = nullptr;  // "game_images/rdworld/lightning_aura"
    b2Vec2 start;
    b2Vec2 end;
    b2Vec2 points[POINT_COUNT];  // point 0 is the start
    int countdown = -1;          // updates until the zigzag is renewed; -1 before the first update
};
