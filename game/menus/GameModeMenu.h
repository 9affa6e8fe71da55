#pragma once
#include <vector>

#include "game/GamePlayMode.h"
#include "game/menus/CardCarousel.h"

class GameModeItem;

// Told when the player chooses another card of the mode carousel. Answers false by default;
// true accepts the card. Not deleted through this interface.
class GameModeMenuDelegate {
public:
    virtual bool DidSelectMode(GamePlayMode mode) { return false; }

protected:
    ~GameModeMenuDelegate() = default;
};

// The start menu's carousel of mode cards: practice, waves, extreme, network play,
// shooting, meteor (the demo card is not offered). Touch machine and snap: CardCarousel.
//
// Ownership: owns its cards; the delegate is the start menu. Main thread only.
class GameModeMenu : public CardCarousel {
public:
    static const Layout LAYOUT;
    static const GamePlayMode CARDS[6];

    explicit GameModeMenu(GameModeMenuDelegate* delegate);
    ~GameModeMenu() override;

    // Chooses the card of that mode, searching from the last card. A mode without a card
    // changes nothing, unless no card is chosen yet: then the first card is.
    void SetSelectedMode(int mode, bool animated) { SelectValue(mode, animated); }
    // The chosen card (the first card when none is).
    GamePlayMode GetSelectedGame() const;
    // The card holding the point, as a mode; -1 for none.
    int GetSelectedGame(b2Vec2 point) const { return ValueAt(point); }
    void DoSelectGame() { DoSelect(); }

    GameModeMenuDelegate* delegate = nullptr;
    std::vector<GameModeItem*> items;

protected:
    int CardCount() const override { return static_cast<int>(items.size()); }
    int CardValue(int index) const override;
    GameSprite* CardSprite(int index) const override;
    bool CardContains(int index, b2Vec2 point) const override;
    bool AskToSelect(int index) override;
    void DrawCard(GameGraphic* graphic, int index) override;
};
