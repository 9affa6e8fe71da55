#pragma once

// Hears of every ki spot that reaches its target (the power gauges). Not owned by the
// spots that call it; not deleted through this interface.
class HealthSpotDelegate {
public:
    virtual void DidCollectHealthSpot() {}  // once per spot, as it arrives

protected:
    ~HealthSpotDelegate() = default;
};
