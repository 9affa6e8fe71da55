#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"

class b2Body;
class RDBone;

// The fighter as its body sees it (implemented by Ragdoll). The body reports every hit it
// has applied and asks for the bodies of the other fighters of the world. Not deleted
// through this interface.
class RDBoneDelegate {
public:
    // A hit was applied: damage is what was taken (a whole number); body and source may be
    // null for pushes. The source is the attacking RDBone for HIT_BODY, the item for HIT_ITEM.
    virtual void BeAttacked(b2Body* body, float damage, const b2Vec2& direction, HitType type, void* source) {}
    // The bodies of the other active fighters, in world order; a new list.
    virtual std::vector<RDBone*> FindOtherRagdollBone() { return {}; }
    // The same into the caller's list (cleared first), without allocating once it has grown.
    virtual void FillOtherRagdollBones(std::vector<RDBone*>& out) { out = FindOtherRagdollBone(); }

protected:
    ~RDBoneDelegate() = default;
};
