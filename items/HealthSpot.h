#pragma once
#include <vector>

#include <box2d/b2_math.h>

class GameGraphic;
class GameSoundManager;
class GameSprite;
class HealthSpotDelegate;

// One ki spot: where it is, where it was the two frames before (its trail), how it flies
// and how strongly the target pulls it; an absorbed spot sits on the target and fades.
struct StructKiSpot {
    float alpha = 1;
    b2Vec2 trail1 = b2Vec2(0, 0);  // two frames ago
    b2Vec2 trail2 = b2Vec2(0, 0);  // one frame ago
    b2Vec2 position = b2Vec2(0, 0);
    b2Vec2 velocity = b2Vec2(0, 0);  // per tick
    float pull = 0;
    bool absorbed = false;
};

// A flock of glowing ki spots: they leave a point spread evenly on a circle, are pulled to
// a moving target with a pull that grows every tick, and are absorbed within 2 units of
// it, each arrival reported once to the delegate with the sound "absorb". An absorbed spot
// then sits on the target, swells to nine times its size and fades over 20 frames. Flight
// counts world ticks (frame factor x WORLD_SPEED_RATIO), the fade plain frames.
//
// Ownership: the flock owns its sprite and its spots; the delegate (may be null) and the
// sound manager (the game context's) are not owned. The delegate must not delete the flock
// from DidCollectHealthSpot. Main thread only.
class HealthSpot {
public:
    explicit HealthSpot(HealthSpotDelegate* delegate);
    ~HealthSpot();
    HealthSpot(const HealthSpot&) = delete;
    HealthSpot& operator=(const HealthSpot&) = delete;

    // count spots at the point, flying out in directions 1/count of a turn apart from a
    // random start; nothing for a count below 1 or a point that is not finite.
    void AddHealdSpot(b2Vec2 point, int count);
    // One frame of every spot towards the target; a target that is not finite moves none.
    void Update(b2Vec2 target);
    // The spots in white (the picture's own colours); the drawing colour is kept.
    void Draw(GameGraphic* graphic);

    static constexpr float ABSORB_DISTANCE = 2;
    static constexpr float FADE_PER_FRAME = 0.05f;

    HealthSpotDelegate* delegate;
    GameSoundManager* soundManager = nullptr;
    std::vector<StructKiSpot> spots;
    GameSprite* sprite = nullptr;  // "game_images/rdworld/ki_spot"
    float size = 2.5f;             // drawn size of a flying spot, world units

private:
    void MoveSpot(StructKiSpot& spot, const b2Vec2& target, float frameFactor, float worldSpeed);
    void DrawAt(GameGraphic* graphic, const b2Vec2& at, float drawnSize);
};
