#pragma once
#include "game/GamePlayMode.h"

class GameGraphic;
class GameSprite;

// One card of the mode carousel: a mode's picture. The carousel places, sizes and fades it
// through its sprite.
//
// Ownership: owns its sprite; the picture is the image manager's. Main thread only; needs
// GAME_CONTEXT.
class GameModeItem {
public:
    // A value outside the cards gets the blank picture.
    explicit GameModeItem(GamePlayMode type);
    ~GameModeItem();
    GameModeItem(const GameModeItem&) = delete;
    GameModeItem& operator=(const GameModeItem&) = delete;

    // The card at its sprite's alpha x the drawing alpha; the drawing colour is kept.
    void Draw(GameGraphic* graphic);
    static const char* CardImage(int type);

    GamePlayMode type;
    GameSprite* sprite = nullptr;
};
