/*
 * Records SIGINT or SIGTERM in a flag for the program to poll, since a signal handler may do
 * little more than store a sig_atomic_t.
 */
#include "platform/StopSignal.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t g_received = 0;
bool g_installed = false;

void Note(int signal) { g_received = signal; }

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESETHAND;  // the second one is the system's
    sigaction(signal, &action, nullptr);
}

}  // namespace

void StopSignal::Install() {
    if (g_installed) return;
    g_installed = true;
    Handle(SIGINT, Note);
    Handle(SIGTERM, Note);
}

bool StopSignal::Installed() { return g_installed; }

int StopSignal::Received() { return g_received; }

void StopSignal::Reset() {
    g_received = 0;
    if (g_installed) {
        // Cleared so that Install does not return early: a signal already taken has put its
        // handler back to the default.
        g_installed = false;
        Install();
    }
}

// SIGINT is 2, so it gives 130.
int StopSignal::ExitStatus() { return g_received ? 128 + g_received : 0; }

}  // namespace platform
