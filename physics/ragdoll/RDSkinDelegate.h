#pragma once

class RDBone;

// The fighter as its skin sees it (implemented by Ragdoll). Not deleted through it.
class RDSkinDelegate {
public:
    virtual RDBone* GetBone() { return nullptr; }
    virtual float GetDyingTime() { return 0; }  // ticks left before a dead fighter is removed

protected:
    ~RDSkinDelegate() = default;
};
