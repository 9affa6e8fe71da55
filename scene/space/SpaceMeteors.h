#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/ActionItem.h"
#include "shell/GameColor.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// One spark of a meteor's trail; a new record has life 1 and everything else 0.
struct StructMeteorParticle {
    float life = 1;
    float decay = 0;
    float angle = 0;
    b2Vec2 position = b2Vec2(0, 0);
    b2Vec2 velocity = b2Vec2(0, 0);
};

// A meteor crossing the area in 300 world ticks, spinning once, its path curving down,
// with a trail of fading copies of itself. It starts leaving when it has passed the side
// it travels towards, or at the latest when its crossing time is up (so a meteor the
// camera keeps pace with still goes), and dies once its trail has faded. Owns its
// sprite, its action manager and its trail. Main thread only.
class SpaceMeteor : public ActionItemDelegate {
public:
    // Starts just outside the area on the side of from (the side relative to to, not to
    // the world's origin) and ends just outside the other.
    SpaceMeteor(b2Vec2 from, b2Vec2 to, float areaWidth);
    SpaceMeteor(const SpaceMeteor&) = delete;
    SpaceMeteor& operator=(const SpaceMeteor&) = delete;
    ~SpaceMeteor() override;

    void DidFinishAction(int tag) override;
    void Update();
    void UpdateParticle(float step);
    void Draw(GameGraphic* graphic);

    static constexpr float kCrossingTicks = 300;

    bool alive = true;
    bool leaving = false;
    GameSprite* sprite;
    GameActionManager* actionManager;
    int spinTag = 0;
    b2Vec2 position;
    float size;
    float angle = 0;
    std::vector<StructMeteorParticle> particles;
    float emitTimer = 0;
    float fallOffset = 0;
    float fallSpeed = 0;
    GameColor color;
    float areaWidth;
    b2Vec2 velocity;
    float age = 0;  // world ticks flown
};

// The meteors of the backdrop: one starts each time the climb passes the next spawn point
// (every 100 to 200 units), so a stage that does not climb sees none. The battle scene
// owns it and sets the area. Owns its meteors. Main thread only.
class SpaceMeteors {
public:
    SpaceMeteors(float width, float height);
    SpaceMeteors(const SpaceMeteors&) = delete;
    SpaceMeteors& operator=(const SpaceMeteors&) = delete;
    ~SpaceMeteors();

    // t: the scene's travelled distance.
    void Update(float t);
    void Draw(GameGraphic* graphic);
    void SpawMeteor();

    std::vector<SpaceMeteor*> meteors;
    float areaWidth;
    float areaHeight;
    float nextSpawn;
};
