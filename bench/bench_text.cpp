// Text drawn through GameGraphic::DrawString every frame, on the recording backend and on
// OpenGL ES 2.0 headless: N labels a frame from the pools (the same texts each frame, as a
// HUD draws them, or a changing number in each, as a score counter does). Reports labels
// per millisecond and the heap allocations per frame once the pools have grown (counted
// by the replaced operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/common/StageStarted.h"
#include "platform/Host.h"
#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "tests/support/DrawStage.h"

namespace {

void DrawText(benchmark::State& state, platform::Backend backend, bool changing) {
    const int n = static_cast<int>(state.range(0));
    DrawStage stage(backend);
    if (!StageStarted(state, stage)) return;
    platform::Host& host = *stage.host;
    GameGraphic& graphic = stage.graphic;
    graphic.SetFont("/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf", 2);  // absolute: no GameData needed
    platform::Renderer* renderer = host.GetRenderer();
    platform::ScreenView view{0, 0, 1280, 720, 1280, 720};
    char texts[64][16];
    for (int i = 0; i < 64; ++i) std::snprintf(texts[i], sizeof texts[i], "Wave %d", i);
    int frame = 0;
    auto drawFrame = [&] {
        graphic.ResetDrawingID();
        for (int i = 0; i < n; ++i) {
            const char* t = texts[changing ? (i + frame) % 64 : i % 64];
            const int row = i / 10;
            graphic.DrawString(t, b2Vec2(-50.0f + (i % 10) * 10, -30.0f + row * 3), 0, 1, 1, i % 2 == 0, i % 3 == 0,
                               false);
        }
        renderer->Render(view);
        ++frame;
    };
    for (int i = 0; i < 3; ++i) drawFrame();  // pools, labels and textures grow
    long allocations = 0;
    for (auto _ : state) {
        long before = AllocationCount();
        drawFrame();
        allocations += AllocationCount() - before;
    }
    state.counters["labels/ms"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations() / 1000.0, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_TextSameRecording(benchmark::State& s) { DrawText(s, platform::Backend::Recording, false); }
void BM_TextSameGL(benchmark::State& s) { DrawText(s, platform::Backend::Headless, false); }
void BM_TextChangingRecording(benchmark::State& s) { DrawText(s, platform::Backend::Recording, true); }
void BM_TextChangingGL(benchmark::State& s) { DrawText(s, platform::Backend::Headless, true); }

BENCHMARK(BM_TextSameRecording)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextSameGL)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextChangingRecording)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextChangingGL)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
