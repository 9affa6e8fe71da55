// The battle benchmark: N bots (2 to 32) fighting on a flat stage with platforms, the
// game context on the recording drawing backend. Each frame is measured, in processor
// time of this thread, in three parts:
// (a) the physics step of the battle world (PhysicWorld::Update: Box2D's b2World::Step
//     with the world's contact callbacks),
// (b) the ragdoll world's whole update: (a) plus RagdollWorld::Update (controls, bodies,
//     held items, world plugins, items),
// (c) the draw submission: RagdollWorld::Draw through GameGraphic.
// Reported per frame: a_ms, b_ms, c_ms, the ratio (b + c) / a and the heap allocations
// (and, to show that the bots fight, the damaging hits per second of game time),
// counted after 3000 frames of fighting so that every pool and list has grown. The fight is
// set on the tests' stage (tests/support); sounds are asked for but not played.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/StageStarted.h"
#include "physics/control/AIPath.h"
#include "physics/control/RDControlAI.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/Host.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "tests/support/FightStage.h"
#include "tests/support/WorldSteps.h"

namespace {

constexpr float kSpacing = 24;    // between bots at the start
constexpr float kPlatformY = 12;  // drop-through platforms over every other pair

// The processor time of this thread: other programs on the machine do not count.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The test stage with N bots, its sinks quiet: sounds are counted, not kept, and hits are
// counted (to show that the bots really fight), so that only the fight is measured.
struct Battle {
    explicit Battle(int count) {
        if (!stage.started) return;
        stage.sound->keepNames = false;
        stage.screen.keep = false;
        GameCamera* camera = stage.Camera();
        camera->zoom = 64.0f / (count * kSpacing + 60);  // the whole stage in view
        camera->UpdateCamera();

        // Ground with walls at both ends, and platforms.
        const float half = 0.5f * count * kSpacing + 30;
        std::vector<AIPath> paths = {FlatPath(0, -half + 3, half - 3)};
        Geometry ground;
        ground.type = GEOMETRY_SOLID_EDGES;
        ground.vertices = {b2Vec2(-half, 60), b2Vec2(-half, 0), b2Vec2(half, 0), b2Vec2(half, 60)};
        std::vector<Geometry> layer = {ground};
        for (float x = -half + 20; x + 20 < half; x += 2 * kSpacing) {
            Geometry platform;
            platform.type = GEOMETRY_DROP_EDGES;
            platform.vertices = {b2Vec2(x, kPlatformY), b2Vec2(x + 18, kPlatformY)};
            layer.push_back(platform);
            paths.push_back(FlatPath(kPlatformY, x, x + 18));
        }
        CorePhysicUtility::CreateLayerBone(stage.physics.world, layer);
        for (int i = 0; i < count; ++i) {
            const float x = -0.5f * (count - 1) * kSpacing + i * kSpacing;
            // Nobody falls: the crowd stays the same.
            stage.AddBot(x, 0, i % 2 ? 100 : 50, paths, 1e7f);
        }
        for (int i = 0; i < 3000; ++i) Frame(nullptr);  // fight a while: every list grows
    }

    // One frame as the main screen runs it; the three parts' seconds when asked.
    void Frame(double* parts) {
        GameGraphic* graphic = stage.Graphic();
        graphic->ResetDrawingID();
        const double t0 = ThreadSeconds();
        stage.physics.Update();
        const double t1 = ThreadSeconds();
        stage.ragdolls->Update(stage.context.get());
        const double t2 = ThreadSeconds();
        stage.ragdolls->Draw(graphic);
        const double t3 = ThreadSeconds();
        stage.host->RunFrame(1.0f / 60);  // the recording backend takes the frame
        if (parts) {
            parts[0] = t1 - t0;
            parts[1] = t2 - t0;
            parts[2] = t3 - t2;
        }
    }

    FightStage stage;
};

void BM_Battle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle(count);
    if (!StageStarted(state, battle.stage)) return;
    double a = 0, b = 0, c = 0;
    const long hitsBefore = battle.stage.screen.damagingHits;
    const long before = AllocationCount();
    for (auto _ : state) {
        double parts[3];
        battle.Frame(parts);
        a += parts[0];
        b += parts[1];
        c += parts[2];
        state.SetIterationTime(parts[1] + parts[2]);
    }
    const long allocations = AllocationCount() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["a_ms"] = a * 1e3 / frames;
    state.counters["b_ms"] = b * 1e3 / frames;
    state.counters["c_ms"] = c * 1e3 / frames;
    state.counters["ratio"] = a > 0 ? (b + c) / a : 0;
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
    state.counters["hits_per_s"] = static_cast<double>(battle.stage.screen.damagingHits - hitsBefore) / frames * 60;
}

// The same 1200 frames (20 s of fighting) in every run: the fight is deterministic, so
// runs differ only in the machine's noise.
BENCHMARK(BM_Battle)
    ->ArgName("bots")
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
