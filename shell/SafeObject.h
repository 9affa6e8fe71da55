#pragma once

// Base of an object that owns a worker thread. Its owner never deletes it but hands it to
// SAFE_DELETE, which calls Delete once and deletes the object on the main thread after
// IsGone reports that the thread has left. IsGone runs on the main thread and must read the
// thread's state safely (an atomic flag or a lock of the object's own).
class SafeObject {
public:
    // Starts the stop (close sockets, tell the thread to leave its loop); never waits.
    virtual void Delete() {}
    // True once the object may be deleted.
    virtual bool IsGone() { return false; }
    virtual ~SafeObject() = default;
};
