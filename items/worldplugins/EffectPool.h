#pragma once
// What the hit effects share: the slot rule of their fixed pools and where a hit lands.
#include <box2d/box2d.h>

#include "physics/ragdoll/Ragdoll.h"

// The slot a new effect takes in a fixed pool that never refuses one: the slot with the
// lowest life, the scan stopping at the first slot whose life is 0 or below. lifeOf(slot)
// answers a slot's life (a float). 0 for an empty pool.
template <class Slots, class LifeOf>
int WeakestSlot(const Slots& slots, LifeOf lifeOf) {
    int best = 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (lifeOf(slots[i]) < lifeOf(slots[best])) best = i;
        if (lifeOf(slots[i]) <= 0) break;
    }
    return best;
}

// The same for slots with a float life.
template <class Slots>
int WeakestSlot(const Slots& slots) {
    return WeakestSlot(slots, [](const auto& slot) { return slot.life; });
}

// Where a hit on that body lands: the body's position; the fighter's for a hit without a
// body (a push or a strong attack may name none).
inline b2Vec2 HitPoint(Ragdoll* ragdoll, b2Body* body) {
    if (body) return body->GetPosition();
    return ragdoll ? ragdoll->GetPosition() : b2Vec2(0, 0);
}
