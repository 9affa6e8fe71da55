#pragma once
#include "physics/ragdoll/RDTypes.h"

class RDBone;
class RDItem;

// A skill's view of its fighter. Not deleted through this interface.
class RDSkillDelegate {
public:
    virtual RDBone* GetBone() { return nullptr; }
    // Puts an item into a hand; the fighter owns it from then on.
    virtual void TakeItem(RDItem* item, BodyTypeEnum part) {}

protected:
    ~RDSkillDelegate() = default;
};
