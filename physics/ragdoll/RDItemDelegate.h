#pragma once
#include <vector>

class Ragdoll;

// An item's view of the world it belongs to (the ragdoll world). Not deleted through it.
class RDItemDelegate {
public:
    // The world's active fighters; the list is new, the fighters stay the world's.
    virtual std::vector<Ragdoll*> GetRagdollList() { return {}; }
    // The same into the caller's list (cleared first), without allocating once it has grown.
    virtual void FillRagdollList(std::vector<Ragdoll*>& out) { out = GetRagdollList(); }

protected:
    ~RDItemDelegate() = default;
};
