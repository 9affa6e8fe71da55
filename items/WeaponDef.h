#pragma once
#include "physics/ragdoll/RDItem.h"

// One row of the weapon table: an item type with its price in the weapon store, the damage
// power every new item of the type gets, and a grade the store shows. The constructor takes
// (type, power, cost, tier), not the field order.
struct WeaponDef {
    WeaponDef() = default;
    WeaponDef(RDItemTypeEnum t, int p, int c, int g) : type(t), cost(c), power(p), tier(g) {}

    RDItemTypeEnum type = RD_ITEM_NONE;
    int cost = 0;   // coins
    int power = 0;  // the items' damage power
    int tier = 0;   // carried to the store; no rule of the fight reads it
};
