#include "game/menus/GameModeMenu.h"

#include "game/menus/GameModeItem.h"
#include "shell/GameSprite.h"

const CardCarousel::Layout GameModeMenu::LAYOUT = {10, 2, 10, 4, 6, 45};
const GamePlayMode GameModeMenu::CARDS[6] = {PLAY_TRAIN, PLAY_VS_INFINITE, PLAY_VS99,
                                             PLAY_COOP,  PLAY_GUNFIRE,     PLAY_PROTECTOR};

GameModeMenu::GameModeMenu(GameModeMenuDelegate* d) : CardCarousel(LAYOUT), delegate(d) {
    for (GamePlayMode mode : CARDS) items.push_back(new GameModeItem(mode));
    UpdatePosition();
}

GameModeMenu::~GameModeMenu() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) delete *it;
}

void GameModeMenu::SetSelectedMode(int mode, bool animated) {
    for (int i = CardCount() - 1; i >= 0; --i) {
        if (items[i]->type == mode) {
            SelectIndex(i, animated);
            return;
        }
    }
    if (selected < 0) SelectIndex(0, animated);  // a corrupt or retired value: the first card
}

GamePlayMode GameModeMenu::GetSelectedGame() const {
    if (items.empty()) return PLAY_TRAIN;
    return items[selected >= 0 ? selected : 0]->type;
}

int GameModeMenu::GetSelectedGame(b2Vec2 point) const {
    const int i = CardAt(point);
    return i >= 0 ? items[i]->type : -1;
}

GameSprite* GameModeMenu::CardSprite(int index) const { return items[index]->sprite; }

bool GameModeMenu::CardContains(int index, b2Vec2 point) const {
    const GameSprite* s = items[index]->sprite;
    return s->alpha > 0 && s->CheckPoint(point);
}

bool GameModeMenu::AskToSelect(int index) { return delegate && delegate->DidSelectMode(items[index]->type); }

void GameModeMenu::DrawCard(GameGraphic* graphic, int index) { items[index]->Draw(graphic); }
