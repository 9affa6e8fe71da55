/*
 * Moves a float between two values with a chosen easing and reports it through a pointer, a
 * delegate or both. The constructor fixes the speed so that the eased curve covers the range in
 * the duration. Update first moves the elapsed time, then settles direction and repeats, and last
 * computes and reports the value.
 */
#include "shell/ActionV1Item.h"

#include "shell/GameContext.h"

ActionV1Item::ActionV1Item(const ActionItemDef& d, float* t, ActionItemDelegate* del) : def(d), target(t) {
    delegate = del;
    value = def.from;
    if (def.duration > 0) {
        float g = def.type == EASE_LINEAR ? def.duration : GetVariationValue(def.duration);
        // With power 0 and easing, 0 to 8 over 2 ticks gives 8 / 4 = 2; after one tick SpeedUp
        // returns 2 * 1 = 2 and SlowDown 8 - 2 * 1 = 6.
        speed = (def.to - def.from) / g;
    }
}

float ActionV1Item::GetVariationValue(float x) const {
    switch (def.power) {
        case 1:
            return x * x * x;
        case 2:
            return x * x * x * x;
        default:
            return x * x;
    }
}

float ActionV1Item::SlowDown() const { return def.to - speed * GetVariationValue(def.duration - elapsed); }

float ActionV1Item::SpeedUp() const { return def.from + speed * GetVariationValue(elapsed); }

float ActionV1Item::InterpolateValue() const {
    // Without a duration the tween is at its end at once.
    if (!(def.duration > 0)) return def.to;
    float half = def.duration / 2;
    switch (def.type) {
        case EASE_LINEAR:
            return def.from + speed * elapsed;
        case EASE_SLOW_DOWN:
            return SlowDown();
        case EASE_SPEED_UP:
            return SpeedUp();
        case EASE_SPEED_UP_SLOW_DOWN:
            return elapsed < half ? SpeedUp() : SlowDown();
        case EASE_SLOW_DOWN_SPEED_UP:
            return elapsed < half ? SlowDown() : SpeedUp();
    }
    return 0;
}

void ActionV1Item::Update(float step) {
    if (!active) return;
    if (!def.worldSpeed) step = 1;
    float f = GameContext::FrameFactor();
    // The delay runs in the same scaled ticks; the step that uses it up moves nothing, and its
    // excess is dropped.
    if (def.delay > 0) {
        def.delay -= step * f;
        return;
    }
    // The direction is still 0 on the first step, so a tween with a duration reports its start
    // value once before moving.
    elapsed += static_cast<float>(direction) * step * f;
    if (direction == 0) direction = 1;
    if (def.duration < elapsed)
        elapsed = def.duration;
    else if (elapsed < 0)
        elapsed = 0;

    bool endless = def.repeat <= 0;  // counts nothing, so it can never run down
    // A ping-pong run is counted here, on its return to the start, so one run is the way there and
    // back.
    if (direction == -1 && elapsed <= 0) {
        if (!endless) def.repeat -= 1;
        if (endless || def.repeat != 0)
            direction = 1;
        else
            active = false;
    } else if (direction == 1 && elapsed >= def.duration) {
        if (def.pingPong) {
            direction = -1;
        } else {
            if (!endless) def.repeat -= 1;
            if (endless || def.repeat != 0)
                elapsed = 0;
            else
                active = false;
        }
    }

    float v = InterpolateValue();
    float previous = value;
    value = v;
    if (target) *target = v;
    if (delegate) {
        delegate->ActionStateChange(tag, v);
        delegate->ActionStateChange(tag, v, v - previous);
        // The end is reported last, after the final value has reached the target and the delegate.
        if (!active) delegate->DidFinishAction(tag);
    }
}
