/*
 * Connects the platform's launch, background and foreground events to the game. Launch needs a
 * host and a render view, and returns false without them; it then sets up a flat projection
 * without depth test and runs the root scene. Going away stops the frame loop before the sound,
 * coming back restarts them in the same order, and both post a notification if a game context
 * exists.
 */
#include "shell/AppDelegate.h"

#include "shell/EntryGameScene.h"
#include "shell/GameContext.h"
#include "shell/GameNotification.h"
#include "shell/GameSoundManager.h"

void AppDelegate::InitGLContextAttrs(platform::GLContextAttrs& attrs) {
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
}

bool AppDelegate::ApplicationDidFinishLaunching() {
    platform::Host* host = platform::Host::Current();
    if (!host) return false;
    if (!host->HasRenderView() && !host->CreateRenderView("TamvikGame")) return false;
    host->SetProjection2D();
    host->SetDepthTest(false);
    platform::Size visible = host->GetVisibleSize();
    // Set before the scene is created, because the root layer reads the visible size during its
    // own set-up.
    host->SetDesignResolution(visible.width, visible.height);
    host->RunWithScene(EntryGameScene::CreateScene());
    return true;
}

void AppDelegate::ApplicationDidEnterBackground() {
    if (platform::Host* host = platform::Host::Current()) host->StopAnimation();
    if (!GAME_CONTEXT) return;
    GAME_CONTEXT->soundManager->PauseAll();
    GAME_CONTEXT->notification->PostNotification("ENTER_BACKGROUND_NOTIFICATION", nullptr);
}

void AppDelegate::ApplicationWillEnterForeground() {
    if (platform::Host* host = platform::Host::Current()) host->StartAnimation();
    if (!GAME_CONTEXT) return;
    GAME_CONTEXT->soundManager->ResumeAll();
    GAME_CONTEXT->notification->PostNotification("ENTER_FOREGROUND_NOTIFICATION", nullptr);
}
