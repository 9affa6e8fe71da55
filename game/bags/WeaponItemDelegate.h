#pragma once

class WeaponItem;

// What a weapon button tells its owner (the in-battle bags, the store and the loadout of
// the character page, the network bag). Does nothing by default. Not deleted through it.
class WeaponItemDelegate {
public:
    // A completed tap on the button.
    virtual void DidSelectWeapon(WeaponItem* item) {}

protected:
    ~WeaponItemDelegate() = default;
};
