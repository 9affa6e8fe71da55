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
//
// BM_BattleStrikes is the same fight with the hit-effect world plugins installed (smoke,
// smack, dizzy stars, sound words, damage numbers), without (0) or with (1) lightning
// strikes falling on the bots one after the other, each of its 70 ticks hitting every
// touching body part of every fighter in its circle: it shows what that fan-out of hit
// reports costs, and counts the reports per struck fighter and frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/StageStarted.h"
#include "items/abilities/RDItemLightning.h"
#include "items/worldplugins/RDWPDizzyEffect.h"
#include "items/worldplugins/RDWPScoreEffect.h"
#include "items/worldplugins/RDWPSmackEffect.h"
#include "items/worldplugins/RDWPSmokeEffect.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "physics/control/AIPath.h"
#include "physics/control/RDControlAI.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDWorldPlugin.h"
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

// Counts the lightning's hit reports, and the fighters struck in each frame.
class StrikeCounter : public RDWorldPlugin {
public:
    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body*, float, const b2Vec2&, HitType type, void* source) override {
        const auto* item = static_cast<const RDItem*>(source);
        if (type != HIT_ITEM || !item || item->type != RD_ITEM_LIGHTNING) return;
        ++reports;
        if (std::find(struck.begin(), struck.end(), ragdoll) == struck.end()) struck.push_back(ragdoll);
    }
    // The end of a frame: its struck fighters are counted.
    void EndFrame() {
        victimFrames += static_cast<long>(struck.size());
        struck.clear();
    }
    long reports = 0;
    long victimFrames = 0;
    std::vector<Ragdoll*> struck;
};

// The battle with the hit-effect plugins, and a thrower outside the fight (on a ledge of its
// own, far away, in no world) whose lightning strikes land on one bot after the other, a
// new one as soon as the last is over. Each strike forgets its thrower once let go, as when
// the thrower has left: its bolt is not drawn across the stage, and it hits as before.
struct StrikeBattle : Battle {
    StrikeBattle(int count, bool strikes) : Battle(count), striking(strikes) {
        if (!stage.started) return;
        stage.ragdolls->AddRDWorldPlugin(new RDWPSmokeEffect());
        stage.ragdolls->AddRDWorldPlugin(new RDWPSmackEffect());
        stage.ragdolls->AddRDWorldPlugin(new RDWPDizzyEffect());
        stage.ragdolls->AddRDWorldPlugin(new RDWPSoundText());
        stage.ragdolls->AddRDWorldPlugin(new RDWPScoreEffect());
        stage.ragdolls->AddRDWorldPlugin(counter);
        counter->struck.reserve(64);
        stage.Floor(-500, -5030, -4970);
        thrower.reset(stage.MakeFighter(-5000, -500));
        for (int i = 0; i < 1000; ++i) Frame();  // the plugins' pools and lists grow
        counter->reports = counter->victimFrames = 0;
    }
    ~StrikeBattle() {
        if (thrower) thrower->TakeItem(nullptr, BODY_RIGHT_HAND_BOX);
        stage.ragdolls.reset();  // the strikes and plugins before the thrower
    }

    void Frame(double* parts = nullptr) {
        if (striking && sinceStrike++ >= RDItemLightning::STRIKE_TICKS + 2) Strike();
        Battle::Frame(parts);
        counter->EndFrame();
    }
    // A new strike at the next bot: taken into the thrower's hand, let go at the bot's chest.
    void Strike() {
        const std::vector<Ragdoll*> bots = stage.ragdolls->GetRagdollList();
        if (bots.empty()) return;
        Ragdoll* target = bots[static_cast<size_t>(next++) % bots.size()];
        auto* strike = new RDItemLightning(&stage.physics, b2Vec2(-5000, -490));
        strike->power = 320;
        thrower->TakeItem(strike, BODY_RIGHT_HAND_BOX);
        strike->StartFire(target->GetBody(BODY_CHEST)->GetPosition());
        strike->owner = nullptr;
        stage.ragdolls->AddItem(strike);
        sinceStrike = 0;
    }

    bool striking;
    StrikeCounter* counter = new StrikeCounter();  // owned by the ragdoll world
    std::unique_ptr<Ragdoll> thrower;
    float sinceStrike = 1e9f;
    int next = 0;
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

void BM_BattleStrikes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StrikeBattle battle(count, state.range(1) != 0);
    if (!StageStarted(state, battle.stage)) return;
    double a = 0, b = 0, c = 0;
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
    const StrikeCounter& counter = *battle.counter;
    state.counters["a_ms"] = a * 1e3 / frames;
    state.counters["b_ms"] = b * 1e3 / frames;
    state.counters["c_ms"] = c * 1e3 / frames;
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
    state.counters["strike_reports_per_frame"] = static_cast<double>(counter.reports) / frames;
    state.counters["reports_per_victim_frame"] =
        counter.victimFrames > 0 ? static_cast<double>(counter.reports) / static_cast<double>(counter.victimFrames) : 0;
    state.counters["struck_per_frame"] = static_cast<double>(counter.victimFrames) / frames;
}

BENCHMARK(BM_BattleStrikes)
    ->ArgNames({"bots", "strikes"})
    ->ArgsProduct({{8, 32}, {0, 1}})
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
