// The battle benchmark: N bots (2 to 32) fighting on a flat stage with platforms, the
// game context on the recording drawing backend, the fight set on the tests' stage
// (tests/support); sounds are asked for but not played. Each pass builds the same seeded
// fight and lets it run 3000 frames (every pool and list has grown), then measures, in
// processor time of this thread:
//
// - parts pass: 1200 frames, each split in (a) the physics step (PhysicWorld::Update:
//   Box2D's b2World::Step with the world's contact callbacks), (b) the world update,
//   (a) included (RagdollWorld::Update: controls, bodies, held items, world plugins,
//   items), and (c) the draw submission (RagdollWorld::Draw through GameGraphic), the cost
//   of the clock readings taken off. Heap allocations of the game's frame (operator new)
//   are counted apart from those of the renderer's run (the recording backend), with the
//   draw calls the renderer made and the damaging hits.
// - alternating pass: two battles alive at once, measured by turns in blocks of 60 frames
//   (1200 frames each), so that the machine's load weighs alike on both. In one the whole
//   frame as the game runs it (the world update and the draw submission), one clock
//   reading per block (a reading costs about a microsecond here; the renderer's queue is
//   dropped instead of run). In the other the bare step (a0): Box2D's b2World::Step of the
//   same world with the world's contact and destruction listeners detached for the timed
//   step, the rest of the frame untimed. Each battle keeps the game's globals and its own
//   random numbers while it runs. Without the listeners the one-way platforms hold from
//   below and the fighters' own platform rule is off, so a fight stepped bare goes its own
//   way (its hits are reported apart): the two battles swap roles after every block, so
//   that each world is stepped as often bare as framed and neither column gets the
//   cheaper fight.
//
// BM_BattleStrikes is the same fight with the hit-effect world plugins installed (smoke,
// smack, dizzy stars, sound words, damage numbers), without (0) or with (1) lightning
// strikes falling on the bots one after the other, each of its 70 ticks hitting every
// touching body part of every fighter in its circle: it shows what that fan-out of hit
// reports costs, and counts the reports per struck fighter and frame.
//
// BM_BattleAllocations runs 10,000 frames after the warm-up on OpenGL ES 2.0 headless and
// counts the allocations of the game's frame and, apart, those of the renderer's run and
// the driver (C heap included where it can be counted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "tests/support/FightStage.h"
#include "tests/support/WorldSteps.h"

namespace {

constexpr float kSpacing = 24;    // between bots at the start
constexpr float kPlatformY = 12;  // drop-through platforms over every other pair
constexpr int kWarmUp = 3000;     // frames before anything is measured
constexpr int kFrames = 1200;     // measured frames (20 s of fighting)
constexpr int kBlock = 60;        // frames per clock reading in the frame pass

// The processor time of this thread: other programs on the machine do not count.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// What two readings of the clock add to the interval between them: the median of many
// empty intervals.
double ReadingCost() {
    std::vector<double> empty(2001);
    for (double& e : empty) {
        const double t0 = ThreadSeconds();
        e = ThreadSeconds() - t0;
    }
    std::nth_element(empty.begin(), empty.begin() + 1000, empty.end());
    return empty[1000];
}

long HeapCount() { return AllocationCount() + std::max(0L, MallocCount()); }

// The test stage with N bots, its sinks quiet: sounds are counted, not kept, and hits are
// counted (to show that the bots really fight), so that only the fight is measured.
struct Battle {
    Battle(int count, platform::Backend backend, int width, int height) : stage(backend, width, height) {
        // Without the pictures nothing is drawn: a fight measured so would say nothing.
        if (stage.started && stage.context->imageManager->FailedLoadCount() > 0) {
            std::fprintf(stderr, "bench_battle: %d pictures of GameData did not load\n",
                         stage.context->imageManager->FailedLoadCount());
            stage.started = false;
        }
        if (!stage.started) return;
        stage.sound->keepNames = false;
        stage.screen.keep = false;
        stage.words.keep = false;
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
        for (int i = 0; i < kWarmUp; ++i) {  // fight a while: every list grows
            Frame();
            Render();
        }
    }

