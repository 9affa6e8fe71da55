#pragma once
#include <vector>

#include <box2d/b2_math.h>

class AvatarInfo;
class GameGraphic;
class GameSprite;
class Ragdoll;
class Setting;

// The player's panel at the top-left of the battle HUD: the player's face and health, the
// experience bar with the level and the points to the next level, the hurt bar (refilling
// as the player recovers from a blow), the stamina bar and the coins. It reads the
// settings record's coins, level, experience and next-level score and writes nothing.
// Built and drawn in screen-fixed coordinates.
//
// Ownership: the panel owns its sprites and avatar; the player (which stays in the world
// for the whole fight) and the settings record are not owned. Main thread only.
class PlayerInfo {
public:
    explicit PlayerInfo(Ragdoll* player);
    ~PlayerInfo();
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    void Update();
    // With the camera reset; the camera and the drawing colour are kept.
    void Draw(GameGraphic* graphic);
    void DrawExpProgress(GameGraphic* graphic);
    void DrawHurtProgress(GameGraphic* graphic);
    void DrawStaminaProgress(GameGraphic* graphic);

    GameSprite* background;
    AvatarInfo* avatar;
    GameSprite* coinIcon;
    int lastHurtingTime = 0;
    int hurtSpan = 1;
    GameSprite* infoBar;  // not drawn: the bars are placed on it
    GameSprite* expBar;
    GameSprite* hurtBar;
    GameSprite* staminaBar;

private:
    // The bar's top-left corner (or bottom-left) at a pixel of the frame picture.
    void PlaceBar(GameSprite* bar, b2Vec2 pixel, bool fromTop);
    // The bar whole and faint, then its left part up to fill (0 to 1) in the colour.
    void DrawBar(GameGraphic* graphic, GameSprite* bar, float fill, float r, float g, float b, float a);

    Setting* setting;
    std::vector<b2Vec2> polygon;  // the filled part of a bar, reused every frame
    char text[32] = {0};
};
