#pragma once
#include <chrono>

namespace platform {

// Paces the frame loop at a fixed rate by sleeping until each frame's deadline, so the
// game keeps 60 frames per second without relying on vsync. A loop that falls more than
// one period behind starts afresh instead of rushing frames to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond = 60.0);
    void Reset();
    // Sleeps until the next deadline.
    void Wait();
    // Seconds since the previous call (0 on the first call and after Reset).
    float Tick();

private:
    Clock::duration period_;
    Clock::time_point deadline_;
    Clock::time_point last_;
    bool started_ = false;
    bool ticked_ = false;
};

}  // namespace platform
