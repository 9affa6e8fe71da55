#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"

class b2Body;
class Ragdoll;
class RDItem;

// A fighter's view of the world it belongs to (the ragdoll world). Lists are new lists;
// the fighters and items in them stay the world's. Not deleted through this interface.
class RagdollDelegate {
public:
    virtual Ragdoll* GetTargetRagdoll(Ragdoll* asker) { return nullptr; }
    virtual std::vector<Ragdoll*> GetTargetRagdolls(Ragdoll* asker) { return {}; }
    virtual RDItem* GetNearestItem(const b2Vec2& point) { return nullptr; }
    virtual void AddSummnonRagdoll(Ragdoll* master, Ragdoll* summoned) {}
    virtual void RemoveSummnonRagdoll(Ragdoll* master, Ragdoll* summoned) {}
    virtual void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                   void* source) {}
    virtual RDItem* GetHittestItem(const b2Vec2& a, const b2Vec2& b) { return nullptr; }
    virtual std::vector<RDItem*> GetItemList() { return {}; }
    virtual std::vector<Ragdoll*> GetRagdollList() { return {}; }
    virtual void AddWorldDelegateForItem(RDItem* item) {}
    virtual bool CanTakeItem(RDItem* item, const b2Vec2& a, const b2Vec2& b) { return false; }
    virtual void TakeItemOutWorld(RDItem* item) {}   // the fighter takes over the item
    virtual void ReturnItemToWorld(RDItem* item) {}  // the world takes over the item
    // GetRagdollList and GetTargetRagdolls into the caller's list (cleared first), which
    // keeps its capacity: the allocation-free forms for per-frame use.
    virtual void FillRagdollList(std::vector<Ragdoll*>& out) { out = GetRagdollList(); }
    virtual void FillTargetRagdolls(Ragdoll* asker, std::vector<Ragdoll*>& out) { out = GetTargetRagdolls(asker); }
    // Every fighter of the world, the inactive ones too (who may hold a queued hit).
    virtual void FillAllRagdolls(std::vector<Ragdoll*>& out) { FillRagdollList(out); }

protected:
    ~RagdollDelegate() = default;
};
