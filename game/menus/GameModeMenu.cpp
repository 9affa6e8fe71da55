/*
 * Supplies CardCarousel with its cards: the base works with indexes, and the overrides here turn
 * an index into a mode, a sprite, a hit test or a question to the delegate. All of them index
 * items directly, so an index must lie below CardCount.
 */
#include "game/menus/GameModeMenu.h"

#include "game/menus/GameModeItem.h"
#include "shell/GameSprite.h"

const CardCarousel::Layout GameModeMenu::LAYOUT = {10, 2, 10, 4, 6, 45};
// This order is the order of the indexes. The first entry must stay the same as the fallback in
// GetSelectedGame.
const GamePlayMode GameModeMenu::CARDS[6] = {PLAY_TRAIN, PLAY_VS_INFINITE, PLAY_VS99,
                                             PLAY_COOP,  PLAY_GUNFIRE,     PLAY_PROTECTOR};

GameModeMenu::GameModeMenu(GameModeMenuDelegate* d) : CardCarousel(LAYOUT), delegate(d) {
    for (GamePlayMode mode : CARDS) items.push_back(new GameModeItem(mode));
    // Called once items is filled, and from this constructor: during the base's own, virtual calls
    // would not yet reach the overrides here.
    UpdatePosition();
}

GameModeMenu::~GameModeMenu() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) delete *it;
}

GamePlayMode GameModeMenu::GetSelectedGame() const { return static_cast<GamePlayMode>(SelectedValue(PLAY_TRAIN)); }

int GameModeMenu::CardValue(int index) const { return items[index]->type; }

GameSprite* GameModeMenu::CardSprite(int index) const { return items[index]->sprite; }

bool GameModeMenu::CardContains(int index, b2Vec2 point) const {
    // A card faded to nothing cannot be hit, even where its sprite still covers the point.
    const GameSprite* s = items[index]->sprite;
    return s->alpha > 0 && s->CheckPoint(point);
}

// Without a delegate every choice is refused.
bool GameModeMenu::AskToSelect(int index) { return delegate && delegate->DidSelectMode(items[index]->type); }

void GameModeMenu::DrawCard(GameGraphic* graphic, int index) { items[index]->Draw(graphic); }
