#pragma once
// What the hit effects share: the slot rule of their fixed pools and where a hit lands.
#include <box2d/box2d.h>

#include "physics/ragdoll/Ragdoll.h"

// The slot a new effect takes in a fixed pool that never refuses one: the slot with the
// lowest life, the scan stopping at the first slot whose life is 0 or below. Slots have a
// float life.
template <class Slots>
int WeakestSlot(const Slots& slots) {
    int best = 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (slots[i].life < slots[best].life) best = i;
        if (slots[i].life <= 0) break;
    }
    return best;
}

// Where a hit on that body lands: the body's position; the fighter's for a hit without a
// body (a push or a strong attack may name none).
inline b2Vec2 HitPoint(Ragdoll* ragdoll, b2Body* body) {
    if (body) return body->GetPosition();
    return ragdoll ? ragdoll->GetPosition() : b2Vec2(0, 0);
}
