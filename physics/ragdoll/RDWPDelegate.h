#pragma once
#include <vector>

class Ragdoll;

// A world plugin's view of the ragdoll world. Not deleted through this interface.
class RDWPDelegate {
public:
    virtual std::vector<Ragdoll*> GetRagdollList() { return {}; }  // the active fighters
    // The same into the caller's list (cleared first), without allocating once it has grown.
    virtual void FillRagdollList(std::vector<Ragdoll*>& out) { out = GetRagdollList(); }

protected:
    ~RDWPDelegate() = default;
};
