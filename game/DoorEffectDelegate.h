#pragma once

// Told when the door overlay has opened or closed. Both do nothing by default. Not
// deleted through this interface.
class DoorEffectDelegate {
public:
    virtual void DoorEffectDidOpen() {}
    virtual void DoorEffectDidClose() {}

protected:
    ~DoorEffectDelegate() = default;
};
