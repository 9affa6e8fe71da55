// A frame of the fight world: 2, 8 and 32 fighters of scale 2 in pairs on flat ground,
// each driven by a small brawling control through the fighter's control orders (walk to
// the nearest foe, strike it with a random limb when in reach), drawn with the stick skin
// and the built pictures on the recording backend, on the tests' stage (tests/support).
// Reports microseconds per fighter per frame for the physics step, the ragdoll world's
// update and its draw, and the heap allocations per frame once everything has grown.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/common/AllocationCounter.h"
#include "bench/common/StageStarted.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControl.h"
#include "physics/ragdoll/RDControlDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/Host.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameUtility.h"
#include "tests/support/FightStage.h"

namespace {

class Brawler : public RDControl {
public:
    void Update(GameContext*) override {
        RDBone* bone = delegate->GetBone();
        Ragdoll* foe = delegate->GetTargetRagdoll();
        if (!foe || bone->IsAttacking() || bone->IsHurting()) return;
        const b2Vec2 me = bone->GetPosition(), them = foe->GetPosition();
        if (std::fabs(them.x - me.x) < 6) {
            const AttackTypeEnum limb =
                static_cast<AttackTypeEnum>(GameUtility::RandomInt(ATTACK_LEFT_HAND, ATTACK_RIGHT_KNEE));
            delegate->AttackControl(limb, foe->GetBone()->GetBodyPartPosition(BODY_CHEST), 1, true);
        } else if (!bone->IsMoving()) {
            delegate->MovingControl(b2Vec2(them.x, me.y));
        }
    }
};

void RunFight(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FightStage stage;
    if (!StageStarted(state, stage)) return;
    stage.sound->keepNames = false;  // asked for, not played or kept: only the fight is measured
    stage.screen.keep = false;
    GameContext* context = stage.context.get();
    GameGraphic* graphic = stage.Graphic();
    stage.Camera()->zoom = 64.0f / (count * 20.0f + 40);  // every fighter in view
    stage.Camera()->UpdateCamera();
    stage.Floor(0, -2000, 2000);
    for (int i = 0; i < count; ++i) {
        const int pair = i / 2;  // fighters stand in pairs, 8 apart
        const float x = pair * 40.0f - count * 10.0f + (i % 2 ? 4.0f : -4.0f);
        Ragdoll* r = stage.AddFighter(x, 0, 1e9f);
        r->GetBone()->SetEnergyMax(40);
        r->SetControl(new Brawler());
    }
    using Clock = std::chrono::steady_clock;
    double step = 0, update = 0, draw = 0;
    auto frame = [&](bool timed) {
        auto t0 = Clock::now();
        stage.physics.Update();
        auto t1 = Clock::now();
        stage.ragdolls->Update(context);
        auto t2 = Clock::now();
        stage.ragdolls->Draw(graphic);
        auto t3 = Clock::now();
        stage.host->RunFrame(1.0f / 60);
        graphic->ResetDrawingID();
        if (timed) {
            step += std::chrono::duration<double>(t1 - t0).count();
            update += std::chrono::duration<double>(t2 - t1).count();
            draw += std::chrono::duration<double>(t3 - t2).count();
        }
    };
    for (int i = 0; i < 3000; ++i) frame(false);  // settle, grow every pool
    const long before = AllocationCount();
    for (auto _ : state) frame(true);
    const long allocations = AllocationCount() - before;  // before the counters' own
    const double n = static_cast<double>(count);
    state.counters["us_step_per_fighter"] = benchmark::Counter(step * 1e6 / n, benchmark::Counter::kAvgIterations);
    state.counters["us_update_per_fighter"] = benchmark::Counter(update * 1e6 / n, benchmark::Counter::kAvgIterations);
    state.counters["us_draw_per_fighter"] = benchmark::Counter(draw * 1e6 / n, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK(RunFight)
    ->Name("BM_RagdollWorldFrame")
    ->ArgName("fighters")
    ->Arg(2)
    ->Arg(8)
    ->Arg(32)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
