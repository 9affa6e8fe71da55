/*
 * Hosts the game inside one platform layer. InitLayer sets up the environment, hooks up touches
 * and keys, and builds the context, the service and the controller in that order. From then on
 * input events go straight to the context's input, Update measures the frame rate, and Draw runs a
 * whole game frame on the input gathered since the last one. These callbacks use the globals
 * without a null test, so they rely on a finished InitLayer.
 */
#include "shell/EntryGameScene.h"

#include <cmath>

#include "platform/Host.h"
#include "shell/GameContext.h"
#include "shell/GameController.h"
#include "shell/GameGlobals.h"
#include "shell/GameInput.h"
#include "shell/GameService.h"

platform::Scene* EntryGameScene::CreateScene() {
    platform::Scene* scene = new platform::Scene();
    scene->AddChild(Create());
    return scene;
}

EntryGameScene* EntryGameScene::Create() {
    EntryGameScene* layer = new EntryGameScene();
    if (!layer->InitLayer()) {
        delete layer;
        return nullptr;
    }
    return layer;
}

EntryGameScene::~EntryGameScene() {
    // The listeners hold lambdas that captured this layer, so they are removed before anything
    // they reach is deleted.
    if (platform::Host* host = platform::Host::Current()) host->Dispatcher().RemoveListenersFor(this);
    delete controller;
    controller = nullptr;
    delete GAME_SERVICE;
    delete GAME_CONTEXT;
}

bool EntryGameScene::InitLayer() {
    secondTimer = 0;
    frameCount = 0;
    if (!platform::Layer::InitLayer()) return false;
    platform::Host* host = platform::Host::Current();
    platform::Size visible = host ? host->GetVisibleSize() : platform::Size{1280, 720};
    int dpi = host ? host->GetDPI() : 240;
    InitEnvironmentVariable(visible.width, visible.height, dpi);
    ScheduleUpdate();
    if (host) {
        platform::TouchListener touch;
        touch.owner = this;
        touch.onTouchesBegan = [this](const platform::TouchList& t) { TouchesBegan(t); };
        touch.onTouchesMoved = [this](const platform::TouchList& t) { TouchesMoved(t); };
        touch.onTouchesEnded = [this](const platform::TouchList& t) { TouchesEnded(t); };
        touch.onTouchesCancelled = [this](const platform::TouchList& t) { TouchesCancelled(t); };
        host->Dispatcher().AddTouchListener(touch);
        platform::KeyboardListener keys;
        keys.owner = this;
        keys.onKeyPressed = [this](int k) { KeyPressed(k); };
        keys.onKeyReleased = [this](int k) { KeyReleased(k); };
        host->Dispatcher().AddKeyboardListener(keys);
    }
    // The global is set before InitContext runs, and the controller comes last because its set-up
    // takes the finished context.
    GAME_CONTEXT = new GameContext();
    GAME_CONTEXT->InitContext();
    GAME_SERVICE = new GameService();
    controller = new GameController();
    controller->InitGameManager(GAME_CONTEXT);
    return true;
}

void EntryGameScene::Update(float dt) {
    GAME_CONTEXT->frameTime = dt;
    frameCount += 1;
    secondTimer += dt;
    if (secondTimer >= 1) {
        // Keeps just the fraction: a long frame that brings the timer to 2.3 leaves 0.3, not a
        // backlog of seconds.
        secondTimer -= std::floor(secondTimer);
        // 120 frames in the last second give 0.5, so tweens take half steps. 30 frames give 2,
        // capped at 1: below 60 frames a second the factor does not speed the steps up. The count
        // is at least 1 here, as it was raised above.
        float factor = 60.0f / static_cast<float>(frameCount);
        GAME_CONTEXT->frameFactor = factor > 1 ? 1 : factor;
        frameCount = 0;
    }
}

void EntryGameScene::Draw() {
    platform::Layer::Draw();
    GAME_SERVICE->Update();
    controller->GameLoopProcess(GAME_CONTEXT);
    // Cleared after the loop has read it; a reset before the loop would lose the touches and keys
    // of this frame.
    GAME_CONTEXT->input->ResetInput();
}

void EntryGameScene::TouchesBegan(const platform::TouchList& touches) {
    for (const platform::Touch& t : touches) GAME_CONTEXT->input->TouchBegan(b2Vec2(t.x, t.y));
}

void EntryGameScene::TouchesMoved(const platform::TouchList& touches) {
    for (const platform::Touch& t : touches) GAME_CONTEXT->input->TouchMoved(b2Vec2(t.x, t.y));
}

void EntryGameScene::TouchesEnded(const platform::TouchList& touches) {
    for (const platform::Touch& t : touches) GAME_CONTEXT->input->TouchEnded(b2Vec2(t.x, t.y));
}

// A cancelled touch counts as lifted, so no finger stays held.
void EntryGameScene::TouchesCancelled(const platform::TouchList& touches) { TouchesEnded(touches); }

void EntryGameScene::KeyPressed(int keyCode) { GAME_CONTEXT->input->KeyPressed(keyCode); }

void EntryGameScene::KeyReleased(int keyCode) { GAME_CONTEXT->input->KeyReleased(keyCode); }
