#pragma once

// The owner of an InfWeaponBag (the practice mode). No operations yet. Not deleted through
// it.
class InfWeaponBagDelegate {
protected:
    ~InfWeaponBagDelegate() = default;
};
