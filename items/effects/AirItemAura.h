#pragma once
#include <vector>

#include <box2d/b2_math.h>

class GameGraphic;
class GameSprite;

// One swirl of an air aura or stream.
struct StructAirParticle {
    b2Vec2 position = b2Vec2(0, 0);
    float angle = 0;  // radians
    float size = 0;   // width = height
    float alpha = 0;
};

// The trail of swirls behind an air item that lies or is held: a swirl is born at the
// item every second frame and shrinks, spins and shows over about 23 frames, each one
// following the one before it, so about a dozen are alive. Drawn in the current colour
// times each swirl's alpha. Owns its sprite; holds no physics. Main thread only.
class AirItemAura {
public:
    AirItemAura();
    AirItemAura(const AirItemAura&) = delete;
    AirItemAura& operator=(const AirItemAura&) = delete;
    ~AirItemAura();

    void Update(const b2Vec2& position);
    void Draw(GameGraphic* graphic);

    GameSprite* sprite = nullptr;  // "game_images/rdworld/air_particle"
    std::vector<StructAirParticle> particles;
    float spawnTime = 0;
    float spin = 0;
};
