#pragma once
// A platform side whose adverts the test controls, installed for the life of the object:
// whether a rewarded video and an interstitial are ready, how many were shown, and the
// end of a watched video, whose reward takes the platform's road (handed to the main
// thread, posted on the notification bus at the start of the next frame). Main thread only.
#include "platform/NativeBridge.h"

class AdvertBridge : public platform::NativeBridge {
public:
    AdvertBridge() : old_(Current()) { SetCurrent(this); }
    ~AdvertBridge() override { SetCurrent(old_); }
    AdvertBridge(const AdvertBridge&) = delete;
    AdvertBridge& operator=(const AdvertBridge&) = delete;

    bool IsRewardedVideoAvailable() override { return videoReady; }
    void ShowRewardedVideo() override { ++videosShown; }
    bool IsInterstitialAvailable() override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitialsShown; }
    // The video on show was watched to its end.
    static void Reward() { platform::ServiceUtils::DidQELVIXReward(); }

    bool videoReady = true;
    bool interstitialReady = true;
    int videosShown = 0;
    int interstitialsShown = 0;

private:
    platform::NativeBridge* old_;
};
