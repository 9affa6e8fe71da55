#pragma once

namespace platform {

// SIGINT and SIGTERM as a request to stop the program. Once installed, the first signal
// only sets a flag, which the host's frame loop and long loads (the loading screen's)
// poll, so the game ends within a picture or a frame wherever it is; the handler is then
// the system's again, so a second signal ends the program at once. Installed by the
// executable before the host starts (SDL's own handlers, which only queue a quit event
// that nothing reads while a frame loads, are then left out).
class StopSignal {
public:
    StopSignal() = delete;

    static void Install();  // idempotent
    static bool Installed();
    // The signal received (SIGINT or SIGTERM), or 0. Safe from any thread.
    static int Received();
    // Forgets a received signal and puts the handlers back (tests).
    static void Reset();
    // The exit status of a program ended by that signal (128 + its number), or 0.
    static int ExitStatus();
};

}  // namespace platform
