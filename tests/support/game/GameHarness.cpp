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
