/*
 * Holds tasks from any thread in one mutex-guarded queue until RunPending takes the whole batch
 * and runs it on the calling thread.
 */
#include "platform/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

std::mutex g_lock;
std::vector<std::function<void()>> g_tasks;  // guarded by g_lock
std::atomic<std::thread::id> g_main{std::thread::id()};

}  // namespace

void MainThread::Post(std::function<void()> task) {
    // An empty function would throw std::bad_function_call when run.
    if (!task) return;
    std::lock_guard<std::mutex> hold(g_lock);
    g_tasks.push_back(std::move(task));
}

void MainThread::RunPending() {
    // A default id means no thread has claimed the role yet.
    if (g_main.load() == std::thread::id()) MarkMainThread();
    std::vector<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_tasks.empty()) return;
        // The swap empties the queue and the lock ends with this block, so a running task can call
        // Post without deadlocking.
        running.swap(g_tasks);
    }
    // A task may post again: that one waits for the next frame.
    for (std::function<void()>& task : running) task();
}

// Tasks that RunPending has already taken still run.
void MainThread::Clear() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_tasks.clear();
}

int MainThread::PendingCount() {
    std::lock_guard<std::mutex> hold(g_lock);
    return static_cast<int>(g_tasks.size());
}

bool MainThread::IsMainThread() { return g_main.load() == std::this_thread::get_id(); }

void MainThread::MarkMainThread() { g_main.store(std::this_thread::get_id()); }

}  // namespace platform
