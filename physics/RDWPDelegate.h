#pragma once
#include <vector>

class Ragdoll;

// A world plugin's view of the ragdoll world. Not deleted through this interface.
class RDWPDelegate {
public:
    virtual std::vector<Ragdoll*> GetRagdollList() { return {}; }  // the active fighters

protected:
    ~RDWPDelegate() = default;
};
