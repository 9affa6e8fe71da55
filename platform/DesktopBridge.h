#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/NativeBridge.h"

namespace platform {

struct DesktopBridgeOptions {
    // The picture LoadImage takes without asking; empty: a file dialog asks the player.
    std::string pickImagePath;
    // The program that shows the file dialog and prints the chosen path; empty: zenity,
    // then kdialog, whichever is on PATH.
    std::string dialogProgram;
    // The desktop has no adverts: with the stand-in, both are available and a rewarded
    // video grants its reward after advertDelayMs.
    bool advertStandIn = false;
    int advertDelayMs = 1500;
};

// The desktop's platform side. Rate opens nothing. LoadImage picks a picture (the option's
// path, or the dialog) on a worker thread, copies it as "CustomSkinRaw.png" into the
// writable directory (a JPEG photo is written as PNG) and answers DidLoadImage; a
// cancelled dialog, an unreadable file or one that is no PNG or JPEG picture gives no
// answer. Owns its worker threads; the destructor closes an open dialog and waits
// for them. Calls on the main thread.
class DesktopBridge : public NativeBridge {
public:
    static constexpr const char* PICKED_IMAGE = "CustomSkinRaw.png";
    static constexpr std::size_t MAX_PICTURE_BYTES = 32u * 1024u * 1024u;

    explicit DesktopBridge(DesktopBridgeOptions options);
    DesktopBridge(const DesktopBridge&) = delete;
    DesktopBridge& operator=(const DesktopBridge&) = delete;
    ~DesktopBridge() override;

    void Rate() override;
    void LoadImage() override;  // ignored while a picture is being picked
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial() override;

    bool IsPicking() const { return picking_.load(); }
    // Copies a PNG picture to dest, or writes a JPEG one there as PNG; false (dest
    // untouched) when it is not a readable regular file of 1 byte to MAX_PICTURE_BYTES
    // holding a picture that decodes. Any thread.
    static bool CopyPicture(const std::string& from, const std::string& dest);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void Start(std::function<void()> work);
    void Reap(bool all);
    void Pick(const std::string& dest);
    bool RunDialog(std::string& chosen);
    bool SleepUnlessStopped(int ms);

    DesktopBridgeOptions options_;
    std::vector<Worker> workers_;  // main thread only
    std::atomic<bool> picking_{false};
    std::atomic<int> dialogPid_{0};
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;  // guarded by lock_
};

}  // namespace platform
