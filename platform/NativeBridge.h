#pragma once

namespace platform {

// The calls the game makes to the platform side: the rating page, the image picker and
// adverts. The base answers as a platform without them: calls do nothing and every
// question is answered false. Main thread only.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    virtual void Rate() {}
    // Picks a picture; the answer comes later as ServiceUtils::DidLoadImage.
    virtual void LoadImage() {}
    virtual bool IsRewardedVideoAvailable() { return false; }
    // A video watched to its end answers with ServiceUtils::DidQELVIXReward.
    virtual void ShowRewardedVideo() {}
    virtual bool IsInterstitialAvailable() { return false; }
    virtual void ShowInterstitial() {}

    // The installed bridge (not owned), or null.
    static NativeBridge* Current();
    static void SetCurrent(NativeBridge* bridge);
};

// The platform side's answers to the game. They may come from any thread: each is handed
// to the main thread (MainThread::Post), where the game's handler runs at the start of the
// next frame. An answer without a handler is dropped.
class ServiceUtils {
public:
    ServiceUtils() = delete;
    using Handler = void (*)();

    // Main thread.
    static void SetHandlers(Handler didLoadImage, Handler didQELVIXReward);
    // Any thread.
    static void DidLoadImage();
    static void DidQELVIXReward();
};

}  // namespace platform
