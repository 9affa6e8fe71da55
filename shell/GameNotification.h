#pragma once
#include <string>
#include <vector>

// An observer of named notifications. Does nothing by default.
class NotificationDelegate {
public:
    virtual ~NotificationDelegate() = default;
    virtual void NotificationCallback(const char* name, void* data) {}
};

// The receiver of the platform's callbacks.
class NativeCallbackDelegate {
public:
    virtual ~NativeCallbackDelegate() = default;
    virtual void NativeCallback(const char* name) {}
};

// Named notifications. A post reaches exactly one observer: the one registered most
// recently for that name; removing it makes the previous one active again. Platform
// callbacks that arrive in the background wait, in arrival order, until
// "ENTER_FOREGROUND_NOTIFICATION", and are posted before that name itself. Observers are
// not owned; they remove themselves (RemoveAllObservers) before they die. Callbacks from
// other threads are handed to the main thread before they get here. Main thread only.
class GameNotification : public NativeCallbackDelegate {
public:
    void AddObserver(NotificationDelegate* observer, const char* name);
    bool IsObserverExist(NotificationDelegate* observer, const char* name) const;
    // A null name removes every registration of the observer.
    void RemoveObserver(NotificationDelegate* observer, const char* name);
    void RemoveAllObservers(NotificationDelegate* observer);
    void PostNotification(const char* name, void* data);
    void NativeCallback(const char* name) override;
    void FlushNativeCallback();

    std::vector<NotificationDelegate*> observers;  // oldest registration first
    std::vector<std::string> names;                // parallel to observers
    bool foreground = true;
    std::vector<std::string> pending;  // arrival order
};
