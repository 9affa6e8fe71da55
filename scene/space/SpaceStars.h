#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/GameColor.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// One twinkling star of the backdrop: it shares its picture with the other stars and
// writes its own place, angle and size into it just before drawing. Its size swings
// between its base size (invisible) and 1.5 times that (half opacity) for ever, on the
// collection's action manager. Owned by SpaceStars; its destructor stops its tween.
class SpaceStar {
public:
    // Copies the position, width and angle the collection has just written into sprite.
    // Neither the sprite nor the manager is owned.
    SpaceStar(GameSprite* sprite, GameActionManager* actionManager);
    SpaceStar(const SpaceStar&) = delete;
    SpaceStar& operator=(const SpaceStar&) = delete;
    ~SpaceStar();

    void Draw(GameGraphic* graphic);

    GameSprite* sprite;
    GameActionManager* actionManager;
    int twinkleTag = 0;
    b2Vec2 position;
    float size;
    float angle;
    float currentSize;
    GameColor color;
};

// The small twinkling stars behind every map. Stars are generated upward ahead of the
// view (at most one per frame, 2 to 5 units apart) and dropped once they are one area
// height behind it, so the sky is endless and holds about 2 x areaHeight / 3.5 stars;
// they wrap around the camera horizontally. The battle scene owns it, sets areaWidth and
// areaHeight after every map change and calls Update and Draw in scene space.
//
// Ownership: the collection owns the six pictures' sprites, the stars (in increasing y)
// and the action manager of their tweens, and deletes them in that order. Main thread
// only.
class SpaceStars {
public:
    SpaceStars(float width, float height);
    SpaceStars(const SpaceStars&) = delete;
    SpaceStars& operator=(const SpaceStars&) = delete;
    ~SpaceStars();

    // t: the scene's travelled distance.
    void Update(float t);
    void Draw(GameGraphic* graphic);
    // Wraps every star around the camera's x.
    void FlipChecking();

    GameActionManager* actionManager;
    std::vector<GameSprite*> images;
    std::vector<SpaceStar*> stars;
    float areaWidth;
    float areaHeight;
};
