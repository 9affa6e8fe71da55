#pragma once
#include "physics/ragdoll/RDTypes.h"

class RDBone;
class RDControl;
class RDItem;

// A fighter plugin's view of its fighter. Not deleted through this interface.
class RDPluginDelegate {
public:
    virtual RDBone* GetBone() { return nullptr; }
    virtual RDItem* GetUsingItem(BodyTypeEnum part) { return nullptr; }
    // Puts an item into a hand; the fighter owns it from then on.
    virtual void TakeItem(RDItem* item, BodyTypeEnum part) {}
    virtual RDControl* GetControl() { return nullptr; }

protected:
    ~RDPluginDelegate() = default;
};
