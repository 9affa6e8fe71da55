// The space behind the battle stage, measured per frame:
// - BM_SkyRecording: updating and drawing the whole backdrop (tiled picture, stars, planets,
//   a meteor with its trail, an astronaut redrawn into its canvas, ships, the win fanfare and
//   a message) at the cruising climb, on the recording backend: the game's own cost, with
//   the heap allocations per frame once every list has grown.
// - BM_SceneFilterGLHeadless: the battle scene's blur path on OpenGL ES 2.0 headless (Mesa
//   llvmpipe): a screen-sized off-screen picture drawn onto the 1280 x 720 screen plainly
//   (arg 0), through the scene filter (1: its shrunk copy made, the sharp picture and the
//   blur over it) or through the slowed world's filter (2), glFinish included; the
//   difference to arg 0 is the filter's price on the frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "platform/FileUtils.h"
#include "platform/Renderer.h"
#include "scene/space/SpaceAstronauts.h"
#include "scene/space/SpaceFireworks.h"
#include "scene/space/SpaceMessages.h"
#include "scene/space/SpaceMeteors.h"
#include "scene/space/SpacePlanets.h"
#include "scene/space/SpaceSatellites.h"
#include "scene/space/SpaceStars.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameCustomImage.h"
#include "shell/GameEffect.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"
#include "tests/support/DrawStage.h"
#include "tests/support/base/TestFiles.h"

namespace {

// The game's context over the built GameData, every picture loaded.
struct BenchContext {
    BenchContext() {
        platform::FileUtils::SetAssetRoot(BuiltAssetRoot());
        GAME_CONTEXT = new GameContext();
        GAME_CONTEXT->InitContext();
        GAME_CONTEXT->imageManager->LoadALLResource();
        GAME_CONTEXT->soundManager->TurnSoundOn(false);
    }
    ~BenchContext() {
        for (GameCustomImage* c : ASTRONAUT_CANVAS_POOL) delete c;
        ASTRONAUT_CANVAS_POOL.clear();
        delete GAME_CONTEXT;
        GAME_CONTEXT = nullptr;
    }
};

template <class F>
void Lifted(GameCamera* camera, float t, F f) {
    camera->BackupCamera();
    camera->position.y += t;
    camera->UpdateCamera();
    f();
    camera->RestoreCamera();
}

void BM_SkyRecording(benchmark::State& state) {
    DrawStage stage(platform::Backend::Recording);
    if (!stage.started) {
        state.SkipWithError(stage.host->LastError().c_str());
        return;
    }
    srand48(5);
    BenchContext context;
    GameGraphic* graphic = GAME_CONTEXT->graphic;
    GameCamera* camera = GAME_CONTEXT->camera;
    const float w = 220, h = 100;
    GameSprite background(GAME_CONTEXT->imageManager->GetImageByName("game_images/background"));
    background.UseTileMode();
    SpaceStars stars(w, h);
    SpacePlanets planets(w, h);
    SpaceAstronauts astronauts(w, h);
    SpaceMeteors meteors(w, h);
    SpaceFireworks fireworks(w, h);
    SpaceSatellites satellites(w, h);
    SpaceMessages messages;
    messages.ShowMessage("WAVE 3", 6, GameColor(1, 1, 1, 1), b2Vec2(0, 10));
    float t = 0;
    auto frame = [&] {
        graphic->ResetDrawingID();
        graphic->BeginDraw();
        t += 0.1f;
        Lifted(camera, t, [&] {
            stars.Update(t);
            planets.Update(t);
            satellites.Update(t);
            astronauts.Update(t);
            meteors.Update(t);
            fireworks.Update(t);
            messages.Update(t - h / 2);
        });
        GameActionManager::Process();
        Lifted(camera, t, [&] {
            background.DrawCoverCamera(graphic, true, true);
            stars.Draw(graphic);
            planets.Draw(graphic);
            meteors.Draw(graphic);
            fireworks.Draw(graphic);
            satellites.Draw(graphic);
            astronauts.Draw(graphic);
            messages.Draw(graphic);
        });
        stage.host->RunFrame(1.0f / 60);
    };
    // a full sky: stars and planets ahead, a meteor, an astronaut and two ships on their
    // way, the fanfare's rockets with their trails
    meteors.nextSpawn = astronauts.nextSpawn = satellites.nextSpawn = 0;
    for (int i = 0; i < 30; ++i) frame();
    satellites.nextSpawn = t;
    fireworks.SpawFirework();
    for (int i = 0; i < 90; ++i) frame();
    meteors.nextSpawn = astronauts.nextSpawn = satellites.nextSpawn = 1e9f;

    const long before = AllocationCount();
    for (auto _ : state) frame();
    const long allocations = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
    state.counters["draws"] = static_cast<double>(stage.host->GetRenderer()->LastCommandCount());
    state.counters["stars"] = static_cast<double>(stars.stars.size());
}

void BM_SceneFilterGLHeadless(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    DrawStage stage(platform::Backend::Headless);
    if (!stage.started) {
        state.SkipWithError(stage.host->LastError().c_str());
        return;
    }
    BenchContext context;
    GameGraphic* graphic = GAME_CONTEXT->graphic;
    GameEffect filter(which == 2 ? "GameData/Shaders/scene_speed_filter.fsh" : "GameData/Shaders/scene_filter.fsh");
    if (!filter.GetProgram()) {
        state.SkipWithError(filter.LastError().c_str());
        return;
    }
    filter.setUniformVec2("resolution", 800, 800);
    filter.setUniformFloat("blurRadius", 5);
    GameCustomImage scene(1280, 720);
    GameSprite background(GAME_CONTEXT->imageManager->GetImageByName("game_images/background"));
    background.UseTileMode();
    auto frame = [&] {
        graphic->ResetDrawingID();
        graphic->BeginDraw();
        graphic->PushTargetDraw(&scene);
        background.DrawCoverCamera(graphic, true, true);
        graphic->PopTargetDraw();
        const b2Vec2 at = GAME_CONTEXT->camera->position;
        const float w = GAME_CONTEXT->camera->viewWorldWidth, h = GAME_CONTEXT->camera->viewWorldHeight;
        if (which)
            filter.DrawThrough(graphic, &scene, at, w, h);  // as the battle scene draws it
        else
            graphic->Draw(&scene, at, w, h);
        stage.host->RunFrame(1.0f / 60);
        glFinish();
    };
    for (int i = 0; i < 3; ++i) frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // wall clock: llvmpipe draws on its own threads
    state.counters["wall_ms_per_frame"] = ms / static_cast<double>(state.iterations() ? state.iterations() : 1);
}

}  // namespace

// 300 frames: the figures set up above are all still on their way
BENCHMARK(BM_SkyRecording)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFilterGLHeadless)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
