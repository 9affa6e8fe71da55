// Cost of the fighter's body per tick: 1, 4, 16 and 64 fighters of scale 2 standing or
// walking back and forth on flat ground. BM_FighterUpdate times RDBone::Update (stand and
// walk, balance, muscles, attack tick, hit queue) of all fighters; BM_FighterWorldStep
// times the Box2D step of the same world. Both report microseconds per fighter per tick
// and the heap allocations per tick, over the same 2000 ticks (33 s of game time) after
// the crowd has settled: the crowd is deterministic, so runs differ only in the machine's
// noise, and the whole program runs in well under two minutes:
//
//     build/release/bench/bench_fighter --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"

namespace {

constexpr float kSpacing = 30;

struct Crowd {
    Crowd(int count, bool walk) : walking(walk) {
        srand48(1);
        Geometry floor;
        floor.type = GEOMETRY_SOLID_EDGES;
        floor.vertices = {b2Vec2(-100, 0), b2Vec2(count * kSpacing + 100, 0)};
        CorePhysicUtility::CreateLayerBone(world.world, {floor});
        for (int i = 0; i < count; ++i) {
            auto bone = std::make_unique<RDBone>();
            bone->CreateRagdollBone(&world, b2Vec2(i * kSpacing, 4.5f), 2.0f, world.GetNextGroupFilter());
            bone->SetHealthMax(1000);
            bone->SetEnergyMax(30);
            bones.push_back(std::move(bone));
        }
        for (int t = 0; t < 120; ++t) Tick(nullptr, nullptr);  // settle, and get walking
    }

    void Direct() {
        if (!walking) return;
        for (size_t i = 0; i < bones.size(); ++i) {
            RDBone* bone = bones[i].get();
            if (bone->IsMoving()) continue;
            // Back and forth around its own place.
            const float home = float(i) * kSpacing;
            bone->Move(bone->GetPosition().x > home ? -12.0f : 12.0f);
        }
    }

    void Tick(double* stepSeconds, double* updateSeconds) {
        using Clock = std::chrono::steady_clock;
        Direct();
        auto t0 = Clock::now();
        world.Update();
        auto t1 = Clock::now();
        for (auto& bone : bones) bone->Update();
        auto t2 = Clock::now();
        if (stepSeconds) *stepSeconds = std::chrono::duration<double>(t1 - t0).count();
        if (updateSeconds) *updateSeconds = std::chrono::duration<double>(t2 - t1).count();
    }

    PhysicWorld world;
    std::vector<std::unique_ptr<RDBone>> bones;
    bool walking;
};

// Runs the crowd, timing either the fighters' updates or the world's step.
void RunCrowd(benchmark::State& state, bool timeUpdates) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count, state.range(1) != 0);
    double total = 0;
    const long before = AllocationCount();
    for (auto _ : state) {
        double step = 0, update = 0;
        crowd.Tick(&step, &update);
        const double timed = timeUpdates ? update : step;
        state.SetIterationTime(timed);
        total += timed;
    }
    // Heap allocations of the whole tick (Box2D's own allocator is not counted), taken
    // before the counters below allocate their entries.
    const long allocations = AllocationCount() - before;
    state.counters["us_per_fighter"] = benchmark::Counter(total * 1e6 / count, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_FighterUpdate(benchmark::State& state) { RunCrowd(state, true); }
void BM_FighterWorldStep(benchmark::State& state) { RunCrowd(state, false); }

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"fighters", "walking"});
    for (int walking : {0, 1})
        for (int count : {1, 4, 16, 64}) b->Args({count, walking});
    b->Iterations(2000);  // the timed part is small beside the untimed rest of a tick
    b->UseManualTime();
}

BENCHMARK(BM_FighterUpdate)->Apply(Sizes);
BENCHMARK(BM_FighterWorldStep)->Apply(Sizes);

}  // namespace
