/*
 * Turns hits into ice and back through a list of crusts, each tied to its fighter by pointer. A
 * hit either starts a crust or shatters the one found, and deletes nothing at that moment. A
 * shattered crust stays listed to play out, until Update finds it inactive and frees it.
 */
#include "items/worldplugins/RDWPFrozenEffect.h"

#include "items/effects/FrozenAura.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/Ragdoll.h"

RDWPFrozenEffect::~RDWPFrozenEffect() {
    for (FrozenAura* a : auras) delete a;
}

// The type is tested before the item is read, since the untyped source need not be an item for
// other kinds of hit.
bool RDWPFrozenEffect::IsHitByFrozenBomb(HitType type, void* source) {
    const RDItem* item = static_cast<const RDItem*>(source);
    return type == HIT_ITEM && item && item->type == RD_ITEM_BOMB_FROZEN;
}

FrozenAura* RDWPFrozenEffect::GetFrozenAura(Ragdoll* ragdoll) const {
    if (!ragdoll) return nullptr;
    for (size_t i = auras.size(); i-- > 0;)
        if (auras[i]->ragdoll == ragdoll) return auras[i];
    return nullptr;
}

void RDWPFrozenEffect::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction,
                                         HitType type, void* source) {
    if (!ragdoll) return;
    FrozenAura* aura = GetFrozenAura(ragdoll);
    if (IsHitByFrozenBomb(type, source)) {
        if (aura) return;
        aura = new FrozenAura(ragdoll);
        aura->DoFrozen();
        auras.push_back(aura);
        return;
    }
    if (aura) aura->StopFrozen(direction);
}

void RDWPFrozenEffect::GoodbyeRagdoll(Ragdoll* ragdoll) {
    if (FrozenAura* aura = GetFrozenAura(ragdoll)) aura->StopFrozen(b2Vec2(0, 0));
}

void RDWPFrozenEffect::Update(GameContext* context) {
    // Runs backwards so that erasing an entry does not make the walk skip its neighbour.
    for (size_t i = auras.size(); i-- > 0;) {
        auras[i]->Update();
        if (auras[i]->IsActive()) continue;
        delete auras[i];
        auras.erase(auras.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RDWPFrozenEffect::Draw(GameGraphic* graphic) {
    for (FrozenAura* a : auras) a->Draw(graphic);
}
