// A frame of the fight world: 2, 8 and 32 fighters of scale 2 in pairs on flat ground,
// each driven by a small brawling control through the fighter's control orders (walk to
// the nearest foe, strike it with a random limb when in reach), drawn with the stick skin
// and the built pictures on the recording backend. Reports microseconds per fighter per
// frame for the physics step, the ragdoll world's update and its draw, and the heap
// allocations per frame once everything has grown.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchHost.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControl.h"
#include "physics/ragdoll/RDControlDelegate.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "platform/FileUtils.h"
#include "platform/Host.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameUtility.h"

namespace {

// Sounds are asked for but not played, so that only the fight is measured.
class QuietSound : public GameSoundManager {
public:
    int PlaySound(const char*) override { return INVALID_ID; }
};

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
    BenchHost bench(platform::Backend::Recording);
    if (!bench.StartedOrSkip(state)) return;
    srand48(1);
    const std::string oldRoot = platform::FileUtils::AssetRoot();
    platform::FileUtils::SetAssetRoot(std::string(TAMVIK_BINARY_DIR) + "/app");
    GameContext context;
    GAME_CONTEXT = &context;
    context.InitContext();
    context.imageManager->LoadALLResource();
    delete context.soundManager;
    context.soundManager = new QuietSound();
    context.graphic->BeginDraw();
    context.camera->zoom = 64.0f / (count * 20.0f + 40);  // every fighter in view
    context.camera->UpdateCamera();
    {
        PhysicWorld physics;
        Geometry floor;
        floor.type = GEOMETRY_SOLID_EDGES;
        floor.vertices = {b2Vec2(-2000, 0), b2Vec2(2000, 0)};
        CorePhysicUtility::CreateLayerBone(physics.world, {floor});
        RagdollWorld world(nullptr);
        for (int i = 0; i < count; ++i) {
            const int pair = i / 2;  // fighters stand in pairs, 8 apart
            const float x = pair * 40.0f - count * 10.0f + (i % 2 ? 4.0f : -4.0f);
            auto* bone = new RDBone();
            bone->CreateRagdollBone(&physics, b2Vec2(x, 4.5f), 2.0f, physics.GetNextGroupFilter());
            bone->SetHealthMax(1e9f);
            bone->SetEnergyMax(40);
            auto* r = new Ragdoll(&context);
            r->SetBone(bone);
            r->SetSkin(new RDSkin());
            r->SetControl(new Brawler());
            world.AddRagdoll(r);
        }
        platform::Host& host = bench.Host();
        using Clock = std::chrono::steady_clock;
        double step = 0, update = 0, draw = 0;
        auto frame = [&](bool timed) {
            auto t0 = Clock::now();
            physics.Update();
            auto t1 = Clock::now();
            world.Update(&context);
            auto t2 = Clock::now();
            world.Draw(context.graphic);
            auto t3 = Clock::now();
            host.RunFrame(1.0f / 60);
            context.graphic->ResetDrawingID();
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
        state.counters["us_update_per_fighter"] =
            benchmark::Counter(update * 1e6 / n, benchmark::Counter::kAvgIterations);
        state.counters["us_draw_per_fighter"] = benchmark::Counter(draw * 1e6 / n, benchmark::Counter::kAvgIterations);
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    GAME_CONTEXT = nullptr;
    platform::FileUtils::SetAssetRoot(oldRoot);
}

BENCHMARK(RunFight)
    ->Name("BM_RagdollWorldFrame")
    ->ArgName("fighters")
    ->Arg(2)
    ->Arg(8)
    ->Arg(32)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
