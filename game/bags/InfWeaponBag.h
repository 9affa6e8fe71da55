#pragma once
#include <vector>

#include "game/bags/WeaponItemDelegate.h"
#include "physics/ragdoll/RDItem.h"

class GameGraphic;
class InfWeaponBagDelegate;
class Ragdoll;
class Setting;
class WeaponItem;

// The weapon bag of the practice mode: the loadout's weapons without limit. It arms the
// player as WeaponBag does but counts nothing and never touches the stock; a thrown weapon
// only deselects its button, so the next throw needs another tap.
//
// Ownership: the bag owns its buttons; the player, the owner (the mode) and the settings
// record are not owned. The owner deletes it as an InfWeaponBag. Updated while the game is
// not paused, drawn in screen-fixed coordinates. Main thread only.
class InfWeaponBag final : public WeaponItemDelegate {
public:
    InfWeaponBag(InfWeaponBagDelegate* owner, Ragdoll* player);
    ~InfWeaponBag();
    InfWeaponBag(const InfWeaponBag&) = delete;
    InfWeaponBag& operator=(const InfWeaponBag&) = delete;

    // One unlimited button per non-empty loadout place, without gaps.
    void InitListPosition();
    // The row built again, the selection kept when its type still has a button.
    void Refresh();
    // As WeaponBag's: ignored during an attack, else hands emptied and the selection toggled.
    void DidSelectWeapon(WeaponItem* button) override;
    void SpawWeapon();
    void TakeItem(RDItemTypeEnum type, int uses);
    void Update();
    // A thrown weapon deselects its button once it has left the hand.
    void WeaponUpdate();
    void Draw(GameGraphic* graphic);

    Ragdoll* player;
    std::vector<WeaponItem*> buttons;  // row order
    float buttonSize = 7;
    float margin = 1;
    InfWeaponBagDelegate* owner;
    WeaponItem* selected = nullptr;
    float leftOffset = 0;
    bool throwWeapon = false;  // the weapon taken last is thrown

private:
    void DeleteButtons();

    Setting* setting;
};
