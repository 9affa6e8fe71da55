// Cost of one frame of the timer and tween service with many live items.
#include <benchmark/benchmark.h>

#include "shell/GameActionManager.h"
#include "shell/GameContext.h"

static void BM_ActionManagerFrame(benchmark::State& state) {
    GAME_CONTEXT = new GameContext();
    GameActionManager m;
    std::vector<float> targets(static_cast<std::size_t>(state.range(0)));
    ActionItemDef d;
    d.type = EASE_SLOW_DOWN;
    d.from = 0;
    d.to = 100;
    d.duration = 120;
    d.repeat = 0;  // endless, so the count stays fixed
    d.pingPong = true;
    for (float& t : targets) m.AddAction(t, d, nullptr);
    for (auto _ : state) {
        GameActionManager::Process();
        benchmark::DoNotOptimize(targets.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    delete GAME_CONTEXT;
    GAME_CONTEXT = nullptr;
}
BENCHMARK(BM_ActionManagerFrame)->Arg(100)->Arg(1000)->Arg(10000);
