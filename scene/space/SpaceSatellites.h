#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/ActionItem.h"
#include "shell/GameColor.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// A figure of SpaceSatellites: a ship crossing the sky. Owned by SpaceSatellites.
class SpaceSatellite : public ActionItemDelegate {
public:
    SpaceSatellite() = default;
    SpaceSatellite(const SpaceSatellite&) = delete;
    SpaceSatellite& operator=(const SpaceSatellite&) = delete;
    ~SpaceSatellite() override = default;

    virtual void Update() {}
    virtual void Draw(GameGraphic* graphic) {}

    bool alive = true;
};

// A big space ship drifting past in 1000 world ticks, tilting by 30 degrees on the way,
// mirrored half of the time, 20 to 25 wide, tinted at half opacity. Starts and ends just
// outside the area.
class SpaceSatellite1 : public SpaceSatellite {
public:
    SpaceSatellite1(b2Vec2 from, b2Vec2 to, float areaWidth);
    ~SpaceSatellite1() override;

    void DidFinishAction(int tag) override;
    void Update() override;
    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite;
    GameActionManager* actionManager;
    int tiltTag = 0;
    GameColor color;
    float areaWidth;
    b2Vec2 velocity;
};

// A small rocket shooting nose first along its path in 360 world ticks with three
// flickering flames (red, green and blue, drawn over each other). A rocket whose path
// runs straight up (an area of width 0) never reaches a side: it goes after twice its
// crossing time.
class SpaceSatellite2 : public SpaceSatellite {
public:
    SpaceSatellite2(b2Vec2 from, b2Vec2 to, float areaWidth);
    ~SpaceSatellite2() override;

    void Update() override;
    void Draw(GameGraphic* graphic) override;

    GameSprite* hull;
    GameSprite* flame;
    GameActionManager* actionManager;
    GameColor color;
    float flameLengths[3] = {0, 0, 0};
    b2Vec2 velocity;
    float areaWidth;
    float age = 0;  // world ticks flown
};

// The ships of the backdrop: one starts each time the climb passes the next spawn point
// (every 50 to 150 units), four in five a big ship, else a rocket; each is deleted once
// it has crossed to the far side. The battle scene owns it and sets the area. Owns its
// ships. Main thread only.
class SpaceSatellites {
public:
    SpaceSatellites(float width, float height);
    SpaceSatellites(const SpaceSatellites&) = delete;
    SpaceSatellites& operator=(const SpaceSatellites&) = delete;
    ~SpaceSatellites();

    // t: the scene's travelled distance.
    void Update(float t);
    void Draw(GameGraphic* graphic);
    void SpawShip();

    std::vector<SpaceSatellite*> satellites;
    float areaWidth;
    float areaHeight;
    float nextSpawn;
};
