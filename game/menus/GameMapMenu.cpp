/*
 * Fills the shared carousel with one card per map and answers its questions from the items list,
 * where a card's index is its position in CARDS. The base class handles touch and movement; this
 * class supplies values, sprites and hit tests, and passes each choice to the delegate for
 * approval.
 */
#include "game/menus/GameMapMenu.h"

#include "game/GameMapItem.h"

// A card 11 from the centre is 24 - 8 * 11 / 22 = 20 wide; at 22 it reaches 16, equal to the edge
// width, so the size does not jump.
const CardCarousel::Layout GameMapMenu::LAYOUT = {22, 16, 24, 8, 16, 56};
const SceneMapEnum GameMapMenu::CARDS[MAP_COUNT] = {MAP_FLAT_SHIP, MAP_GROUND_SHIP, MAP_ROOM_SHIP, MAP_INFINITE_SHIP,
                                                    MAP_CITY,      MAP_GRASS,       MAP_CAVE,      MAP_FOREST,
                                                    MAP_DESERT,    MAP_PIRATE,      MAP_GHOST,     MAP_GATE};

GameMapMenu::GameMapMenu(GameMapMenuDelegate* d) : CardCarousel(LAYOUT), delegate(d) {
    for (SceneMapEnum map : CARDS) items.push_back(new GameMapItem(map));
    // Called here, not in the base constructor, because the overrides and the items it needs exist
    // only now.
    UpdatePosition();
}

GameMapMenu::~GameMapMenu() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) delete *it;
}

SceneMapEnum GameMapMenu::GetSelectedMap() const { return static_cast<SceneMapEnum>(SelectedValue(MAP_FLAT_SHIP)); }

void GameMapMenu::ShowModeInfo(bool stars, bool kills, bool time) {
    for (GameMapItem* item : items) {
        item->showStars = stars;
        item->showKills = kills;
        item->showTime = time;
    }
}

int GameMapMenu::CardValue(int index) const { return items[index]->type; }

GameSprite* GameMapMenu::CardSprite(int index) const { return items[index]->card; }

bool GameMapMenu::CardContains(int index, b2Vec2 point) const { return items[index]->CheckPoint(point); }

// Without a delegate each choice is refused.
bool GameMapMenu::AskToSelect(int index) { return delegate && delegate->DidSelectMap(items[index]->type); }

void GameMapMenu::DrawCard(GameGraphic* graphic, int index) { items[index]->Draw(graphic); }
