// Cost of one battle-world step: fighters of fifteen circles standing on a one-way
// platform, each circle watched by its fighter's contact observer (as the fighter body
// does), so every touching contact walks the whole observer list.
#include <benchmark/benchmark.h>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"

namespace {

struct Fighter final : PhysicEventDelegate {
    bool PreSolveContact(b2Body*, b2Body*, b2Contact*) override { return false; }
};

void BM_PhysicWorldStep(benchmark::State& state) {
    const int fighters = static_cast<int>(state.range(0));
    const bool observed = state.range(1) != 0;
    PhysicWorld world;
    world.world->SetAllowSleeping(false);
    Geometry platform;
    platform.type = GEOMETRY_ONE_WAY_EDGES;
    platform.vertices = {b2Vec2(-200, 0), b2Vec2(200, 0)};
    CorePhysicUtility::CreateLayerBone(world.world, {platform});
    std::vector<Fighter> observers(static_cast<size_t>(fighters));
    for (int f = 0; f < fighters; ++f) {
        b2Filter filter;
        filter.maskBits = COLLIDE_BODY;
        filter.groupIndex = static_cast<int16>(world.GetNextGroupFilter());
        for (int i = 0; i < 15; ++i) {
            b2Body* circle =
                CorePhysicUtility::CreateCircleBody(world.world, 0.9f, b2Vec2(f * 30.0f + i * 1.9f - 14, 1), 0, 0);
            CorePhysicUtility::SetColisionFilter(circle, filter);
            if (observed) world.RegisterContactListener(circle, &observers[static_cast<size_t>(f)]);
        }
    }
    for (int i = 0; i < 60; ++i) world.Update();  // settle onto the platform
    for (auto _ : state) world.Update();
    state.SetItemsProcessed(state.iterations() * fighters * 15);
}
BENCHMARK(BM_PhysicWorldStep)
    ->ArgNames({"fighters", "observed"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({40, 1});

}  // namespace
