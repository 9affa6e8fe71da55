#include "tests/common/TestFixtures.h"

#include <filesystem>
#include <unistd.h>

#include "game/ScreenMain.h"
#include "platform/FileUtils.h"
#include "shell/EntryGameScene.h"
#include "shell/GameController.h"

GameHarness::GameHarness(int width, int height, platform::Backend backend, int dpi) {
    platform::HostConfig config;
    config.backend = backend;
    config.width = width;
    config.height = height;
    config.paced = false;
    config.dpi = dpi;
    platform::FileUtils::SetWritableDir(FreshTestDir("harness-home"));
    GameController::SetMainScreenFactory(&ScreenMain::Create);
    host_ = std::make_unique<platform::Host>(config);
    started_ = host_->Launch(&app_);
}

GameHarness::~GameHarness() { host_->Shutdown(); }

void GameHarness::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) host_->RunFrame(dt);
}

EntryGameScene* GameHarness::Root() const {
    platform::Scene* scene = host_->RunningScene();
    if (!scene || scene->Children().empty()) return nullptr;
    return dynamic_cast<EntryGameScene*>(scene->Children().front());
}

std::string FreshTestDir(const std::string& name) {
    std::string dir = std::string(TAMVIK_TEST_TMP) + "/" + name + "-" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}
