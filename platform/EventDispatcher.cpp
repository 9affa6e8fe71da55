/*
 * Keeps listeners in three vectors and calls copies of their handlers, so a handler may add or
 * remove listeners during delivery. Touch and key events go to a snapshot of the list, so a
 * listener removed meanwhile still gets that event. Named events look each listener up again by id
 * before calling it. Owners are only compared by address.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>

namespace platform {

void EventDispatcher::AddTouchListener(TouchListener listener) { touch_.push_back(std::move(listener)); }

void EventDispatcher::AddKeyboardListener(KeyboardListener listener) { keys_.push_back(std::move(listener)); }

// The search needs custom_ sorted by priority, and inserting at its result keeps it so: adding 5
// to 0, 5, 10 puts the new one third.
void EventDispatcher::AddCustomListener(CustomListener listener) {
    Custom c{std::move(listener), ++nextCustomId_};
    // after every listener of a lower or equal priority
    auto at = std::upper_bound(custom_.begin(), custom_.end(), c.listener.priority,
                               [](int p, const Custom& other) { return p < other.listener.priority; });
    custom_.insert(at, std::move(c));
}

void EventDispatcher::DispatchCustomEvent(const std::string& name) {
    // Ids survive a handler's changes to custom_, which would invalidate iterators. A listener
    // added during the dispatch waits for the next event.
    std::vector<unsigned long> ids;
    for (const Custom& c : custom_)
        if (c.listener.name == name) ids.push_back(c.id);
    for (unsigned long id : ids) {
        auto it = std::find_if(custom_.begin(), custom_.end(), [id](const Custom& c) { return c.id == id; });
        if (it == custom_.end() || !it->listener.onEvent) continue;
        std::function<void()> handler = it->listener.onEvent;  // the handler may remove itself
        handler();
    }
}

// A null owner matches the listeners that were added without one.
void EventDispatcher::RemoveListenersFor(const void* owner) {
    custom_.erase(
        std::remove_if(custom_.begin(), custom_.end(), [&](const Custom& c) { return c.listener.owner == owner; }),
        custom_.end());
    touch_.erase(std::remove_if(touch_.begin(), touch_.end(), [&](const TouchListener& l) { return l.owner == owner; }),
                 touch_.end());
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [&](const KeyboardListener& l) { return l.owner == owner; }),
                keys_.end());
}

namespace {
// member selects the handler field, so one loop serves every touch and key event. Handlers left
// empty are skipped, since calling an empty std::function throws.
template <class L, class F, class... A>
void Fan(const std::vector<L>& list, F L::*member, const A&... args) {
    // Copy first: a handler may add or remove listeners.
    std::vector<L> copy = list;
    for (const L& l : copy)
        if (l.*member) (l.*member)(args...);
}
}  // namespace

void EventDispatcher::DispatchTouchesBegan(const TouchList& t) { Fan(touch_, &TouchListener::onTouchesBegan, t); }
void EventDispatcher::DispatchTouchesMoved(const TouchList& t) { Fan(touch_, &TouchListener::onTouchesMoved, t); }
void EventDispatcher::DispatchTouchesEnded(const TouchList& t) { Fan(touch_, &TouchListener::onTouchesEnded, t); }
void EventDispatcher::DispatchTouchesCancelled(const TouchList& t) {
    Fan(touch_, &TouchListener::onTouchesCancelled, t);
}
void EventDispatcher::DispatchKeyPressed(int k) { Fan(keys_, &KeyboardListener::onKeyPressed, k); }
void EventDispatcher::DispatchKeyReleased(int k) { Fan(keys_, &KeyboardListener::onKeyReleased, k); }

}  // namespace platform
