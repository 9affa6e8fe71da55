#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDItem.h"
#include "shell/GameButton.h"

class GameGraphic;
class GameSprite;
class WeaponItemDelegate;

// A count that never runs down: the button draws no number.
constexpr int INFINITE_WEAPON_COUNT = 1000000000;

// The square, tappable picture of one weapon type: the weapon's icon in a frame with, below
// the icon, how many the player has ("--" for none). Every place that picks or counts
// weapons uses it (the in-battle bags, the character page's store and loadout, the network
// bag). A tap is reported to the delegate; the button also keeps the weapon's price, power
// and equipped flag for the store. It never reads or writes the settings record.
//
// Ownership: the button owns its frame button and icon sprite; the delegate, set by the
// owner right after creating (or cloning) it, is not owned. Owners delete it as a
// WeaponItem. Drawn in world units by the owner (which may tint it by setting the
// drawing colour first); updated with the shared game input. Main thread only.
class WeaponItem : public GameButtonDelegate {
public:
    // A frame size x size centred at the position and the icon of the type at 0.8 of that;
    // a type without a picture of its own shows the "unknown" icon.
    WeaponItem(RDItemTypeEnum type, int count, b2Vec2 position, float size);
    ~WeaponItem() override;
    WeaponItem(const WeaponItem&) = delete;
    WeaponItem& operator=(const WeaponItem&) = delete;

    // Finger 0 of the game's input; a completed tap reaches the delegate.
    void Update();
    // Taps are ignored while no delegate is set.
    void ButtonClickEventHandler(void* sender) override;
    // Frame and icon at 0.7 of the current alpha, then the count in a darker shade of the
    // current colour; the colour is kept.
    void Draw(GameGraphic* graphic);
    // A count of 0 or less.
    bool IsEmpty() const { return count <= 0; }
    void SetPosition(const b2Vec2& position);
    b2Vec2 GetPosition() const;
    void SetSize(float size);
    // A new button of the same type, count, centre, size, cost, power and equipped flag,
    // without a delegate (the caller owns it).
    WeaponItem* Clone() const;
    // The picture of a type's icon: "game_images/weapon_trade/unknown" for the empty slot
    // and for every type outside the store's twenty.
    static const char* IconName(RDItemTypeEnum type);

    WeaponItemDelegate* delegate = nullptr;
    GameButton* button = nullptr;
    GameSprite* icon = nullptr;
    RDItemTypeEnum type;
    int cost = 0;   // coins for one more, filled by the store
    int power = 0;  // the weapon table's power, filled by the store
    int count;      // uses left; INFINITE_WEAPON_COUNT for no limit
    bool equipped = false;

private:
    char countText[16] = {0};
};
