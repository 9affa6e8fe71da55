#pragma once
#include <vector>

#include "shell/ActionItem.h"

class GameActionManager;
class SafeObject;

// Deferred deletion of objects with worker threads. Every 3 ticks, on its own action
// manager (which runs while the game is paused), it deletes the queued objects that report
// they are gone, newest first; the others wait for the next poll. Owns its manager and the
// queued objects. The one instance, SAFE_DELETE, is built when the program loads and never
// deleted. Main thread only.
class SafeDelete : public ActionItemDelegate {
public:
    static constexpr float POLL_TICKS = 3;

    SafeDelete();
    SafeDelete(const SafeDelete&) = delete;
    SafeDelete& operator=(const SafeDelete&) = delete;
    // Deletes the manager and the objects that are gone; the others are left alone, since
    // their threads may still touch them.
    ~SafeDelete() override;

    // Asks the object to stop and queues it; the caller gives it up. Objects its Delete
    // hands over in turn are queued before it. Null is ignored.
    void Delete(SafeObject* object);
    void DidFinishAction(int tag) override;
    using ActionItemDelegate::ActionStateChange;
    void Update();

    GameActionManager* manager = nullptr;
    std::vector<SafeObject*> objects;  // hand-over order
};

extern SafeDelete* SAFE_DELETE;
