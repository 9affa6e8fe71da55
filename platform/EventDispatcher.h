#pragma once
#include <functional>
#include <vector>

#include "platform/Touch.h"

namespace platform {

// A listener that receives all touches of an event at once.
struct TouchListener {
    const void* owner = nullptr;
    std::function<void(const TouchList&)> onTouchesBegan;
    std::function<void(const TouchList&)> onTouchesMoved;
    std::function<void(const TouchList&)> onTouchesEnded;
    std::function<void(const TouchList&)> onTouchesCancelled;
};

struct KeyboardListener {
    const void* owner = nullptr;
    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;
};

// Delivers input events to listeners in the order they were added. Owners remove their
// listeners before they die. Main thread only.
class EventDispatcher {
public:
    void AddTouchListener(TouchListener listener);
    void AddKeyboardListener(KeyboardListener listener);
    void RemoveListenersFor(const void* owner);

    void DispatchTouchesBegan(const TouchList& touches);
    void DispatchTouchesMoved(const TouchList& touches);
    void DispatchTouchesEnded(const TouchList& touches);
    void DispatchTouchesCancelled(const TouchList& touches);
    void DispatchKeyPressed(int keyCode);
    void DispatchKeyReleased(int keyCode);

private:
    std::vector<TouchListener> touch_;
    std::vector<KeyboardListener> keys_;
};

}  // namespace platform
