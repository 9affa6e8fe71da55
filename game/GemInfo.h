#pragma once

// The one-off boosts a mode offers in its gem menu.
enum GemType : int {
    GEM_SKIP = 0,          // skip to the best wave
    GEM_LEVELUP = 1,       // +50 strength
    GEM_SNIPER = 2,        // a sniper rifle
    GEM_SPEED = 3,         // 900 ticks of slow motion around the player
    GEM_CUSTOM = 4,        // enemies wear the faces of the custom bots
    GEM_MORE_SUPPLY = 5,   // more food, more ki spots from removed fighters
    GEM_MORE_KISPOT = 6,   // more ki spots
    GEM_MORE_BARRIER = 7,  // a second ring barrier
};

// One gem of a gem menu: its kind and its price. A price above 0 costs that many coins,
// 0 is free, below 0 is granted after a rewarded video.
class GemInfo {
public:
    GemInfo() = default;
    GemInfo(GemType t, int p) : type(t), price(p) {}
    bool operator==(const GemInfo& o) const { return type == o.type && price == o.price; }

    GemType type = GEM_LEVELUP;
    int price = 0;
};
