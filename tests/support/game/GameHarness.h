#pragma once
// The whole game started on a host, as the executable starts it, for tests that drive
// frames by hand. The recording backend needs no display and no GL. Main thread only; one
// harness at a time (the game keeps its state in globals); its end deletes the screen that
// runs then, which the game itself leaves to the end of the process.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Host.h"
#include "platform/Image.h"
#include "shell/AppDelegate.h"

class EntryGameScene;
class ScreenMain;

class GameHarness {
public:
    // A fresh, empty writable folder; the asset root as the caller left it.
    explicit GameHarness(int width = 1280, int height = 720, platform::Backend backend = platform::Backend::Recording,
                         int dpi = 240);
    // The game with the built GameData tree and the given writable folder (a fresh one made
    // with FreshHome holds a record of the caller's choice).
    explicit GameHarness(const std::string& homeDir, int width = 1280, int height = 720,
                         platform::Backend backend = platform::Backend::Recording);
    ~GameHarness();

    // A fresh writable folder; with settingText, holding it as a plain "setting.dat".
    static std::string FreshHome(const std::string& name, const std::string& settingText = "");
    // A plain "setting.dat" text of 32 lines: a fresh record's, with the given lines
    // replaced (line number -> text).
    static std::string SettingText(const std::vector<std::pair<int, std::string>>& lines);

    bool Started() const { return started_; }
    // Frames with a fixed dt (seconds).
    void RunFrames(int count, float dt = 1.0f / 60.0f);
    // Runs the loading screen out: the main screen has started (its first frame has run).
    ScreenMain* RunToMainScreen();
    platform::Host& Host() { return *host_; }
    // Runs one frame, written to path as a PNG, and reads it back into shot. False with the
    // reason in error when the frame was not written or does not read.
    bool CaptureFrame(const std::string& path, platform::Image& shot, std::string& error);
    EntryGameScene* Root() const;
    // The running main screen, or null while another screen runs.
    ScreenMain* Main() const;

private:
    void Launch(const platform::HostConfig& config);

    AppDelegate app_;
    std::unique_ptr<platform::Host> host_;
    bool started_ = false;
    std::string oldAssetRoot_;
    bool restoreAssetRoot_ = false;
};
