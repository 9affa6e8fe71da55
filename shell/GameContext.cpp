/*
 * Creates the game's services, wires them together in InitContext and deletes them with the
 * context. GameTick reads the global GAME_CONTEXT rather than an instance, and counts 1 without
 * one.
 */
#include "shell/GameContext.h"

#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameInput.h"
#include "shell/GameNotification.h"
#include "shell/GameSetting.h"
#include "shell/GameSoundManager.h"
#include "shell/NativeUtils.h"

GameContext* GAME_CONTEXT = nullptr;

float GameContext::GameTick() { return FrameFactorOf(GAME_CONTEXT) * WORLD_SPEED_RATIO; }

GameContext::GameContext() {
    input = new GameInput();
    graphic = new GameGraphic();
    camera = new GameCamera();
    soundManager = new GameSoundManager();
    imageManager = new GameImageManager();
    notification = new GameNotification();
    NativeUtils::RegisterCallback(notification);
}

GameContext::~GameContext() {
    // Unregisters the bus before it is deleted, but only if it is still the registered receiver,
    // so another context's bus stays connected.
    if (NativeUtils::GetCallback() == notification) NativeUtils::RegisterCallback(nullptr);
    delete setting;
    delete input;
    delete graphic;
    delete camera;
    delete soundManager;
    delete imageManager;
    delete notification;
}

void GameContext::InitContext() {
    soundManager->InitGameSoundManager();
    imageManager->InitGameImageManager();
    graphic->InitGameGraphic(camera);
    // Reads SCREEN_WIDTH, SCREEN_HEIGHT and INVERT_WORLD_SCALE, which must be set by now.
    camera->InitGameCamera(static_cast<int>(SCREEN_WIDTH), static_cast<int>(SCREEN_HEIGHT), input);
}
