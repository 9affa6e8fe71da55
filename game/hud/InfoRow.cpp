/*
 * Keeps a row of cards packed towards its start, working on the caller's lists and holding no
 * state of its own. AddCard fills the end of the row, Goodbye starts a card's exit, and repeated
 * Update calls delete the cards no longer visible and close the gaps.
 */
#include "game/hud/InfoRow.h"

#include "game/hud/AvatarInfo.h"
#include "game/hud/BotInfo.h"
#include "game/hud/InfoSlot.h"
#include "shell/GameGlobals.h"

b2Vec2 InfoRow::SlotPosition(int k, bool rightHand) {
    // Slot 0's centre lies 2 + 3.15 = 5.15 in from the edges and each further slot adds 8.3.
    const float half = CARD_SIZE / 2, step = static_cast<float>(k) * (CARD_SIZE + GAP);
    const float y = WORLD_HEIGHT / 2 - GAP - half;
    if (rightHand) return b2Vec2(WORLD_WIDTH / 2 - GAP - half - step, y);
    return b2Vec2(-WORLD_WIDTH / 2 + GAP + half + step, y);
}

void InfoRow::AddCard(std::vector<BotInfo*>& cards, std::vector<InfoSlot*>& slots, Ragdoll* ragdoll, bool rightHand) {
    if (!ragdoll) return;
    // Only free slots at the end count: with slots full, free, full, free, k goes from 4 to 3, so
    // a newcomer never overtakes an earlier card.
    size_t k = slots.size();
    while (k > 0 && slots[k - 1]->IsEmpty()) --k;
    if (k == slots.size()) slots.push_back(new InfoSlot(SlotPosition(static_cast<int>(k), rightHand)));
    auto* card = new BotInfo(ragdoll, slots[k], CARD_SIZE);
    card->Show(true);
    cards.push_back(card);
}

bool InfoRow::Goodbye(std::vector<BotInfo*>& cards, Ragdoll* ragdoll) {
    if (!ragdoll) return false;
    for (BotInfo* card : cards) {
        if (card->avatar->ragdoll != ragdoll) continue;
        card->Hide();
        card->avatar->Gone();
        return true;
    }
    return false;
}

void InfoRow::Update(std::vector<BotInfo*>& cards, std::vector<InfoSlot*>& slots) {
    // Backwards, so that erasing a card does not shift those still to be visited.
    for (size_t i = cards.size(); i-- > 0;) {
        cards[i]->Update();
        if (cards[i]->visible) continue;
        delete cards[i];
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Each resting card steps one slot towards the start of the row once the slot before it
    // is free and its own animation has ended.
    InfoSlot* marker = nullptr;
    // The marker is the slot the next resting card may take. With slot 0 free and 1 and 2 resting,
    // 1 moves to 0, then 2 to the just vacated 1. An animating card clears the marker, so those
    // behind it wait.
    for (InfoSlot* slot : slots) {
        if (slot->IsEmpty()) {
            marker = slot;
        } else if (slot->card->IsAnimation()) {
            marker = nullptr;
        } else if (marker) {
            slot->card->MoveToSlot(marker);
            marker = slot;
        }
    }
}

void InfoRow::Draw(const std::vector<BotInfo*>& cards, GameGraphic* graphic) {
    for (BotInfo* card : cards) card->Draw(graphic);
}

void InfoRow::Clear(std::vector<BotInfo*>& cards, std::vector<InfoSlot*>& slots) {
    for (BotInfo* card : cards) delete card;
    cards.clear();
    for (InfoSlot* slot : slots) delete slot;
    slots.clear();
}
