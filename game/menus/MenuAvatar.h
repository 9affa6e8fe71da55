#pragma once
#include <box2d/b2_math.h>

class GameCustomImage;
class GameGraphic;
class GameSprite;
class Ragdoll;

// The player's head as the start menu and the pause menu show it: drawn into a canvas of
// 150 x 150 pixels (15 x 15 world units) when the looks change, and shown from there, now
// and then glancing the other way.
//
// Ownership: owns its canvas and sprite. Main thread only; needs GAME_CONTEXT.
class MenuAvatar {
public:
    static constexpr int CANVAS_PIXELS = 150;
    static constexpr int GLANCE_DRAWS = 60;  // draws between two chances to turn the head

    explicit MenuAvatar(b2Vec2 position);
    ~MenuAvatar();
    MenuAvatar(const MenuAvatar&) = delete;
    MenuAvatar& operator=(const MenuAvatar&) = delete;

    // Draws the fighter's head, headWidth world units wide, into the canvas; a fighter
    // without a skin, or a canvas that cannot be drawn into, leaves it as it was.
    void UpdateAvatar(Ragdoll* ragdoll, float headWidth);
    // In the current colour; every GLANCE_DRAWS draws the head turns with a chance of 1 in 3.
    void Draw(GameGraphic* graphic);

    GameCustomImage* canvas = nullptr;  // the sprite's
    GameSprite* sprite = nullptr;
    int avatarTimer = 0;
};
