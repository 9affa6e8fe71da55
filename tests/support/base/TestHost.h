#pragma once
// Hosts for tests: the configuration of an unpaced host, and window events queued by hand.
// Main thread only.
#include "platform/Host.h"

// A host of that backend and size whose frames run back to back (no pacing).
platform::HostConfig TestHostConfig(platform::Backend backend, int width, int height);

// Queues a window event (an SDL_WINDOWEVENT_* kind) for the host's next frame.
void PushWindowEvent(int kind);
