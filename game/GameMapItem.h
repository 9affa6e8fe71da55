#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "scene/maps/SceneMap.h"

class GameGraphic;
class GameSprite;

// One card of the map menu: the picture of a battle map and, above it, the player's best
// result there in the selected mode, read from the settings at every draw: five stars
// (extreme), the best kill count (shooting) or the best time (meteor). The menu places and
// fades the card through its sprite (position, size, alpha) and switches on one line.
//
// Ownership: the card owns its three sprites; the pictures are the image manager's. Main
// thread only; needs the game context for its pictures and the settings for its lines.
class GameMapItem {
public:
    // A map outside the twelve gets the blank picture.
    explicit GameMapItem(SceneMapEnum type);
    ~GameMapItem();
    GameMapItem(const GameMapItem&) = delete;
    GameMapItem& operator=(const GameMapItem&) = delete;

    // False while the card is fully transparent.
    bool CheckPoint(const b2Vec2& point) const;
    // The card at its alpha x the drawing alpha, then the lines switched on; the drawing
    // colour is kept.
    void Draw(GameGraphic* graphic);
    void DrawStar(GameGraphic* graphic);
    void DrawKillCount(GameGraphic* graphic);
    void DrawTime(GameGraphic* graphic);
    // The value of the first (map, value) pair of the list for this card's map; 0 without
    // one. An odd last entry is no pair.
    int GetModeScore(const std::vector<int>& list) const;

    static const char* CardImage(int type);
    // Hours, minutes and seconds without leading zeros: 65 reads "0:1:5".
    static void TimeText(int seconds, char* out, int size);

    SceneMapEnum type;
    GameSprite* card;      // owned
    GameSprite* star;      // owned
    GameSprite* killIcon;  // owned
    bool showStars = false;
    bool showKills = false;
    bool showTime = false;

private:
    float Alpha(const GameGraphic* graphic) const;
};
