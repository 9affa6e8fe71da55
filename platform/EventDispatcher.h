#pragma once
#include <functional>
#include <string>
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

// A listener of a named platform event.
struct CustomListener {
    const void* owner = nullptr;
    std::string name;
    int priority = 0;  // lower runs first; equal priorities run in the order added
    std::function<void()> onEvent;
};

// Sent after the renderer was rebuilt on a new GL context (the old one was lost): GL
// programs are to be built again. The desktop host keeps its context for its whole life
// and never sends it; a host that loses its context sends it once the new one is current.
constexpr const char* kRendererRecreatedEvent = "event_renderer_recreated";

// Delivers input events to listeners in the order they were added. Owners remove their
// listeners before they die. Main thread only.
class EventDispatcher {
public:
    void AddTouchListener(TouchListener listener);
    void AddKeyboardListener(KeyboardListener listener);
    void AddCustomListener(CustomListener listener);
    // Removes every listener (touch, key and custom) of that owner.
    void RemoveListenersFor(const void* owner);

    void DispatchTouchesBegan(const TouchList& touches);
    void DispatchTouchesMoved(const TouchList& touches);
    void DispatchTouchesEnded(const TouchList& touches);
    void DispatchTouchesCancelled(const TouchList& touches);
    void DispatchKeyPressed(int keyCode);
    void DispatchKeyReleased(int keyCode);
    // Runs the listeners of that name; one removed by an earlier handler is skipped.
    void DispatchCustomEvent(const std::string& name);

private:
    std::vector<TouchListener> touch_;
    std::vector<KeyboardListener> keys_;
    struct Custom {
        CustomListener listener;
        unsigned long id;
    };
    std::vector<Custom> custom_;
    unsigned long nextCustomId_ = 0;
};

}  // namespace platform
