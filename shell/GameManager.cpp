/*
 * Drives one screen through its life, frame by frame. The public ChangeScreen just records a
 * request; the next GameLoopProcess carries it out through the private overload, before updating
 * and drawing. Pause and resume come in as notifications and set the flag that decides whether a
 * frame updates.
 */
#include "shell/GameManager.h"

#include <cstring>

#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSoundManager.h"

#if defined(TAMVIK_SANITIZE)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
const char* const PAUSE = "GAME_PAUSE_NOTIFICATION";
const char* const RESUME = "GAME_RESUME_NOTIFICATION";
}  // namespace

GameManager::GameManager() {
    GAME_CONTEXT->notification->AddObserver(this, PAUSE);
    GAME_CONTEXT->notification->AddObserver(this, RESUME);
}

GameManager::~GameManager() {
    // The context or its notification centre may already be gone at teardown, and then there is
    // nothing to unregister from.
    if (GAME_CONTEXT && GAME_CONTEXT->notification) GAME_CONTEXT->notification->RemoveAllObservers(this);
#if defined(TAMVIK_SANITIZE)
    // The screen current at teardown is left to the end of the process on purpose.
    if (currentScreen) __lsan_ignore_object(currentScreen);
#endif
}

void GameManager::InitGameManager(GameContext* ctx) {
    currentScreen = nullptr;
    changePending = true;
    nextScreenId = -1;
    // Init runs after the defaults are set, so an override can call ChangeScreen to pick another
    // first screen.
    Init(ctx);
}

void GameManager::ChangeScreen(int id, void* data) {
    // A second request before the next frame overwrites the first, so the last one wins.
    changePending = true;
    nextScreenId = id;
    changeData = data;
}

void GameManager::NotificationCallback(const char* name, void* data) {
    if (std::strcmp(name, PAUSE) == 0) {
        paused = true;
        GAME_CONTEXT->soundManager->PauseAll();
    } else if (std::strcmp(name, RESUME) == 0) {
        paused = false;
        GAME_CONTEXT->soundManager->ResumeAll();
    }
}

void GameManager::ChangeScreen(GameContext* ctx) {
    GameScreen* old = currentScreen;
    if (old) {
        old->EndScreen();
        currentScreen = nullptr;
    }
    currentScreen = SwitchScreen(nextScreenId);
    // SwitchScreen gets a negative id as it is, while the recorded id becomes 0.
    currentScreenId = nextScreenId < 0 ? 0 : nextScreenId;
    ctx->camera->ResetCamera();
    ctx->graphic->SetColor(1, 1, 1, 1);
    WORLD_SPEED_RATIO = 1;
    if (currentScreen) {
        // The delegate is set first so that StartScreen can already request a change through it.
        currentScreen->delegate = this;
        currentScreen->StartScreen();
    }
    delete old;  // only after the new screen has started
}

void GameManager::GameLoopProcess(GameContext* ctx) {
    ctx->graphic->ResetDrawingID();
    if (changePending) {
        ChangeScreen(ctx);
        changePending = false;
    }
    // SwitchScreen may return null, as the base version does; the frame then ends without update
    // or drawing.
    if (!currentScreen) return;
    // A paused frame skips input, update and actions but is still drawn, so the picture stays up.
    if (!paused) {
        ctx->camera->UpdateCoordinatesInput();
        currentScreen->PreProcess();
        currentScreen->Update();
        GameActionManager::Process();
    }
    ctx->graphic->BeginDraw();
    currentScreen->Draw(ctx->graphic);
    ctx->graphic->EndDraw();
}
