/*
 * Loads the settings into the context and turns screen ids into newly made screens.
 */
#include "shell/GameController.h"

#include "shell/GameContext.h"
#include "shell/ScreenLoading.h"
#include "shell/Setting.h"

GameController::ScreenFactory GameController::mainScreenFactory = nullptr;

void GameController::SetMainScreenFactory(ScreenFactory factory) { mainScreenFactory = factory; }

void GameController::Init(GameContext* ctx) {
    Setting* setting = new Setting();
    // The context owns the record from here on, before Load runs.
    ctx->setting = setting;
    setting->Load();
}

// Both -1 and SCREEN_LOADING give the loading screen; an unknown id gives null.
GameScreen* GameController::SwitchScreen(int id) {
    if (id == -1 || id == SCREEN_LOADING) return new ScreenLoading();
    if (id == SCREEN_MAIN) return mainScreenFactory ? mainScreenFactory() : nullptr;
    return nullptr;
}
