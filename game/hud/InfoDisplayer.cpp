/*
 * Combines the player's panel with a right-hand row of enemy cards, leaving the row's rules to
 * InfoRow, which works on the lists kept here; a card hidden by GoodbyeRagdoll stays listed until
 * an Update finds it no longer visible.
 */
#include "game/hud/InfoDisplayer.h"

#include "game/hud/InfoRow.h"
#include "game/hud/PlayerInfo.h"

InfoDisplayer::InfoDisplayer(Ragdoll* player) : playerInfo(new PlayerInfo(player)) {}

InfoDisplayer::~InfoDisplayer() {
    InfoRow::Clear(enemyCards, enemySlots);
    delete playerInfo;
}

void InfoDisplayer::AddRagdoll(Ragdoll* ragdoll) { InfoRow::AddCard(enemyCards, enemySlots, ragdoll, true); }

void InfoDisplayer::GoodbyeRagdoll(Ragdoll* ragdoll) { InfoRow::Goodbye(enemyCards, ragdoll); }

void InfoDisplayer::Update() {
    playerInfo->Update();
    InfoRow::Update(enemyCards, enemySlots);
}

void InfoDisplayer::Draw(GameGraphic* graphic) {
    playerInfo->Draw(graphic);
    InfoRow::Draw(enemyCards, graphic);
}
