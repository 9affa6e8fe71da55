/*
 * Counts ticks by driving an inner float tween from 0 to 0, and passes its end on under the outer
 * item's tag, the one the manager handed out.
 */
#include "shell/ActionScheduleItem.h"

#include "shell/ActionV1Item.h"

ActionScheduleItem::ActionScheduleItem(float frames, bool worldSpeed, ActionItemDelegate* del) {
    delegate = del;
    def.type = EASE_LINEAR;
    def.from = 0;
    def.to = 0;
    def.duration = frames;
    def.worldSpeed = worldSpeed;
    inner = new ActionV1Item(def, nullptr, this);
}

ActionScheduleItem::~ActionScheduleItem() { delete inner; }

void ActionScheduleItem::Update(float step) {
    if (!active) return;
    inner->Update(step);
    active = inner->active;
}

void ActionScheduleItem::DidFinishAction(int) {
    if (delegate) delegate->DidFinishAction(tag);
}
