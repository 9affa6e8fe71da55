#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "items/effects/AirItemAura.h"

class GameGraphic;
class GameSprite;

// The stream of a released wind: 18 swirls in a row along the wind, small at the front
// and as wide as the stream at the back, centred on the origin. It moves with the origin
// and grows and spins as it moves; standing still it keeps its size and angle. Drawn in
// the current colour. Owns its sprite; holds no physics. Main thread only.
class AirFireAura {
public:
    AirFireAura(float length, float width, const b2Vec2& origin, const b2Vec2& direction);
    AirFireAura(const AirFireAura&) = delete;
    AirFireAura& operator=(const AirFireAura&) = delete;
    ~AirFireAura();

    // Lays out the swirls (only when there are none yet). A stream without length, or a
    // direction of zero length, leaves every swirl at the origin.
    void StartAura(float length, float width, const b2Vec2& origin, const b2Vec2& direction);
    void Update(const b2Vec2& origin);
    void Draw(GameGraphic* graphic);

    static constexpr int PARTICLE_COUNT = 18;

    GameSprite* sprite = nullptr;  // "game_images/rdworld/air_particle"
    std::vector<StructAirParticle> particles;
    b2Vec2 origin = b2Vec2(0, 0);
};
