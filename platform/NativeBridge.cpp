#include "platform/NativeBridge.h"

#include "platform/MainThread.h"

namespace platform {

namespace {
NativeBridge* g_bridge = nullptr;
// Read and written on the main thread only: the posted tasks look them up when they run.
ServiceUtils::Handler g_didLoadImage = nullptr;
ServiceUtils::Handler g_didReward = nullptr;
}  // namespace

NativeBridge* NativeBridge::Current() { return g_bridge; }

void NativeBridge::SetCurrent(NativeBridge* bridge) { g_bridge = bridge; }

void ServiceUtils::SetHandlers(Handler didLoadImage, Handler didQELVIXReward) {
    g_didLoadImage = didLoadImage;
    g_didReward = didQELVIXReward;
}

void ServiceUtils::DidLoadImage() {
    MainThread::Post([] {
        if (g_didLoadImage) g_didLoadImage();
    });
}

void ServiceUtils::DidQELVIXReward() {
    MainThread::Post([] {
        if (g_didReward) g_didReward();
    });
}

}  // namespace platform
