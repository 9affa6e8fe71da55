// A frame of N textured quads submitted through GameGraphic::Draw and run by the renderer,
// on the recording backend and on OpenGL ES 2.0 headless (offscreen SDL, Mesa llvmpipe).
// Reports quads per millisecond and the heap allocations per frame once the pools have
// grown (counted by the replaced operator new).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/StageStarted.h"
#include "platform/FileUtils.h"
#include "platform/Host.h"
#include "platform/Image.h"
#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "tests/support/DrawStage.h"

namespace {

void DrawFrame(benchmark::State& state, platform::Backend backend) {
    const int n = static_cast<int>(state.range(0));
    DrawStage stage(backend);
    if (!StageStarted(state, stage)) return;
    platform::Host& host = *stage.host;
    GameGraphic& graphic = stage.graphic;

    // a 32 x 32 picture with soft edges, drawn 2.4 world units (about 24 pixels) wide
    std::vector<std::uint8_t> px(32 * 32 * 4);
    for (int i = 0; i < 32 * 32; ++i) {
        const int x = i % 32 - 16, y = i / 32 - 16;
        const bool inside = x * x + y * y < 15 * 15;
        px[i * 4] = 255;
        px[i * 4 + 1] = 200;
        px[i * 4 + 2] = 80;
        px[i * 4 + 3] = inside ? 255 : 0;
    }
    const std::string path = "/tmp/tamvik-bench-quad.png";
    platform::Image::WritePNG(path, 32, 32, px.data(), false);
    GameImage image(path, "quad", false);

    std::vector<b2Vec2> positions(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        positions[static_cast<std::size_t>(i)].Set(std::fmod(i * 7.31f, WORLD_WIDTH) - WORLD_WIDTH / 2,
                                                   std::fmod(i * 3.17f, WORLD_HEIGHT) - WORLD_HEIGHT / 2);
    }
    auto frame = [&](float t) {
        graphic.ResetDrawingID();
        graphic.BeginDraw();
        for (int i = 0; i < n; ++i) {
            graphic.SetColor(1, 1, 1, 0.8f);
            graphic.Draw(&image, positions[static_cast<std::size_t>(i)], 2.4f, 2.4f, t + i * 0.01f, b2Vec2(0, 0), 0,
                         FLIP_NONE);
        }
        host.RunFrame(1.0f / 60);  // the renderer runs the queue, then the swap
        if (backend != platform::Backend::Recording) glFinish();
    };
    for (int i = 0; i < 3; ++i) frame(0);  // let the pools grow

    const long before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    float t = 0;
    for (auto _ : state) {
        frame(t);
        t += 0.01f;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long allocations = AllocationCount() - before;
    // wall clock: GL work runs on llvmpipe's threads as well as this one
    state.counters["quads_per_ms"] = ms > 0 ? static_cast<double>(n) * static_cast<double>(state.iterations()) / ms : 0;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
    state.counters["draw_calls"] = host.GetRenderer()->LastDrawCalls();
}

void BM_QuadsRecording(benchmark::State& state) { DrawFrame(state, platform::Backend::Recording); }
void BM_QuadsGLHeadless(benchmark::State& state) { DrawFrame(state, platform::Backend::Headless); }

}  // namespace

BENCHMARK(BM_QuadsRecording)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadsGLHeadless)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
