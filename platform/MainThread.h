#pragma once
#include <functional>

namespace platform {

// Work handed to the main thread by other threads (audio callbacks, the desktop bridge's
// workers). Tasks run in posting order at the start of the next frame, before the game's
// frame, when the host calls RunPending.
class MainThread {
public:
    MainThread() = delete;

    // Any thread.
    static void Post(std::function<void()> task);
    // Main thread: runs the tasks posted so far; tasks they post wait for the next call.
    static void RunPending();
    // Main thread: drops every waiting task (teardown).
    static void Clear();
    static bool IsMainThread();
    // Tasks waiting for the next RunPending (any thread).
    static int PendingCount();
    // The thread that calls this becomes the main thread (the first caller of RunPending
    // otherwise); the host calls it at launch.
    static void MarkMainThread();
};

}  // namespace platform
