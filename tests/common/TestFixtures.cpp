/*
 * Starts the whole game on a host that tests step by hand, and makes the throwaway files such
 * tests need. GameHarness sets the writable directory and the main screen factory before it
 * launches the app, so both are in place when the game starts. FreshTestDir supplies the base
 * folder for the harness and for FontAssetRoot. File system calls report into an error_code
 * instead of throwing.
 */
#include "tests/common/TestFixtures.h"

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <SDL.h>

#include "game/ScreenMain.h"
#include "platform/FileUtils.h"
#include "shell/EntryGameScene.h"
#include "shell/GameController.h"

platform::HostConfig TestHostConfig(platform::Backend backend, int width, int height) {
    platform::HostConfig config;
    config.backend = backend;
    config.width = width;
    config.height = height;
    config.paced = false;
    return config;
}

GameHarness::GameHarness(int width, int height, platform::Backend backend, int dpi) {
    platform::HostConfig config = TestHostConfig(backend, width, height);
    config.dpi = dpi;
    platform::FileUtils::SetWritableDir(FreshTestDir("harness-home"));
    GameController::SetMainScreenFactory(&ScreenMain::Create);
    host_ = std::make_unique<platform::Host>(config);
    started_ = host_->Launch(&app_);
}

// Runs while both members still exist; host_ is then destroyed before app_, whose address it was
// given at launch.
GameHarness::~GameHarness() { host_->Shutdown(); }

void GameHarness::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) host_->RunFrame(dt);
}

// Null when no scene runs, when it has no children, or when its first child is of another type.
EntryGameScene* GameHarness::Root() const {
    platform::Scene* scene = host_->RunningScene();
    if (!scene || scene->Children().empty()) return nullptr;
    return dynamic_cast<EntryGameScene*>(scene->Children().front());
}

// The process id keeps parallel test processes apart; a second call with the same name in one
// process wipes the first call's files.
std::string FreshTestDir(const std::string& name) {
    std::string dir = std::string(TAMVIK_TEST_TMP) + "/" + name + "-" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void PushWindowEvent(int kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(kind);
    SDL_PushEvent(&e);
}

bool WriteTestWav(const std::string& path, int milliseconds) {
    const std::uint32_t rate = 22050;
    // Multiplying first keeps short lengths exact: 100 ms gives 22050 * 100 / 1000 = 2205 samples.
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000u;
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(2000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes in memory order, which matches WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = samples * 2;
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 of header plus the data, so 4446 for 100
    // ms.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
    // Stream errors stick, so a failed open also ends up as false here.
    return static_cast<bool>(f);
}

std::string FontAssetRoot(const std::string& name) {
    std::string root = FreshTestDir(name);
    std::error_code ec;
    std::filesystem::create_directories(root + "/GameData/Font", ec);
    std::filesystem::copy_file("/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf",
                               root + "/GameData/Font/Chalkduster.ttf", ec);
    return root;
}
