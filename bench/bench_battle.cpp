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
// counted after 3000 frames of fighting so that every pool and list has grown. Sounds are
// asked for but not played.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchHost.h"
#include "physics/control/AIPath.h"
#include "physics/control/RDControlAI.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/RDWorldDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "platform/FileUtils.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"

namespace {

constexpr float kSpacing = 24;    // between bots at the start
constexpr float kPlatformY = 12;  // drop-through platforms over every other pair

// Counts the hits, to show that the bots really fight.
// The processor time of this thread: other programs on the machine do not count.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class Screen : public RDWorldDelegate {
public:
    void RagdollBeAttacked(Ragdoll*, b2Body*, float damage, const b2Vec2&, HitType, void*) override {
        if (damage > 0) ++hits;
    }
    long hits = 0;
};

// Sounds are asked for but not played, so that only the fight is measured.
class QuietSound : public GameSoundManager {
public:
    int PlaySound(const char*) override { return INVALID_ID; }
};

struct Battle {
    explicit Battle(int count) : host(platform::Backend::Recording) {
        if (!host.Started()) return;
        srand48(1);  // after the start-up seeding: the same fight in every run
        WORLD_SPEED_RATIO = 1;
        oldRoot = platform::FileUtils::AssetRoot();
        platform::FileUtils::SetAssetRoot(std::string(TAMVIK_BINARY_DIR) + "/app");
        context = std::make_unique<GameContext>();
        GAME_CONTEXT = context.get();
        context->InitContext();
        context->imageManager->LoadALLResource();
        delete context->soundManager;
        context->soundManager = new QuietSound();
        context->graphic->BeginDraw();
        context->camera->zoom = 64.0f / (count * kSpacing + 60);  // the whole stage in view
        context->camera->UpdateCamera();
        physics = std::make_unique<PhysicWorld>();
        world = std::make_unique<RagdollWorld>(&screen);

        // Ground with walls at both ends, and platforms.
        const float half = 0.5f * count * kSpacing + 30;
        std::vector<AIPath> paths(1);
        paths[0].vertices = {b2Vec2(-half + 3, 0), b2Vec2(half - 3, 0)};
        Geometry ground;
        ground.type = GEOMETRY_SOLID_EDGES;
        ground.vertices = {b2Vec2(-half, 60), b2Vec2(-half, 0), b2Vec2(half, 0), b2Vec2(half, 60)};
        std::vector<Geometry> layer = {ground};
        for (float x = -half + 20; x + 20 < half; x += 2 * kSpacing) {
            Geometry platform;
            platform.type = GEOMETRY_DROP_EDGES;
            platform.vertices = {b2Vec2(x, kPlatformY), b2Vec2(x + 18, kPlatformY)};
            layer.push_back(platform);
            AIPath path;
            path.vertices = platform.vertices;
            paths.push_back(path);
        }
        CorePhysicUtility::CreateLayerBone(physics->world, layer);

        for (int i = 0; i < count; ++i) {
            const float x = -0.5f * (count - 1) * kSpacing + i * kSpacing;
            auto* bone = new RDBone();
            bone->CreateRagdollBone(physics.get(), b2Vec2(x, 4.5f), 2.0f, physics->GetNextGroupFilter());
            bone->SetHealthMax(1e7f);  // nobody falls: the crowd stays the same
            bone->SetEnergyMax(30);
            auto* fighter = new Ragdoll(context.get());
            fighter->SetBone(bone);
            fighter->SetSkin(new RDSkin());
            auto* ai = new RDControlAI(context.get());
            ai->SetAILevel(i % 2 ? 100 : 50);
            ai->SetAIPaths(paths);
            fighter->SetControl(ai);
            fighter->SetType(RAGDOLL_BOT);
            world->AddRagdoll(fighter);
        }
        for (int i = 0; i < 3000; ++i) Frame(nullptr);  // fight a while: every list grows
    }
    ~Battle() {
        world.reset();
        physics.reset();
        if (GAME_CONTEXT == context.get()) GAME_CONTEXT = nullptr;
        platform::FileUtils::SetAssetRoot(oldRoot);
    }

    // One frame as the main screen runs it; the three parts' seconds when asked.
    void Frame(double* parts) {
        GameGraphic* graphic = context->graphic;
        graphic->ResetDrawingID();
        const double t0 = ThreadSeconds();
        physics->Update();
        const double t1 = ThreadSeconds();
        world->Update(context.get());
        const double t2 = ThreadSeconds();
        world->Draw(graphic);
        const double t3 = ThreadSeconds();
        host.Host().RunFrame(1.0f / 60);  // the recording backend takes the frame
        if (parts) {
            parts[0] = t1 - t0;
            parts[1] = t2 - t0;
            parts[2] = t3 - t2;
        }
    }

    BenchHost host;
    std::string oldRoot;
    std::unique_ptr<GameContext> context;
    Screen screen;
    std::unique_ptr<PhysicWorld> physics;
    std::unique_ptr<RagdollWorld> world;
};

void BM_Battle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle(count);
    if (!battle.host.StartedOrSkip(state)) return;
    double a = 0, b = 0, c = 0;
    const long hitsBefore = battle.screen.hits;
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
    state.counters["hits_per_s"] = static_cast<double>(battle.screen.hits - hitsBefore) / frames * 60;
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
