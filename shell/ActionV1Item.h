#pragma once
#include "shell/ActionItem.h"

// A float tween from def.from to def.to over def.duration ticks.
class ActionV1Item : public ActionItem {
public:
    // target may be null (values then arrive only through the delegate).
    ActionV1Item(const ActionItemDef& def, float* target, ActionItemDelegate* delegate);

    void Update(float step) override;
    float InterpolateValue() const;
    float GetVariationValue(float x) const;
    float SlowDown() const;
    float SpeedUp() const;

    ActionItemDef def;
    float* target = nullptr;
    float elapsed = 0;
    int direction = 0;
    float speed = 0;
    float value = 0;
};
