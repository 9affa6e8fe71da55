/*
 * Gathers touch and key events into states that last one frame, so that a press and a release
 * arriving in the same frame are seen in successive frames. The handlers write the live slot, or
 * the pending slot when the live one still shows the opposite event. ResetInput then moves pending
 * events into the live slots and ages the rest.
 */
#include "shell/GameInput.h"

Finger::Finger() : prevPosition(0, 0), position(0, 0), worldPosition(0, 0), state(TOUCH_NONE) {}

void Finger::Reset() {
    // Equal positions make IsTouchMove false until the next event moves the finger.
    prevPosition = position;
    state = TOUCH_NONE;
}

bool Finger::IsTouchMove() const { return position.x != prevPosition.x || position.y != prevPosition.y; }

GameInput::GameInput() {
    for (int i = 0; i < KEY_COUNT; ++i) {
        keyState[i] = KEY_NONE;
        keyPending[i] = KEY_NONE;
    }
}

void GameInput::TouchBegan(b2Vec2 location) {
    Finger& f = fingers[0];
    Finger& p = pendingFingers[0];
    if (f.state == TOUCH_UP) {
        p.position = location;
        p.state = TOUCH_DOWN;
    } else {
        // Drops a waiting lift: down, up, down within one frame reads as a single down.
        p.state = TOUCH_NONE;
        f.position = location;
        f.state = TOUCH_DOWN;
    }
}

void GameInput::TouchMoved(b2Vec2 location) {
    if (fingers[0].state == TOUCH_UP)
        pendingFingers[0].position = location;
    else
        fingers[0].position = location;
}

void GameInput::TouchEnded(b2Vec2 location) {
    Finger& f = fingers[0];
    Finger& p = pendingFingers[0];
    if (f.state == TOUCH_DOWN) {
        p.position = location;
        p.state = TOUCH_UP;
    } else {
        p.state = TOUCH_NONE;
        f.position = location;
        f.state = TOUCH_UP;
    }
}

void GameInput::KeyPressed(int keyCode) {
    // The mask keeps the index within 0 to 255, so codes 65 and 321 share a slot.
    int k = keyCode & 0xFF;
    if (keyState[k] == KEY_RELEASED) {
        keyPending[k] = KEY_PRESSED;
    } else {
        keyState[k] = KEY_PRESSED;
        keyPending[k] = KEY_NONE;
    }
}

void GameInput::KeyReleased(int keyCode) {
    int k = keyCode & 0xFF;
    if (keyState[k] == KEY_PRESSED) {
        keyPending[k] = KEY_RELEASED;
    } else {
        keyState[k] = KEY_RELEASED;
        keyPending[k] = KEY_NONE;
    }
}

void GameInput::ResetInput() {
    for (int i = 0; i < FINGER_COUNT; ++i) {
        // prevPosition is left alone here, so the step to the pending position still counts as a
        // move in the next frame.
        if (pendingFingers[i].state != TOUCH_NONE) {
            fingers[i].state = pendingFingers[i].state;
            fingers[i].position = pendingFingers[i].position;
            pendingFingers[i].Reset();
        } else {
            fingers[i].Reset();
        }
    }
    for (int k = 0; k < KEY_COUNT; ++k) {
        // A held key falls to the other branch on the next pass and becomes KEY_NONE, so KEY_HELD
        // lasts one frame.
        if (keyState[k] == KEY_PRESSED && keyPending[k] != KEY_RELEASED)
            keyState[k] = KEY_HELD;
        else
            keyState[k] = keyPending[k];
        keyPending[k] = KEY_NONE;
    }
}