    explicit Battle(int count) : Battle(count, platform::Backend::Recording, 1280, 720) {}

    // One frame as the main screen runs it, the renderer's run included; the three parts'
    // seconds when asked (a, b and c as in the parts pass, the readings' cost included).
    void SplitFrame(double* parts) {
        const double t0 = ThreadSeconds();
        stage.physics.Update();
        const double t1 = ThreadSeconds();
        stage.ragdolls->Update(stage.context.get());
        const double t2 = ThreadSeconds();
        Draw();
        const double t3 = ThreadSeconds();
        Render();
        if (parts) {
            parts[0] = t1 - t0;
            parts[1] = t2 - t0;
            parts[2] = t3 - t2;
        }
    }

    // The game's frame: the world update and the draw submission.
    void Frame() {
        Update();
        Draw();
    }
    void Update() {
        stage.physics.Update();
        stage.ragdolls->Update(stage.context.get());
    }
    void Draw() {
        GameGraphic* graphic = stage.Graphic();
        graphic->ResetDrawingID();
        stage.ragdolls->Draw(graphic);
    }
    // The renderer runs the frame (the recording backend keeps it), or drops it unseen.
    void Render() { stage.host->RunFrame(1.0f / 60); }
    void Drop() { stage.host->GetRenderer()->Discard(); }
    int DrawCalls() { return stage.host->GetRenderer()->LastDrawCalls(); }

    // The bare step: Box2D's step of the same world, as PhysicWorld::Update takes it,
    // without the world's listeners; the world's joint checks follow it untimed.
    void BareStep() {
        b2World* world = stage.physics.world;
        const PhysicWorld::Settings& s = stage.physics.GetSettings();
        world->Step(stage.physics.GetFrameTimeStep(), s.velocityIterations, s.positionIterations);
    }
    void Detach() {
        stage.physics.world->SetContactListener(nullptr);
        stage.physics.world->SetDestructionListener(nullptr);
    }
    void Attach() {
        stage.physics.world->SetContactListener(&stage.physics);
        stage.physics.world->SetDestructionListener(&stage.physics);
    }

    // Two battles may live at once: the game's globals (the context, the renderer) and the
    // random numbers are this battle's between Enter and Leave, so that each fights as it
    // would alone.
    void Enter() {
        GAME_CONTEXT = stage.context.get();
        platform::Renderer::MakeCurrent(stage.host->GetRenderer());
        seed48(random);
    }
    void Leave() {
        unsigned short any[3] = {0, 0, 0};
        const unsigned short* now = seed48(any);  // answers the state it replaces
        std::copy(now, now + 3, random);
        seed48(random);
    }

    long Hits() const { return stage.screen.damagingHits; }
    // Where the fight stands: the sum of every hip's coordinates, which any change to the
    // fight's course moves (the same build of the same fight gives the same sum).
    double Fingerprint() const {
        double sum = 0;
        for (Ragdoll* r : stage.ragdolls->GetAllRagdolls())
            if (r->GetBone()) sum += r->GetBone()->GetPosition().x + r->GetBone()->GetPosition().y;
        return sum;
    }

