#pragma once
#include <array>

#include <box2d/b2_math.h>

#include "items/effects/StructSmokeParticle.h"

class GameGraphic;
class GameSprite;

// One dark particle of a vanishing burst: it flies out of the start point, slowing down and
// wandering a little, and fades. A plain record.
struct StructDisapearParticle {
    float life = 0;  // alive while above 0; also its opacity
    float decay = 0;
    b2Vec2 position{0, 0};
    b2Vec2 velocity{0, 0};  // world units per tick
    b2Vec2 drift{0, 0};     // added to the velocity each tick, times the life
    float size = 0;         // scale of the image
    float driftTimer = 0;   // ticks until the drift turns
};

// The puff in which something leaves the world: six dark particles fly out of a point,
// each in its own 60-degree sector, slowing and fading, over one black wisp of smoke that
// swells as it fades. A burst lasts 100 ticks at world speed 1 (longer in slow motion).
//
// Ownership: the two sprites are the caller's, lent to every burst, and must outlive it.
// Nothing is allocated after construction. Main thread only.
class RDDisapearEffect {
public:
    static constexpr int PARTICLES = 6;

    RDDisapearEffect(GameSprite* particleSprite, GameSprite* smokeSprite);

    // Starts (or restarts) the burst at the point.
    void StartEffect(b2Vec2 point);
    // One tick of world time; nothing while inactive.
    void Update();
    bool IsActive() const { return active; }
    // In the drawing colour's alpha; nothing while inactive. The colour is kept.
    void Draw(GameGraphic* graphic);

    GameSprite* particleSprite;  // not owned
    GameSprite* smokeSprite;     // not owned
    bool active = false;
    b2Vec2 origin{0, 0};
    std::array<StructDisapearParticle, PARTICLES> particles{};
    StructSmokeParticle smoke;

private:
    void InitParticleValue(StructDisapearParticle& particle, float direction);
};
