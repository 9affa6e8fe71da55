#pragma once
// A stage for the space backdrop: a host (headless GL or recording) with the game's
// context over the built GameData (every picture loaded, the recording sound manager), and
// a sky of the six backdrop collections and the messages driven as the battle scene
// drives them: updated and drawn with the camera lifted by the travelled distance, in the
// scene's order, the timers run between update and draw.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Host.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "scene/space/SpaceAstronauts.h"
#include "scene/space/SpaceFireworks.h"
#include "scene/space/SpaceMessages.h"
#include "scene/space/SpaceMeteors.h"
#include "scene/space/SpacePlanets.h"
#include "scene/space/SpaceSatellites.h"
#include "scene/space/SpaceSky.h"
#include "scene/space/SpaceStars.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/Recorders.h"
#include "tests/support/base/TestFiles.h"
#include "tests/support/base/TestHost.h"

class SpaceStage : public platform::ApplicationDelegate {
public:
    explicit SpaceStage(platform::Backend backend = platform::Backend::Headless, int width = 1280, int height = 720) {
        platform::FileUtils::SetAssetRoot(BuiltAssetRoot());
        host = std::make_unique<platform::Host>(TestHostConfig(backend, width, height));
        started = host->Launch(this);
        InitEnvironmentVariable(static_cast<float>(width), static_cast<float>(height), 240);
        srand48(20);
        WORLD_SPEED_RATIO = 1;
        GAME_CONTEXT = new GameContext();
        GAME_CONTEXT->InitContext();
        GAME_CONTEXT->imageManager->LoadALLResource();
        delete GAME_CONTEXT->soundManager;
        sound = new SoundRecorder();
        GAME_CONTEXT->soundManager = sound;
        graphic = GAME_CONTEXT->graphic;
        camera = GAME_CONTEXT->camera;
        graphic->BeginDraw();
        DropCanvasPool();
    }
    ~SpaceStage() override {
        DropSky();
        DropCanvasPool();
        delete GAME_CONTEXT;
        GAME_CONTEXT = nullptr;
        WORLD_SPEED_RATIO = 1;
        host.reset();
    }
    bool ApplicationDidFinishLaunching() override { return platform::Host::Current()->CreateRenderView("space"); }
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}

    platform::RecordingBackend* Log() { return host->GetRenderer() ? host->GetRenderer()->Recording() : nullptr; }
    int ImageFallbacks() const { return GAME_CONTEXT->imageManager->FallbackCount(); }

    // The backdrop of a map of that size: the area the scene gives its collections.
    void BuildSky(float width = 200, float height = 100) {
        DropSky();
        mapHeight = height;
        const float w = (width < 200 ? width : 200) + 20, h = height;
        background = new GameSprite(GAME_CONTEXT->imageManager->GetImageByName("game_images/background"));
        background->UseTileMode();
        Sky().Build(w, h);
    }
    void DropSky() { Sky().Delete(); }
    SpaceSky Sky() { return {background, messages, stars, planets, astronauts, meteors, fireworks, satellites}; }
    // The pooled canvases belong to this stage's GL context: none outlives it.
    static void DropCanvasPool() {
        for (GameCustomImage* c : ASTRONAUT_CANVAS_POOL) delete c;
        ASTRONAUT_CANVAS_POOL.clear();
    }
    void SetArea(float w, float h) { Sky().SetArea(w, h); }

    // One frame of the game with the sky at travelled distance t: update, timers, draw,
    // render. Without a sky only the timers and the drawing callback run.
    template <class Draw>
    void Frame(float t, Draw extraDraw) {
        graphic->ResetDrawingID();
        graphic->BeginDraw();
        if (stars) {
            Lifted(t, [&] { Sky().Update(t, t - mapHeight / 2); });
        }
        GameActionManager::Process();
        if (stars) {
            Lifted(t, [&] { Sky().Draw(graphic); });
        }
        extraDraw(graphic);
        host->RunFrame(1.0f / 60);
    }
    void Frame(float t) {
        Frame(t, [](GameGraphic*) {});
    }
    // The next frame is also written as build/<type>/tests/frames/<name>.png.
    std::string CaptureNextFrame(const std::string& name) {
        std::string path = PictureStrip::FramePath(name);
        platform::FileUtils::MakeDirectories(path.substr(0, path.rfind('/')));
        host->CaptureNextFrame(path);
        return path;
    }

    template <class F>
    void Lifted(float t, F f) {
        camera->BackupCamera();
        camera->position.y += t;
        camera->UpdateCamera();
        f();
        camera->RestoreCamera();
    }

    std::unique_ptr<platform::Host> host;
    bool started = false;
    SoundRecorder* sound = nullptr;
    GameGraphic* graphic = nullptr;
    GameCamera* camera = nullptr;
    float mapHeight = 100;
    GameSprite* background = nullptr;
    SpaceMessages* messages = nullptr;
    SpaceStars* stars = nullptr;
    SpacePlanets* planets = nullptr;
    SpaceAstronauts* astronauts = nullptr;
    SpaceMeteors* meteors = nullptr;
    SpaceFireworks* fireworks = nullptr;
    SpaceSatellites* satellites = nullptr;
};
