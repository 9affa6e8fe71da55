#pragma once

class NativeCallbackDelegate;

// The bridge to the platform side: the game's calls out, and the platform's callbacks in.
class NativeUtils {
public:
    static void RegisterCallback(NativeCallbackDelegate* receiver);
    static NativeCallbackDelegate* GetCallback();

    // Platform callbacks, on the main thread; dropped while no receiver is registered.
    static void DidLoadImage();
    static void DidQELVIXReward();
    static void DidAllowIDFA();
    static void DidDenyIDFA();

private:
    static NativeCallbackDelegate* _delegate;
};