    FightStage stage;
    unsigned short random[3] = {0, 0, 0};  // the random numbers' state while left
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
        Battle::SplitFrame(parts);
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

// Seconds per frame, allocations and draw calls per frame, hits per second.
struct Figures {
    double frame = 0, a0 = 0;
    double a = 0, b = 0, c = 0;
    double gameAllocations = 0, renderAllocations = 0, drawCalls = 0;
    double hitsPerSecond = 0, bareHitsPerSecond = 0;
    double fingerprint = 0;  // of the parts pass's fight at its end
    bool ok = true;
};

double PerSecond(long hits, int frames) { return static_cast<double>(hits) / frames * 60; }

// The timed work of the frame and bare passes, apart so that callgrind counts it (their
// inclusive instruction counts give the ratio independent of the machine's load).
__attribute__((noinline)) void TimedFrames(Battle& battle, int frames) {
    for (int i = 0; i < frames; ++i) {
        battle.Frame();
        battle.Drop();
    }
}

__attribute__((noinline)) void TimedBareStep(Battle& battle) { battle.BareStep(); }

void PartsPass(int count, double readingCost, Figures& f) {
    Battle battle(count, platform::Backend::Recording, 1280, 720);
    if (!(f.ok = battle.stage.started)) return;
    const long hits = battle.Hits();
    double a = 0, b = 0, c = 0;
    long game = 0, render = 0, draws = 0;
    for (int i = 0; i < kFrames; ++i) {
        const long h0 = AllocationCount();
        const double t0 = ThreadSeconds();
        battle.stage.physics.Update();
        const double t1 = ThreadSeconds();
        battle.stage.ragdolls->Update(battle.stage.context.get());
        const double t2 = ThreadSeconds();
        battle.Draw();
        const double t3 = ThreadSeconds();
        const long h1 = AllocationCount();
        const long r0 = HeapCount();
        battle.Render();
        render += HeapCount() - r0;
        game += h1 - h0;
        draws += battle.DrawCalls();
        a += t1 - t0 - readingCost;
        b += t2 - t0 - 2 * readingCost;  // the reading between (a) and the rest counts whole
        c += t3 - t2 - readingCost;
    }
    f.a = a / kFrames;
    f.b = b / kFrames;
    f.c = c / kFrames;
    f.gameAllocations = static_cast<double>(game) / kFrames;
    f.renderAllocations = static_cast<double>(render) / kFrames;
    f.drawCalls = static_cast<double>(draws) / kFrames;
    f.hitsPerSecond = PerSecond(battle.Hits() - hits, kFrames);
    f.fingerprint = battle.Fingerprint();
}

// The frame and the bare step by turns, a block of 60 frames of one, then of the other,
// in two battles alive at once, so that the machine's load weighs alike on both: the
// frame timed per block (one clock reading per block), the bare step per step with its
// listeners detached for the timed step only (the rest of its frame untimed). The two
// battles swap roles after every block, so that each world is stepped as often bare
// as framed: a fight that went its own way while bare weighs on both columns alike.
void AlternatePass(int count, double readingCost, Figures& f) {
    Battle one(count, platform::Backend::Recording, 1280, 720);
    if (!(f.ok = one.stage.started)) return;
    one.Leave();
    Battle two(count, platform::Backend::Recording, 1280, 720);
    if (!(f.ok = two.stage.started)) return;
    two.Leave();
    double frames = 0, steps = 0;
    long bareHits = 0;
    for (int block = 0; block < kFrames / kBlock; ++block) {
        Battle& framed = block % 2 == 0 ? one : two;
        Battle& bare = block % 2 == 0 ? two : one;
        framed.Enter();
        const double t0 = ThreadSeconds();
        TimedFrames(framed, kBlock);
        frames += ThreadSeconds() - t0;
        framed.Leave();

        bare.Enter();
        const long hits = bare.Hits();
        for (int i = 0; i < kBlock; ++i) {
            bare.Detach();
            const double s0 = ThreadSeconds();
            TimedBareStep(bare);
            const double s1 = ThreadSeconds();
            bare.Attach();
            steps += s1 - s0 - readingCost;
            bare.stage.physics.CheckBreakableJoint(0.5f);
            bare.stage.physics.CheckPrismaticJoint();
            bare.stage.ragdolls->Update(bare.stage.context.get());
            bare.Draw();
            bare.Drop();
        }
        bareHits += bare.Hits() - hits;
        bare.Leave();
    }
    f.frame = frames / kFrames;
    f.a0 = steps / kFrames;
    f.bareHitsPerSecond = PerSecond(bareHits, kFrames);
    two.Enter();  // each battle ends with its own globals, the last made first
}

void BM_Battle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Figures f;
    for (auto _ : state) {
        const double readingCost = ReadingCost();
        PartsPass(count, readingCost, f);
        if (f.ok) AlternatePass(count, readingCost, f);
        if (!f.ok) {
            state.SkipWithError("the stage did not start");
            return;
        }
        state.SetIterationTime(f.frame);
        state.counters["read_us"] = readingCost * 1e6;
    }
    state.counters["a0_ms"] = f.a0 * 1e3;
    state.counters["a_ms"] = f.a * 1e3;
    state.counters["b_ms"] = f.b * 1e3;
    state.counters["c_ms"] = f.c * 1e3;
    state.counters["frame_ms"] = f.frame * 1e3;
    state.counters["frame_a0"] = f.a0 > 0 ? f.frame / f.a0 : 0;
    state.counters["frame_a"] = f.a > 0 ? f.frame / f.a : 0;
    state.counters["allocs"] = f.gameAllocations;
    state.counters["render_allocs"] = f.renderAllocations;
    state.counters["draws"] = f.drawCalls;
    state.counters["hits_per_s"] = f.hitsPerSecond;
    state.counters["bare_hits_per_s"] = f.bareHitsPerSecond;
    state.counters["fight"] = f.fingerprint;
}

// One repetition is every pass; run with repetitions and take medians.
BENCHMARK(BM_Battle)->ArgName("bots")->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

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

// For callgrind, which counts instructions whatever the machine's load: the alternating
// pass alone. The ratio is the inclusive count of TimedFrames over that of
// TimedBareStep (1200 calls each, a frame or a step per call in a block of 60); see
// bench/README.md for the command.
void BM_BattleInstructions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Figures f;
    for (auto _ : state) {
        AlternatePass(count, 0, f);
        if (!f.ok) {
            state.SkipWithError("the stage did not start");
            return;
        }
    }
}

