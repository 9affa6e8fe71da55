#include "shell/NativeUtils.h"

#include "shell/GameNotification.h"

NativeCallbackDelegate* NativeUtils::_delegate = nullptr;

void NativeUtils::RegisterCallback(NativeCallbackDelegate* receiver) { _delegate = receiver; }

NativeCallbackDelegate* NativeUtils::GetCallback() { return _delegate; }

namespace {
void Pass(NativeCallbackDelegate* receiver, const char* name) {
    if (receiver) receiver->NativeCallback(name);
}
}  // namespace

void NativeUtils::DidLoadImage() { Pass(_delegate, "DID_LOAD_IMAGE_NOTIFICATION"); }
void NativeUtils::DidQELVIXReward() { Pass(_delegate, "RECEIVE_QELVIX_REWARD_NOTIFICATION"); }
void NativeUtils::DidAllowIDFA() { Pass(_delegate, "DID_ALLOW_IDFA_NOTIFICATION"); }
void NativeUtils::DidDenyIDFA() { Pass(_delegate, "DID_DENY_IDFA_NOTIFICATION"); }
