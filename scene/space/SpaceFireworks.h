#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/ActionItem.h"
#include "shell/GameColor.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// One spark of a rocket's trail; a new record has life 1 and everything else 0.
struct StructFireworkParticle {
    float life = 1;
    float decay = 0;
    float angle = 0;
    b2Vec2 position = b2Vec2(0, 0);
    b2Vec2 velocity = b2Vec2(0, 0);
};

// The small rocket ship leading a win fanfare: it flies straight from from to to in 400
// world ticks, nose first, with three flickering flames, and fades out over its last 60
// ticks. Owns its sprites and action manager.
class CongratShip : public ActionItemDelegate {
public:
    CongratShip(b2Vec2 from, b2Vec2 to);
    CongratShip(const CongratShip&) = delete;
    CongratShip& operator=(const CongratShip&) = delete;
    ~CongratShip() override;

    void DidFinishAction(int tag) override;
    void Update() {}
    void Draw(GameGraphic* graphic);

    bool alive = true;
    GameSprite* hull;
    GameSprite* flame;
    GameActionManager* actionManager;
    int fadeTag = 0;
    GameColor color;
    float flameLengths[3] = {0, 0, 0};
};

// A spinning rocket of the fanfare's V: it flies from from to to in 400 world ticks
// leaving a trail of fading copies of itself, and fades out over its last 60 ticks. Owns
// its sprite, action manager and trail.
class SpaceFirework : public ActionItemDelegate {
public:
    SpaceFirework(b2Vec2 from, b2Vec2 to);
    SpaceFirework(const SpaceFirework&) = delete;
    SpaceFirework& operator=(const SpaceFirework&) = delete;
    ~SpaceFirework() override;

    void DidFinishAction(int tag) override;
    void Update();
    void UpdateParticle();
    void InitParticleValue(StructFireworkParticle& particle, const b2Vec2& at);
    void Draw(GameGraphic* graphic);
    void DrawParticle(GameGraphic* graphic);

    bool alive = true;
    GameSprite* sprite;
    GameActionManager* actionManager;
    int fadeTag = 0;
    b2Vec2 position;
    float size;
    float angle = 0;
    std::vector<StructFireworkParticle> particles;
    float emitTimer = 0;
    GameColor color;
};

// The win fanfare in the sky of the battle stage: a congratulation ship flanked by seven
// rockets in a V flies up through the view, and the sound "win" plays 70 world ticks
// after the launch. Launches may overlap; each plays its own sound. The battle scene
// owns it, sets the area after every map change and updates it with its travelled
// distance; modes launch it with SpawFirework. Owns its ships, rockets and action manager.
// Main thread only.
class SpaceFireworks : public ActionItemDelegate {
public:
    SpaceFireworks(float width, float height);
    SpaceFireworks(const SpaceFireworks&) = delete;
    SpaceFireworks& operator=(const SpaceFireworks&) = delete;
    ~SpaceFireworks() override;

    void SpawFirework();
    void Update(float travelled);
    void Draw(GameGraphic* graphic);
    void DidFinishAction(int tag) override;

    static constexpr float kFlightTicks = 400;
    static constexpr float kSoundDelay = 70;

    std::vector<CongratShip*> ships;
    std::vector<SpaceFirework*> fireworks;
    float areaWidth;
    float areaHeight;
    float travelled = 0;
    // The sound timers of the launches still waiting for their "win", oldest first.
    std::vector<int> winTags;
    GameActionManager* actionManager;
};
