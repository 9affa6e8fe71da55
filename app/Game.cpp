/*
 * Turns parsed host options into one run of the game and reports how it ended. The asset root, the
 * writable folder, the screen factory and the native bridge are process-wide settings, so they are
 * put in place before the host launches the app. After a run limited by a frame count, the live
 * scene and the global game context are read for the summary line, before the host shuts down.
 * Failed loads or a missing screenshot turn a zero status into 1.
 */
#include "app/Game.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "game/ProcessMode.h"
#include "game/ScreenMain.h"
#include "platform/DesktopBridge.h"
#include "platform/FileUtils.h"
#include "platform/Host.h"
#include "shell/AppDelegate.h"
#include "shell/EntryGameScene.h"
#include "shell/GameContext.h"
#include "shell/GameController.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"

namespace {

std::string ExecutableDir() {
    char buf[4096];
    // readlink writes no terminator, so one byte of the buffer is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = '\0';
    std::string p(buf);
    std::size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

bool HasGameData(const std::string& dir) {
    // One file stands for the whole folder; other files that are missing show up later in the
    // count of failed loads.
    return platform::FileUtils::FileExists(dir + "/GameData/Graphic/image_data.dat");
}

// Lists, pictures, sounds and fonts of GameData that did not load (each reported on stderr).
int FailedLoads() {
    if (!GAME_CONTEXT) return 0;
    int n = 0;
    if (GAME_CONTEXT->imageManager) n += GAME_CONTEXT->imageManager->FailedLoadCount();
    if (GAME_CONTEXT->soundManager) n += GAME_CONTEXT->soundManager->FailedLoadCount();
    if (GAME_CONTEXT->graphic) n += GAME_CONTEXT->graphic->textDrawing.FailedFontCount();
    return n;
}

}  // namespace

std::string FindDataDir() {
    std::string exe = ExecutableDir();
    // The program's own folder comes first, so data beside the executable wins over the source
    // tree.
    const std::string candidates[] = {exe, std::string(TAMVIK_SOURCE_DIR)};
    for (const std::string& c : candidates)
        if (HasGameData(c)) return c;
    return exe;
}

int RunGame(const HostOptions& o, std::string& summary, std::string& error) {
    // A folder given by option is used as it stands, without the search or its check.
    platform::FileUtils::SetAssetRoot(o.dataDir.empty() ? FindDataDir() : o.dataDir);
    if (!o.homeDir.empty()) platform::FileUtils::SetWritableDir(o.homeDir);
    GameController::SetMainScreenFactory(&ScreenMain::Create);

    platform::HostConfig config;
    config.backend = o.headless ? platform::Backend::Headless : platform::Backend::Window;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    config.maxFrames = o.frames;
    config.paced = o.paced;
    config.screenshotPath = o.screenshot;

    platform::DesktopBridgeOptions bridgeOptions;
    bridgeOptions.pickImagePath = o.pickImage;
    bridgeOptions.advertStandIn = o.advertStandIn;
    platform::DesktopBridge bridge(bridgeOptions);
    platform::NativeBridge::SetCurrent(&bridge);
    // Locals are destroyed in reverse order: host, app, this guard, then the bridge. The global
    // pointer is thus cleared while the bridge still exists, also on the early return after a
    // failed launch.
    struct Uninstall {
        ~Uninstall() { platform::NativeBridge::SetCurrent(nullptr); }
    } uninstall;

    AppDelegate app;
    platform::Host host(config);
    if (!host.Launch(&app)) {
        error = host.LastError();
        return 1;
    }
    // Seeding after the launch makes the sequence independent of how many numbers start-up drew.
    if (o.hasSeed) srand48(o.seed);
    int status = host.Run();

    if (o.frames > 0) {
        // Stays -1 when the running scene has no EntryGameScene layer.
        int screen = -1;
        const char* mode = "NONE";  // the game mode the main screen runs
        if (platform::Scene* scene = host.RunningScene()) {
            for (platform::Layer* l : scene->Children()) {
                auto* root = dynamic_cast<EntryGameScene*>(l);
                if (!root) continue;
                screen = root->controller->CurrentScreenId();
                if (auto* main = dynamic_cast<ScreenMain*>(root->controller->currentScreen))
                    if (main->gameProcess) mode = ProcessModeName(main->processMode);
            }
        }
        int fallbacks = GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->FallbackCount() : 0;
        const int failed = FailedLoads();
        char line[240];
        std::snprintf(line, sizeof line,
                      "frames=%d screen=%d frameFactor=%.3f imageFallbacks=%d failedLoads=%d mode=%s", host.FramesRun(),
                      screen, GAME_CONTEXT ? GAME_CONTEXT->frameFactor : 1.0f, fallbacks, failed, mode);
        summary = line;
        // A scripted run (the tests, CI) must not pass on a broken asset build.
        if (failed > 0 && status == 0) {
            error = "GameData is not whole: " + std::to_string(failed) + " file(s) did not load (named above)";
            status = 1;
        }
    }
    if (!o.screenshot.empty() && !host.CaptureWritten()) {
        // The fallback text matters because the caller prints only a non-empty error.
        error = host.CaptureError().empty() ? "the screenshot was not written" : host.CaptureError();
        if (status == 0) status = 1;
    }
    host.Shutdown();
    return status;
}
