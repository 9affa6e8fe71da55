/*
 * Turns a point tween into a float tween over the length of the line, and maps the distances the
 * inner tween reports back to points for the target and the delegate.
 */
#include "shell/ActionV2Item.h"

#include "shell/ActionV1Item.h"

ActionV2Item::ActionV2Item(const ActionItemDef& d, b2Vec2* t, ActionItemDelegate* del) : def(d), target(t) {
    delegate = del;
    unitDirection = def.vecTo - def.vecFrom;
    float length = unitDirection.Normalize();  // a zero line keeps a zero vector and length 0
    // The copy keeps the easing, duration, delay and repeats. From (0, 0) to (3, 4) the length is
    // 5 and the direction (0.6, 0.8), so a distance of 2.5 gives (1.5, 2).
    ActionItemDef line = def;
    line.from = 0;
    line.to = length;
    inner = new ActionV1Item(line, &distance, this);
}

ActionV2Item::~ActionV2Item() { delete inner; }

void ActionV2Item::Update(float step) {
    if (!active) return;
    inner->Update(step);
    active = inner->active;
}

b2Vec2 ActionV2Item::PointAt(float d) const {
    if (!inner->active) return def.vecTo;  // the last point is the end exactly
    return def.vecFrom + d * unitDirection;
}

void ActionV2Item::ActionStateChange(int, float value) {
    b2Vec2 p = PointAt(value);
    if (target) *target = p;
    if (delegate) delegate->ActionStateChange(tag, p);
}

void ActionV2Item::ActionStateChange(int, float value, float delta) {
    b2Vec2 p = PointAt(value);
    if (target) *target = p;
    if (delegate) delegate->ActionStateChange(tag, p, delta * unitDirection);
}

void ActionV2Item::DidFinishAction(int) {
    if (delegate) delegate->DidFinishAction(tag);
}
