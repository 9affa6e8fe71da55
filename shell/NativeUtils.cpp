/*
 * Thin static forwarding in two directions: calls out look up the current bridge each time and are
 * skipped if there is none, while callbacks in become named notifications for the single stored
 * receiver.
 */
#include "shell/NativeUtils.h"

#include "platform/NativeBridge.h"
#include "shell/GameNotification.h"

NativeCallbackDelegate* NativeUtils::_delegate = nullptr;

void NativeUtils::RegisterCallback(NativeCallbackDelegate* receiver) {
    // Stored before the handlers are connected, so a callback arriving straight away already finds
    // its receiver. A null receiver silences the notifications without disconnecting the handlers.
    _delegate = receiver;
    platform::ServiceUtils::SetHandlers(&NativeUtils::DidLoadImage, &NativeUtils::DidQELVIXReward);
}

NativeCallbackDelegate* NativeUtils::GetCallback() { return _delegate; }

namespace {
void Pass(NativeCallbackDelegate* receiver, const char* name) {
    if (receiver) receiver->NativeCallback(name);
}
}  // namespace

void NativeUtils::Rate() {
    if (platform::NativeBridge* b = platform::NativeBridge::Current()) b->Rate();
}

void NativeUtils::LoadImage() {
    if (platform::NativeBridge* b = platform::NativeBridge::Current()) b->LoadImage();
}

bool NativeUtils::IsRewardedVideoAvailable() {
    platform::NativeBridge* b = platform::NativeBridge::Current();
    return b && b->IsRewardedVideoAvailable();
}

void NativeUtils::ShowRewardedVideo() {
    if (platform::NativeBridge* b = platform::NativeBridge::Current()) b->ShowRewardedVideo();
}

bool NativeUtils::IsInterstitialAvailable() {
    platform::NativeBridge* b = platform::NativeBridge::Current();
    return b && b->IsInterstitialAvailable();
}

void NativeUtils::ShowInterstitial() {
    if (platform::NativeBridge* b = platform::NativeBridge::Current()) b->ShowInterstitial();
}

// The receiver is notified before this call returns, so whatever it needs for the answer must be
// set up beforehand.
void NativeUtils::RequestIDFA() { DidAllowIDFA(); }

void NativeUtils::DidLoadImage() { Pass(_delegate, "DID_LOAD_IMAGE_NOTIFICATION"); }
void NativeUtils::DidQELVIXReward() { Pass(_delegate, "RECEIVE_QELVIX_REWARD_NOTIFICATION"); }
void NativeUtils::DidAllowIDFA() { Pass(_delegate, "DID_ALLOW_IDFA_NOTIFICATION"); }
void NativeUtils::DidDenyIDFA() { Pass(_delegate, "DID_DENY_IDFA_NOTIFICATION"); }
