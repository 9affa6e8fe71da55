#pragma once
#include <box2d/b2_math.h>

// Results of timers and tweens, reported to their owner by tag. Every operation does
// nothing by default.
class ActionItemDelegate {
public:
    virtual ~ActionItemDelegate() = default;
    virtual void DidFinishAction(int tag) {}
    virtual void ActionStateChange(int tag, float value) {}
    virtual void ActionStateChange(int tag, float value, float delta) {}
    virtual void ActionStateChange(int tag, b2Vec2 point) {}
    virtual void ActionStateChange(int tag, b2Vec2 point, b2Vec2 delta) {}
};

enum ActionEaseEnum {
    EASE_LINEAR = 0,
    EASE_SLOW_DOWN = 1,           // fast start, gentle arrival
    EASE_SPEED_UP = 2,            // gentle start, fast arrival
    EASE_SPEED_UP_SLOW_DOWN = 3,  // the two halves do not meet: a jump at the middle
    EASE_SLOW_DOWN_SPEED_UP = 4,
};

// How a tween runs. The caller fills it; the item keeps its own copy.
struct ActionItemDef {
    ActionEaseEnum type = EASE_LINEAR;
    float from = 0;
    float to = 0;
    b2Vec2 vecFrom = b2Vec2(0, 0);
    b2Vec2 vecTo = b2Vec2(0, 0);
    float duration = 0;      // ticks
    float delay = 0;         // ticks before the first step
    int power = 1;           // eased exponent: 0 square, 1 cube, 2 fourth power, other square
    int repeat = 1;          // runs; 0 or less runs for ever
    bool pingPong = false;   // at the end of a run go back instead of starting over
    bool worldSpeed = true;  // step by the manager's step (the world speed); false steps by 1

    // A tween that steps by plain ticks: it neither slows with the world nor stops at
    // speed 0 (menus, panels and timers of the screen rather than of the fight).
    static ActionItemDef PlainTween(ActionEaseEnum ease, float from, float to, float ticks) {
        ActionItemDef def = PlainTicks(ease, ticks);
        def.from = from;
        def.to = to;
        return def;
    }
    static ActionItemDef PlainTween(ActionEaseEnum ease, b2Vec2 from, b2Vec2 to, float ticks) {
        ActionItemDef def = PlainTicks(ease, ticks);
        def.vecFrom = from;
        def.vecTo = to;
        return def;
    }

private:
    static ActionItemDef PlainTicks(ActionEaseEnum ease, float ticks) {
        ActionItemDef def;
        def.type = ease;
        def.duration = ticks;
        def.worldSpeed = false;
        return def;
    }
};

// One timer or tween of a GameActionManager, which owns it.
class ActionItem {
public:
    virtual ~ActionItem() = default;
    virtual void Update(float step) {}

    ActionItemDelegate* delegate = nullptr;
    int tag = -1;
    bool active = true;
};
