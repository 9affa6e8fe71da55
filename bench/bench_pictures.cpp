// Loading the pictures of the built GameData tree, as the loading screen does: every name of
// the image list decoded from its PNG file (platform::Image), and the whole
// GameImageManager::LoadALLResource (decoding and texture upload) on OpenGL ES 2.0 headless.
// Reports the pictures loaded per run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "shell/GameImageManager.h"
#include "tests/support/DrawStage.h"

namespace {

const std::string kData = std::string(TAMVIK_BINARY_DIR) + "/app";

std::vector<std::string> ListedNames() {
    platform::FileUtils::SetAssetRoot(kData);
    GameImageManager manager;
    manager.LoadAllImageName();
    return manager.names;
}

void BM_DecodeAllPictures(benchmark::State& state) {
    const std::vector<std::string> names = ListedNames();
    if (names.empty()) {
        state.SkipWithError("no GameData image list (build the assets first)");
        return;
    }
    int decoded = 0;
    for (auto _ : state) {
        decoded = 0;
        for (const std::string& n : names) {
            platform::Image image;
            decoded += image.LoadPNG(kData + "/GameData/Graphic/" + n + ".png");
            benchmark::DoNotOptimize(image.Data());
        }
    }
    state.counters["pictures"] = decoded;
}

void BM_LoadAllResourceGL(benchmark::State& state) {
    DrawStage stage(platform::Backend::Headless);
    if (!stage.started) {
        state.SkipWithError(stage.host->LastError().c_str());
        return;
    }
    platform::FileUtils::SetAssetRoot(kData);
    std::size_t loaded = 0;
    for (auto _ : state) {
        GameImageManager manager;
        manager.LoadAllImageName();
        manager.LoadALLResource();
        loaded = manager.images.size();
    }
    state.counters["pictures"] = static_cast<double>(loaded);
}

BENCHMARK(BM_DecodeAllPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllResourceGL)->Unit(benchmark::kMillisecond);

}  // namespace