BENCHMARK(BM_BattleInstructions)
    ->ArgName("bots")
    ->Arg(2)
    ->Arg(8)
    ->Arg(32)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Allocations in steady state on the GL backend (llvmpipe under the offscreen driver),
// 10,000 frames after the warm-up: the game's frame (operator new; Box2D's own pools
// apart), the renderer's run with the driver (C heap included; -1 where it cannot be
// counted), and the draw calls per frame. The screen is small: pixels cost time, not
// allocations.
void BM_BattleAllocations(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kLongRun = 10000;
    for (auto _ : state) {
        Battle battle(count, platform::Backend::Headless, 320, 180);
        if (!StageStarted(state, battle.stage)) return;
        long news = 0, cHeap = 0, render = 0, draws = 0;
        for (int i = 0; i < kLongRun; ++i) {
            const long n0 = AllocationCount(), m0 = MallocCount();
            battle.Frame();
            const long n1 = AllocationCount(), m1 = MallocCount();
            battle.Render();
            news += n1 - n0;
            cHeap += m1 - m0;
            render += AllocationCount() - n1 + MallocCount() - m1;
            draws += battle.DrawCalls();
        }
        // The game's own code allocates through operator new; Box2D through the C heap.
        state.counters["allocs"] = static_cast<double>(news) / kLongRun;
        state.counters["box2d_allocs"] = MallocCount() >= 0 ? static_cast<double>(cHeap) / kLongRun : -1;
        state.counters["render_allocs"] = static_cast<double>(render) / kLongRun;
        state.counters["draws"] = static_cast<double>(draws) / kLongRun;
    }
}

BENCHMARK(BM_BattleAllocations)->ArgName("bots")->Arg(2)->Arg(8)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
