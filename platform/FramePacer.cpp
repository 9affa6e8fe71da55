/*
 * Deadlines and frame deltas are timed separately: Wait and Tick share only the steady clock, and
 * Reset clears the first-call flags of both.
 */
#include "platform/FramePacer.h"

#include <thread>

namespace platform {

FramePacer::FramePacer(double fps)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))) {}

void FramePacer::Reset() {
    started_ = false;
    ticked_ = false;
}

void FramePacer::Wait() {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        deadline_ = now + period_;
    } else {
        // Counting from the old deadline, not from now, keeps late wake-ups from adding up over
        // many frames.
        deadline_ += period_;
        if (now > deadline_ + period_) deadline_ = now;  // fell behind: no burst of catch-up frames
    }
    std::this_thread::sleep_until(deadline_);
}

float FramePacer::Tick() {
    Clock::time_point now = Clock::now();
    float dt = ticked_ ? std::chrono::duration<float>(now - last_).count() : 0.0f;
    ticked_ = true;
    last_ = now;
    return dt;
}

}  // namespace platform
