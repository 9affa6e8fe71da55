#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "items/effects/StructFireParticle.h"
#include "shell/GameColor.h"

class GameGraphic;
class GameSprite;

// The orange burst of a bomb or a fireball: six smoke puffs that start near a point, drift
// outward, slow down, swell and fade. FrozenEffect is the cyan burst of the frozen bomb.
// Each Explore adds six particles (spent ones stay in the list); the effect is active from
// Explore until no particle is alive. Life runs in world ticks (frame factor x world
// speed); the drift slows by a fixed factor per update. Owns its sprite. Main thread only.
class RDExploreEffect {
public:
    RDExploreEffect();
    RDExploreEffect(const RDExploreEffect&) = delete;
    RDExploreEffect& operator=(const RDExploreEffect&) = delete;
    virtual ~RDExploreEffect();

    void Explore(b2Vec2 centre);  // a non-finite centre is ignored
    void Update();
    void Draw(GameGraphic* graphic);
    bool IsActive() const { return active; }

    GameSprite* sprite = nullptr;  // "game_images/rdworld/smoke"
    bool active = false;
    GameColor color;
    b2Vec2 centre = b2Vec2(0, 0);  // where the last burst started
    std::vector<StructFireParticle> particles;

protected:
    // What sets the two bursts apart.
    struct Tuning {
        float startMin, startMax;  // distance from the centre at birth
        float speedMin, speedMax;  // drift per update at birth
        float fastDecay;           // share of the life step while life is above 0.2
        float slowDecay;           // at 0.2 and below
        float alphaScale;          // drawn alpha = b x this
        bool shadeColour;          // the colour is scaled by b too
        float baseSize;            // drawn size = baseSize - 25 x life
    };
    RDExploreEffect(const GameColor& tint, const Tuning& tuning);

private:
    Tuning tuning;
};
