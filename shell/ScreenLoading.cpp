#include "shell/ScreenLoading.h"

#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"

ScreenLoading::~ScreenLoading() {}

void ScreenLoading::StartScreen() {
    countdown = 60;
    imageManager = GAME_CONTEXT->imageManager;
    soundManager = GAME_CONTEXT->soundManager;
    imageManager->LoadALLResource();
    soundManager->LoadALLResource();
}

void ScreenLoading::Update() {
    countdown -= 1;  // per frame, not scaled by the frame factor
    if (countdown < 0 && delegate) delegate->ChangeScreen(SCREEN_MAIN, nullptr);
}

void ScreenLoading::Draw(GameGraphic* graphic) {}
