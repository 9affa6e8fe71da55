#pragma once
#include <box2d/b2_math.h>

enum TouchState {
    TOUCH_NONE = 0,
    TOUCH_DOWN = 1,  // went down in this frame
    TOUCH_UP = 2,    // lifted in this frame
};

enum KeyState {
    KEY_NONE = 0,
    KEY_PRESSED = 1,   // pressed in this frame
    KEY_RELEASED = 2,  // released in this frame
    KEY_HELD = 3,      // the frame after KEY_PRESSED
};

// One finger: screen positions in points (origin bottom-left, y up) and world position.
struct Finger {
    Finger();
    void Reset();
    bool IsTouchMove() const;

    b2Vec2 prevPosition;
    b2Vec2 position;
    b2Vec2 worldPosition;  // set by the camera each frame
    int state;             // TouchState
};

// The input of one frame. Every touch is delivered as finger 0; an event that arrives
// while the finger still shows the opposite event of this frame waits in the pending slot.
// The root layer's handlers write it between frames; ResetInput ages it after each frame.
class GameInput {
public:
    static constexpr int FINGER_COUNT = 3;
    static constexpr int KEY_COUNT = 256;

    GameInput();

    void TouchBegan(b2Vec2 location);
    void TouchMoved(b2Vec2 location);
    void TouchEnded(b2Vec2 location);  // also for a cancelled touch
    void KeyPressed(int keyCode);      // the low 8 bits index the tables
    void KeyReleased(int keyCode);
    void ResetInput();

    Finger fingers[FINGER_COUNT];
    Finger pendingFingers[FINGER_COUNT];
    int keyState[KEY_COUNT];
    int keyPending[KEY_COUNT];
};
