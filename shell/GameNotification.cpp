/*
 * Keeps observers and their names in two parallel vectors and delivers a post to the newest match
 * by searching from the back. Platform callbacks enter through NativeCallback, which posts at once
 * in the foreground and queues otherwise. The two application state names also switch the
 * foreground flag inside PostNotification, and entering the foreground empties the queue.
 */
#include "shell/GameNotification.h"

#include <cstring>

namespace {
const char* const ENTER_FOREGROUND = "ENTER_FOREGROUND_NOTIFICATION";
const char* const ENTER_BACKGROUND = "ENTER_BACKGROUND_NOTIFICATION";
}  // namespace

void GameNotification::AddObserver(NotificationDelegate* observer, const char* name) {
    // A repeated pair is ignored and keeps its old place, so adding it again does not make it the
    // newest.
    if (!name || IsObserverExist(observer, name)) return;
    observers.push_back(observer);
    names.emplace_back(name);
}

bool GameNotification::IsObserverExist(NotificationDelegate* observer, const char* name) const {
    if (!name) return false;
    for (std::size_t i = 0; i < observers.size(); ++i)
        if (observers[i] == observer && names[i] == name) return true;
    return false;
}

void GameNotification::RemoveObserver(NotificationDelegate* observer, const char* name) {
    if (!name) {
        RemoveAllObservers(observer);
        return;
    }
    for (int i = static_cast<int>(observers.size()) - 1; i >= 0; --i) {
        if (observers[i] == observer && names[i] == name) {
            observers.erase(observers.begin() + i);
            names.erase(names.begin() + i);
            return;
        }
    }
}

void GameNotification::RemoveAllObservers(NotificationDelegate* observer) {
    // Going backwards, an erase shifts just the entries already visited, so none is skipped. Both
    // vectors lose the same index to stay parallel.
    for (int i = static_cast<int>(observers.size()) - 1; i >= 0; --i) {
        if (observers[i] == observer) {
            observers.erase(observers.begin() + i);
            names.erase(names.begin() + i);
        }
    }
}

void GameNotification::PostNotification(const char* name, void* data) {
    if (!name) return;
    if (std::strcmp(name, ENTER_FOREGROUND) == 0) {
        // Set before the flush, so a NativeCallback made by an observer during it is posted at
        // once instead of queued.
        foreground = true;
        FlushNativeCallback();
    } else if (std::strcmp(name, ENTER_BACKGROUND) == 0) {
        foreground = false;
    }
    for (int i = static_cast<int>(observers.size()) - 1; i >= 0; --i) {
        if (names[i] == name) {
            observers[i]->NotificationCallback(name, data);
            // Leaving right after the call matters, because the observer may have added or removed
            // registrations and i could be stale.
            return;
        }
    }
}

void GameNotification::NativeCallback(const char* name) {
    if (!name) return;
    // In the background even the foreground name would be queued here, so the switch back needs a
    // direct PostNotification.
    if (foreground)
        PostNotification(name, nullptr);
    else
        pending.emplace_back(name);
}

void GameNotification::FlushNativeCallback() {
    // Taken out first: a post may queue or deliver further callbacks.
    std::vector<std::string> queued;
    queued.swap(pending);
    for (const std::string& name : queued) PostNotification(name.c_str(), nullptr);
}
