#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/GameColor.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// One big, faint planet: it shares its picture with the other planets, turns once every
// 3000 to 4000 world ticks (either way) on the collection's manager and is drawn at 0.1
// opacity in a space tint. Owned by SpacePlanets; its destructor stops its tween.
class SpacePlanet {
public:
    // Copies the position, width and angle the collection has just written into sprite.
    // Neither the sprite nor the manager is owned.
    SpacePlanet(GameSprite* sprite, GameActionManager* actionManager);
    SpacePlanet(const SpacePlanet&) = delete;
    SpacePlanet& operator=(const SpacePlanet&) = delete;
    ~SpacePlanet();

    void Draw(GameGraphic* graphic);

    GameSprite* sprite;
    GameActionManager* actionManager;
    int spinTag = 0;
    b2Vec2 position;
    float size;
    float angle;
    GameColor color;
};

// The planets of the backdrop, generated upward ahead of the view on alternating sides of
// the camera, 5 to 50 units apart, dropped one area height behind it and wrapped around
// the camera horizontally like the stars. The battle scene owns it and sets the area.
// Owns the five pictures' sprites, the planets (in increasing y) and their manager.
// Main thread only.
class SpacePlanets {
public:
    SpacePlanets(float width, float height);
    SpacePlanets(const SpacePlanets&) = delete;
    SpacePlanets& operator=(const SpacePlanets&) = delete;
    ~SpacePlanets();

    // t: the scene's travelled distance.
    void Update(float t);
    void Draw(GameGraphic* graphic);
    void FlipChecking();

    GameActionManager* actionManager;
    std::vector<GameSprite*> images;
    std::vector<SpacePlanet*> planets;
    float areaWidth;
    float areaHeight;
};
