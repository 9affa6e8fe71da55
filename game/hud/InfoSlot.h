#pragma once
#include <box2d/b2_math.h>

class BotInfo;

// One resting place of a card in a HUD row: the card's centre and the card that holds it
// (not owned; null while free). The row's displayer owns its slots and keeps them until it
// is deleted.
class InfoSlot {
public:
    explicit InfoSlot(b2Vec2 p) : position(p) {}
    bool IsEmpty() const { return card == nullptr; }

    b2Vec2 position;
    BotInfo* card = nullptr;
};
