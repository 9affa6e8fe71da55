/*
 * Starts the real app delegate on an unpaced host and lets a test advance it frame by frame. Both
 * constructors set the folders first and then share Launch; they differ in that the one taking a
 * home folder also swaps the global asset root, which the destructor puts back. Root and Main look
 * up the live objects from the running scene at each call, so their results should not be kept
 * across frames that may change the screen.
 */
#include "tests/support/game/GameHarness.h"

#include "game/ScreenMain.h"
#include "platform/FileUtils.h"
#include "shell/EntryGameScene.h"
#include "shell/GameController.h"
#include "tests/support/base/TestFiles.h"
#include "tests/support/base/TestHost.h"

GameHarness::GameHarness(int width, int height, platform::Backend backend, int dpi) {
    platform::HostConfig config = TestHostConfig(backend, width, height);
    config.dpi = dpi;
    // The name is the same for each harness, so a later one in this process wipes the folder and
    // starts without the earlier one's saved files.
    platform::FileUtils::SetWritableDir(FreshTestDir("harness-home"));
    Launch(config);
}

GameHarness::GameHarness(const std::string& homeDir, int width, int height, platform::Backend backend) {
    oldAssetRoot_ = platform::FileUtils::AssetRoot();
    restoreAssetRoot_ = true;
    platform::FileUtils::SetAssetRoot(BuiltAssetRoot());
    platform::FileUtils::SetWritableDir(homeDir);
    Launch(TestHostConfig(backend, width, height));
}

void GameHarness::Launch(const platform::HostConfig& config) {
    // Registered before the launch so that it is in place whenever the game asks for its main
    // screen.
    GameController::SetMainScreenFactory(&ScreenMain::Create);
    host_ = std::make_unique<platform::Host>(config);
    // A failed launch is only noted here; callers learn of it through Started().
    started_ = host_->Launch(&app_);
}

GameHarness::~GameHarness() {
    // The game leaves its last screen to the end of the process; the next harness must not
    // meet its timers and globals.
    if (EntryGameScene* root = Root()) {
        if (root->controller) {
            GameScreen* last = root->controller->currentScreen;
            // Cleared before the delete, so code run by the screen's destructor cannot reach a
            // half-destroyed screen through the controller. Both happen before the host shuts
            // down.
            root->controller->currentScreen = nullptr;
            delete last;
        }
    }
    host_->Shutdown();
    if (restoreAssetRoot_) platform::FileUtils::SetAssetRoot(oldAssetRoot_);
}

std::string GameHarness::FreshHome(const std::string& name, const std::string& settingText) {
    std::string dir = FreshTestDir(name);
    // Empty text leaves the folder without a setting.dat, which differs from a file holding a
    // fresh record.
    if (!settingText.empty()) platform::FileUtils::WriteFileAtomic(dir + "/setting.dat", settingText);
    return dir;
}

std::string GameHarness::SettingText(const std::vector<std::pair<int, std::string>>& lines) {
    // A fresh record as the game writes it: version 3, sound and music on, lists empty.
    std::vector<std::string> text(32, "0");
    text[0] = "3";
    text[1] = "1";
    text[2] = "1";
    // An empty list is written as a lone comma, not as 0.
    for (int list : {8, 9, 22, 23, 25, 30, 31}) text[static_cast<size_t>(list)] = ",";
    // Line numbers count from 0, so {1, "0"} changes the second line. Numbers outside 0 to 31 are
    // ignored, and the last of several entries for one line wins.
    for (const auto& [line, value] : lines)
        if (line >= 0 && line < 32) text[static_cast<size_t>(line)] = value;
    std::string out;
    for (const std::string& l : text) out += l + "\n";
    return out;
}

void GameHarness::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) host_->RunFrame(dt);
}

bool GameHarness::CaptureFrame(const std::string& path, platform::Image& shot, std::string& error) {
    // This only requests the capture; the frame run next produces the file, so the result can be
    // checked only after it.
    host_->CaptureNextFrame(path);
    RunFrames(1);
    if (!host_->CaptureWritten()) {
        error = host_->CaptureError();
        return false;
    }
    if (!shot.LoadPNG(path)) {
        error = shot.Error();
        return false;
    }
    return true;
}

ScreenMain* GameHarness::RunToMainScreen() {
    // Main() is tested before each frame, so no frame runs if the main screen is already up. After
    // 200 frames, about 3.3 seconds of game time, it gives up and returns null.
    for (int i = 0; i < 200 && !Main(); ++i) host_->RunFrame(1.0f / 60.0f);
    return Main();
}

EntryGameScene* GameHarness::Root() const {
    platform::Scene* scene = host_->RunningScene();
    if (!scene || scene->Children().empty()) return nullptr;
    // The entry scene is looked for only as the first child; a child of another type gives null.
    return dynamic_cast<EntryGameScene*>(scene->Children().front());
}

ScreenMain* GameHarness::Main() const {
    EntryGameScene* root = Root();
    if (!root || !root->controller) return nullptr;
    // The cast gives null both for another kind of screen and for no screen at all.
    return dynamic_cast<ScreenMain*>(root->controller->currentScreen);
}
