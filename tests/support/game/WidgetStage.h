#pragma once
// The whole game on a host, as the executable starts it, with a screen of the test's own
// in place of the main screen. Touches go in through the platform's touch dispatcher, so
// they take a player's road (root layer, GameInput, the frame loop's finger mapping), and
// every frame runs the screen's Update, the action managers and the screen's Draw.
#include <functional>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Host.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "platform/Touch.h"
#include "shell/EntryGameScene.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameController.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "shell/GameScreen.h"
#include "shell/GameSoundManager.h"
#include "tests/support/game/GameHarness.h"

// The test's screen: it runs what the test hands it.
class WidgetScreen : public GameScreen {
public:
    static GameScreen* Create() { return new WidgetScreen(); }
    void Update() override {
        if (update) update();
    }
    void Draw(GameGraphic* graphic) override {
        if (draw) draw(graphic);
    }
    std::function<void()> update;
    std::function<void(GameGraphic*)> draw;
};

// A sound manager that only listens.
class HeardSounds : public GameSoundManager {
public:
    int PlaySound(const char* name) override {
        heard.emplace_back(name ? name : "");
        return static_cast<int>(heard.size());
    }
    std::vector<std::string> heard;
};

class WidgetGame {
public:
    explicit WidgetGame(platform::Backend backend = platform::Backend::Recording, int width = 1280, int height = 720)
        : oldRoot(platform::FileUtils::AssetRoot()) {
        platform::FileUtils::SetAssetRoot(std::string(TAMVIK_BINARY_DIR) + "/app");
        game = std::make_unique<GameHarness>(width, height, backend);
        if (!game->Started()) return;
        game->RunFrames(1);  // the loading screen loads every picture and sound
        GameController::SetMainScreenFactory(&WidgetScreen::Create);
        game->Root()->controller->ChangeScreen(SCREEN_MAIN, nullptr);
        game->RunFrames(1);
        screen = dynamic_cast<WidgetScreen*>(game->Root()->controller->currentScreen);
    }
    ~WidgetGame() {
        if (screen) {
            screen->update = nullptr;
            screen->draw = nullptr;
        }
        game.reset();
        platform::FileUtils::SetAssetRoot(oldRoot);
    }
    bool Ready() const { return screen != nullptr; }

    // A touch at a world point of the current camera, delivered before the next frame.
    void Down(b2Vec2 at) { Host().Dispatcher().DispatchTouchesBegan(At(at)); }
    void Move(b2Vec2 at) { Host().Dispatcher().DispatchTouchesMoved(At(at)); }
    void Up(b2Vec2 at) { Host().Dispatcher().DispatchTouchesEnded(At(at)); }
    void Frames(int count = 1) { game->RunFrames(count); }
    // A tap: down in one frame, up in the next.
    void Tap(b2Vec2 at) {
        Down(at);
        Frames();
        Up(at);
        Frames();
    }

    GameImage* Image(const char* name) const { return GAME_CONTEXT->imageManager->GetImageByName(name); }
    int Fallbacks() const { return GAME_CONTEXT->imageManager->FallbackCount(); }
    platform::Host& Host() { return game->Host(); }
    platform::RecordingBackend* Log() { return Host().GetRenderer()->Recording(); }
    // The last frame's draws of one picture.
    std::vector<const platform::RecordedCommand*> DrawsOf(const GameImage* image) {
        std::vector<const platform::RecordedCommand*> out;
        for (const platform::RecordedCommand* c : Log()->Draws())
            if (c->texture == image->textureId) out.push_back(c);
        return out;
    }

    std::unique_ptr<GameHarness> game;
    WidgetScreen* screen = nullptr;

private:
    static platform::TouchList At(b2Vec2 world) {
        const b2Vec2 p = GAME_CONTEXT->camera->ConvertWorldToScreen(world);
        platform::Touch t;
        t.x = p.x;
        t.y = p.y;
        return {t};
    }
    std::string oldRoot;
};
