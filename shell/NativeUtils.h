#pragma once

class NativeCallbackDelegate;

// The bridge to the platform side (platform::NativeBridge): the game's calls out, and the
// platform's callbacks in. Without an installed bridge the calls do nothing and the
// questions answer false. The platform's callbacks reach the main thread first
// (platform::ServiceUtils) and then the one registered receiver, the notification bus.
// Main thread only.
class NativeUtils {
public:
    // Stores the receiver (not owned) and connects the platform's callbacks to it.
    static void RegisterCallback(NativeCallbackDelegate* receiver);
    static NativeCallbackDelegate* GetCallback();

    static void Rate();
    // Asks the player for a picture; the answer is "DID_LOAD_IMAGE_NOTIFICATION", with the
    // picture in the writable directory as "CustomSkinRaw.png".
    static void LoadImage();
    static bool IsRewardedVideoAvailable();
    // A video watched to its end answers "RECEIVE_QELVIX_REWARD_NOTIFICATION".
    static void ShowRewardedVideo();
    static bool IsInterstitialAvailable();
    static void ShowInterstitial();
    // No platform call: answers at once with DidAllowIDFA.
    static void RequestIDFA();

    // Platform callbacks, on the main thread; dropped while no receiver is registered.
    static void DidLoadImage();
    static void DidQELVIXReward();
    static void DidAllowIDFA();
    static void DidDenyIDFA();

private:
    static NativeCallbackDelegate* _delegate;
};
