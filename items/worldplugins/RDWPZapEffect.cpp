/*
 * Keeps a list of running shocks, one for each fighter hit by a lightning item. Each update
 * advances them and deletes those that have ended, and a fighter's departure deletes its shock at
 * once, because a shock holds a plain pointer to its fighter.
 */
#include "items/worldplugins/RDWPZapEffect.h"

#include "items/effects/ElectricShock.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/Ragdoll.h"

RDWPZapEffect::~RDWPZapEffect() {
    for (ElectricShock* s : shocks) delete s;
}

void RDWPZapEffect::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction,
                                      HitType type, void* source) {
    if (type != HIT_ITEM || !ragdoll) return;
    // Only the HIT_ITEM test above allows this cast: source is an untyped pointer, read here as an
    // item.
    const RDItem* item = static_cast<const RDItem*>(source);
    if (!item || item->type != RD_ITEM_LIGHTNING || IsZapped(ragdoll)) return;
    shocks.push_back(new ElectricShock(ragdoll));
}

bool RDWPZapEffect::IsZapped(Ragdoll* ragdoll) const {
    if (!ragdoll) return false;
    for (const ElectricShock* s : shocks)
        if (s->ragdoll == ragdoll) return true;
    return false;
}

void RDWPZapEffect::GoodbyeRagdoll(Ragdoll* ragdoll) {
    // Walking from the back, an erase shifts only entries already visited, so none is skipped.
    for (size_t i = shocks.size(); i-- > 0;) {
        if (shocks[i]->ragdoll != ragdoll) continue;
        delete shocks[i];
        shocks.erase(shocks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RDWPZapEffect::Update(GameContext* context) {
    for (size_t i = shocks.size(); i-- > 0;) {
        shocks[i]->Update();
        if (shocks[i]->active) continue;
        delete shocks[i];
        shocks.erase(shocks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RDWPZapEffect::Draw(GameGraphic* graphic) {
    for (ElectricShock* s : shocks) s->Draw(graphic);
}
