#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDItem.h"

// Makes items by type (the fighter factory implements it). Not deleted through it.
class RDItemCreator {
public:
    // A new item owned by the caller, or null for a type without an item.
    virtual RDItem* CreateRDItem(RDItemTypeEnum type, const b2Vec2& position) { return nullptr; }

protected:
    ~RDItemCreator() = default;
};
