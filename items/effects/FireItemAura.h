#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "items/effects/StructFireParticle.h"

class GameGraphic;
class GameSprite;

// The glow of a fire item: a pulsing glow at the item and sparks that rise from it and
// shrink as they fade, each one reborn at the item when spent. It keeps 15 sparks while
// lying or held, and up to 20 once the fireball flies, born along the last step of the
// flight. The owner writes size and flying directly when it throws the fireball. Drawn
// in the current colour, each spark times its life. Owns its sprites; holds no physics.
// Main thread only.
class FireItemAura {
public:
    FireItemAura();
    FireItemAura(const FireItemAura&) = delete;
    FireItemAura& operator=(const FireItemAura&) = delete;
    ~FireItemAura();

    void Update(const b2Vec2& position);
    void Draw(GameGraphic* graphic);

    // One more spark while there are fewer than the rest count; every spark moves and
    // fades, and a spent one is reborn between the last position and this one.
    void UpdateAura(const b2Vec2& position);
    // A spark somewhere along the way from a to b (each shifted a little), rising.
    void InitParticleValue(StructFireParticle& particle, b2Vec2 a, b2Vec2 b);

    static constexpr int RESTING_SPARKS = 15;
    static constexpr int FLYING_SPARKS = 20;

    GameSprite* glowSprite = nullptr;      // "game_images/rdworld/particle"
    GameSprite* particleSprite = nullptr;  // "game_images/rdworld/fire_aura"
    b2Vec2 position = b2Vec2(0, 0);
    std::vector<StructFireParticle> particles;
    float pulse = 1;
    float pulseSpeed = 0.1f;
    float size = 3;  // a spark's size at birth
    bool flying = false;
};
