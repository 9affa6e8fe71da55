#pragma once
#include <vector>

#include <box2d/b2_math.h>

class BotInfo;
class GameGraphic;
class InfoSlot;
class Ragdoll;

// The rules of one row of HUD cards along the top of the screen, shared by the enemy row
// of InfoDisplayer and both rows of VersusInfoDisplayer: where a row's slots lie, which
// slot a new card takes, hiding a leaving fighter's card, deleting faded cards and closing
// the row up one slot at a time. The lists belong to the caller (the displayer), which
// owns the cards and slots in them. Main thread only.
class InfoRow {
public:
    static constexpr float CARD_SIZE = 6.3f;
    static constexpr float GAP = 2;  // between cards and from the screen's edges

    // Slot k of a right-hand row (from the top-right corner leftwards) or a left-hand one.
    static b2Vec2 SlotPosition(int k, bool rightHand);
    // A card for the fighter in the earliest slot of the row's trailing run of free slots,
    // or in a new slot at the end, sliding in. Null is refused.
    static void AddCard(std::vector<BotInfo*>& cards, std::vector<InfoSlot*>& slots, Ragdoll* ragdoll, bool rightHand);
    // Hides the first card that still shows the fighter and lets it keep the face; false
    // when none does.
    static bool Goodbye(std::vector<BotInfo*>& cards, Ragdoll* ragdoll);
    // Cards updated from the last to the first (the faded ones deleted), then the row closes
    // up.
    static void Update(std::vector<BotInfo*>& cards, std::vector<InfoSlot*>& slots);
    static void Draw(const std::vector<BotInfo*>& cards, GameGraphic* graphic);
    // Deletes every card, then every slot.
    static void Clear(std::vector<BotInfo*>& cards, std::vector<InfoSlot*>& slots);
};
