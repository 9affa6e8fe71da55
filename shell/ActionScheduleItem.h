#pragma once
#include "shell/ActionItem.h"

class ActionV1Item;

// A timer of a number of ticks, plain or at world speed; one run.
class ActionScheduleItem : public ActionItem, public ActionItemDelegate {
public:
    ActionScheduleItem(float frames, bool worldSpeed, ActionItemDelegate* delegate);
    ~ActionScheduleItem() override;

    void Update(float step) override;
    void DidFinishAction(int tag) override;
    using ActionItemDelegate::ActionStateChange;

    ActionV1Item* inner = nullptr;
    ActionItemDef def;
};
