#pragma once
#include <benchmark/benchmark.h>

// True when the test stage's host started; otherwise the benchmark is skipped with the
// host's error. For the stages of tests/support (FightStage, DrawStage).
template <class Stage>
bool StageStarted(benchmark::State& state, const Stage& stage) {
    if (!stage.started) state.SkipWithError(stage.host->LastError().c_str());
    return stage.started;
}
