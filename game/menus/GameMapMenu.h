#pragma once
#include <vector>

#include "game/menus/CardCarousel.h"
#include "scene/maps/SceneMap.h"

class GameMapItem;

// Told when the player chooses another card of the map carousel. Answers false by default;
// true accepts the card. Not deleted through this interface.
class GameMapMenuDelegate {
public:
    virtual bool DidSelectMap(SceneMapEnum map) { return false; }

protected:
    ~GameMapMenuDelegate() = default;
};

// The start menu's carousel of the twelve battle maps (the four ships, then the scenery
// maps), each card with the player's best result there in the chosen mode. Touch machine
// and snap: CardCarousel.
//
// Ownership: owns its cards; the delegate is the start menu. Main thread only.
class GameMapMenu : public CardCarousel {
public:
    static const Layout LAYOUT;
    static const SceneMapEnum CARDS[MAP_COUNT];

    explicit GameMapMenu(GameMapMenuDelegate* delegate);
    ~GameMapMenu() override;

    // Chooses the card of that map, searching from the last card. A map without a card
    // changes nothing, unless no card is chosen yet: then the first card is.
    void SetSelectedMap(int map, bool animated) { SelectValue(map, animated); }
    // The chosen card's map (the first card's when none is).
    SceneMapEnum GetSelectedMap() const;
    // The card holding the point, as a map; -1 for none.
    int GetSelectedMap(b2Vec2 point) const { return ValueAt(point); }
    void DoSelectMap() { DoSelect(); }
    // Which best result every card shows: the extreme mode's stars, the shooting mode's
    // kills, the meteor mode's time (or none).
    void ShowModeInfo(bool stars, bool kills, bool time);

    GameMapMenuDelegate* delegate = nullptr;
    std::vector<GameMapItem*> items;

protected:
    int CardCount() const override { return static_cast<int>(items.size()); }
    int CardValue(int index) const override;
    GameSprite* CardSprite(int index) const override;
    bool CardContains(int index, b2Vec2 point) const override;
    bool AskToSelect(int index) override;
    void DrawCard(GameGraphic* graphic, int index) override;
};
