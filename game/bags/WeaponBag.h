#pragma once
#include <vector>

#include "game/bags/WeaponItemDelegate.h"
#include "physics/ragdoll/RDItem.h"

class GameGraphic;
class Ragdoll;
class Setting;
class WeaponBagDelegate;
class WeaponItem;

// The in-battle weapon bag of the waves and extreme modes: a row of weapon buttons along the
// bottom of the screen, one per loadout weapon in stock. A tap puts a fresh weapon of that
// type into the player's hands, a second tap puts it away; the bag follows the weapon in
// the hands and keeps the stock in the settings record as weapons wear out or are thrown,
// removing a button whose stock ran out. The stock is saved every fifth change, whenever
// SaveStock is called (the end of a fight) and when the bag is deleted with changes unsaved;
// the main screen saves the record when the game goes to the background.
//
// Ownership: the bag owns its buttons; the player, the owner (the mode) and the settings
// record are not owned. The owner deletes it as a WeaponBag. Updated while the game is not
// paused, drawn in screen-fixed coordinates. Main thread only.
class WeaponBag final : public WeaponItemDelegate {
public:
    static constexpr int SAVE_EVERY = 5;  // changes of the stock per save

    // The row as the settings record's loadout and stock give it.
    WeaponBag(WeaponBagDelegate* owner, Ragdoll* player);
    ~WeaponBag();
    WeaponBag(const WeaponBag&) = delete;
    WeaponBag& operator=(const WeaponBag&) = delete;

    // One button per loadout type in stock, at the next row position; empty places and
    // types with no stock (or less) leave no gap.
    void InitListPosition();
    // The row built again from the record, the selection kept when its type still has a
    // button (the held weapons take its count as their uses); otherwise the hands empty.
    void Refresh();
    // Ignored while the player attacks; empties both hands, then deselects the selected
    // button or selects another one and arms the player with it.
    void DidSelectWeapon(WeaponItem* button) override;
    void SpawWeapon();
    void TakeItem(RDItemTypeEnum type, int uses);
    // Taps, used-up buttons removed (the row closes up, the hands empty), then WeaponUpdate.
    void Update();
    // Follows the selected weapon: a held one's uses become the count, a thrown one counts
    // down once the hands are empty again (and is deselected).
    void WeaponUpdate();
    // The amount of the type's first pair in the stock; nothing for a type without one.
    void UpdateWeaponState(RDItemTypeEnum type, int amount);
    // Saves the record when the stock has changed since the last save.
    void SaveStock();
    void Draw(GameGraphic* graphic);

    Ragdoll* player;
    std::vector<WeaponItem*> buttons;  // row order
    float buttonSize = 7;
    float margin = 1;
    WeaponBagDelegate* owner;
    WeaponItem* selected = nullptr;
    float leftOffset = 0;  // the modes set it so that the row starts right of the power gauge
    int saveCounter = 0;
    bool holdWeapon = false;  // the weapon taken last stays in the hand

private:
    void DeleteButtons();

    Setting* setting;
    bool unsaved = false;
};
