/*
 * Runs two independent InfoRow rows, players on the left and bots on the right, each with its own
 * card and slot lists, which must not be mixed between calls.
 */
#include "game/hud/VersusInfoDisplayer.h"

#include "game/hud/InfoRow.h"

VersusInfoDisplayer::VersusInfoDisplayer(Ragdoll* localPlayer) { AddPlayer(localPlayer); }

VersusInfoDisplayer::~VersusInfoDisplayer() {
    InfoRow::Clear(playerCards, playerSlots);
    InfoRow::Clear(botCards, botSlots);
}

void VersusInfoDisplayer::AddPlayer(Ragdoll* ragdoll) { InfoRow::AddCard(playerCards, playerSlots, ragdoll, false); }

void VersusInfoDisplayer::AddRagdoll(Ragdoll* ragdoll) { InfoRow::AddCard(botCards, botSlots, ragdoll, true); }

// Both rows are searched whatever the first finds, so a fighter shown in each loses both cards.
void VersusInfoDisplayer::GoodbyeRagdoll(Ragdoll* ragdoll) {
    InfoRow::Goodbye(botCards, ragdoll);
    InfoRow::Goodbye(playerCards, ragdoll);
}

void VersusInfoDisplayer::Update() {
    InfoRow::Update(playerCards, playerSlots);
    InfoRow::Update(botCards, botSlots);
}

void VersusInfoDisplayer::Draw(GameGraphic* graphic) {
    InfoRow::Draw(playerCards, graphic);
    InfoRow::Draw(botCards, graphic);
}
