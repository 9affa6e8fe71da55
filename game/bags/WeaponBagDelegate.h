#pragma once

// The owner of a WeaponBag (the waves and extreme modes). No operations yet. Not deleted
// through it.
class WeaponBagDelegate {
protected:
    ~WeaponBagDelegate() = default;
};
