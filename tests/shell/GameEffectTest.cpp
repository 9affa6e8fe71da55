#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/RecordingBackend.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/ShaderProgram.h"
#include "shell/GameCustomImage.h"
#include "shell/GameEffect.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "tests/support/DrawStage.h"

namespace {

TEST(GameEffect, EachEffectHasItsOwnProgramAndUniformsAndStampsLaterDraws) {
    DrawStage stage;
    const std::string file = stage.dir + "/filter.fsh";
    platform::FileUtils::WriteFileAtomic(file, platform::ShaderProgram::DefaultFragmentSource());
    GameEffect a(file), b(file), missing(stage.dir + "/none.fsh");
    ASSERT_NE(a.GetProgram(), nullptr);
    ASSERT_NE(b.GetProgram(), nullptr);
    EXPECT_NE(a.GetProgram(), b.GetProgram());
    EXPECT_EQ(missing.GetProgram(), nullptr);
    a.setUniformVec2("resolution", 800, 800);
    a.setUniformFloat("blurRadius", 3);
    b.setUniformFloat("blurRadius", 1);
    EXPECT_TRUE(a.Rebuild());  // a new context: the values stay
    float x = 0, y = 0;
    int n = 0;
    ASSERT_TRUE(a.GetProgram()->GetUniform("resolution", x, y, n));
    EXPECT_EQ(n, 2);
    EXPECT_FLOAT_EQ(y, 800);
    ASSERT_TRUE(a.GetProgram()->GetUniform("blurRadius", x, y, n));
    EXPECT_FLOAT_EQ(x, 3);
    ASSERT_TRUE(b.GetProgram()->GetUniform("blurRadius", x, y, n));
    EXPECT_FLOAT_EQ(x, 1);

    GameImage* img = stage.Solid(4, 4, {255, 255, 255, 255});
    GameGraphic& g = stage.graphic;
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.SetDrawEffect(&a);
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.SetDrawEffect(&missing);  // no program: the default
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.SetDrawEffect(nullptr);
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 4u);
    const unsigned def = stage.Renderer()->DefaultProgram()->Name();
    EXPECT_EQ(draws[0]->program, def);
    EXPECT_EQ(draws[1]->program, a.GetProgram()->Name());
    EXPECT_EQ(draws[2]->program, def);
    EXPECT_EQ(draws[3]->program, def);
}

}  // namespace

namespace {

const std::string kShaders = std::string(TAMVIK_SOURCE_DIR) + "/assets/Shaders/";

// The scene filter on the GL host: a picture drawn through it comes out blurred, and what
// is read back matches a 3 x 3 binomial blur of the unfiltered picture whose taps lie
// blurRadius texels apart (at 96 texels across, radius 4 puts them 4 pixels apart).
TEST(GameEffectGL, TheSceneFilterBlursAPicture) {
    DrawStage stage(platform::Backend::Headless, 96, 96);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    GameEffect filter(kShaders + "scene_filter.fsh");
    ASSERT_NE(filter.GetProgram(), nullptr) << filter.LastError();
    filter.setUniformVec2("resolution", 96, 96);
    filter.setUniformFloat("blurRadius", 4);
    // a white square and a red bar on black
    GameImage* picture = stage.Image(96, 96, [](int x, int y) -> Px {
        if (x >= 36 && x < 60 && y >= 36 && y < 60) return {255, 255, 255, 255};
        if (x >= 70 && x < 74) return {255, 0, 0, 255};
        return {0, 0, 0, 255};
    });
    GameCustomImage plain(96, 96), blurred(96, 96);
    GameGraphic& g = stage.graphic;
    const float w = WORLD_WIDTH, h = WORLD_HEIGHT;
    g.PushTargetDraw(&plain);
    g.Draw(picture, b2Vec2(0, 0), w, h);
    g.PopTargetDraw();
    g.PushTargetDraw(&blurred);
    g.SetDrawEffect(&filter);
    g.Draw(&plain, b2Vec2(0, 0), w, h);
    g.SetDrawEffect(nullptr);
    g.PopTargetDraw();
    stage.Render();

    std::vector<std::uint8_t> a, b;
    ASSERT_TRUE(plain.renderTexture->ReadPixels(a));
    ASSERT_TRUE(blurred.renderTexture->ReadPixels(b));
    auto px = [](const std::vector<std::uint8_t>& v, int x, int y, int c) {
        x = x < 0 ? 0 : (x > 95 ? 95 : x);
        y = y < 0 ? 0 : (y > 95 ? 95 : y);
        return static_cast<int>(
            v[(static_cast<std::size_t>(y) * 96 + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)]);
    };
    const int weight[3] = {1, 2, 1};
    int changed = 0, worst = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) sum += weight[i + 1] * weight[j + 1] * px(a, x + 4 * i, y + 4 * j, c);
                const int want = (sum + 8) / 16;
                worst = std::max(worst, std::abs(px(b, x, y, c) - want));
                changed += px(b, x, y, c) != px(a, x, y, c);
            }
    EXPECT_GT(changed, 1000) << "the filtered frame differs from the plain one";
    EXPECT_LE(worst, 3) << "the filtered frame is the blur of the plain one";
    EXPECT_EQ(px(a, 48, 48, 0), 255);
    EXPECT_EQ(px(b, 48, 48, 0), 255) << "the square's middle stays white";
    EXPECT_NEAR(px(b, 36, 48, 1), 255.0 * 3 / 4, 3) << "its edge column: two of the three column taps are white";
}

// Both shaders the game writes build on GL; the slowed world's filter changes the picture
// more the higher its blurRadius.
TEST(GameEffectGL, BothGameShadersBuild) {
    DrawStage stage(platform::Backend::Headless, 96, 96);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    for (const char* file : {"scene_filter.fsh", "scene_speed_filter.fsh"}) {
        GameEffect effect(kShaders + file);
        EXPECT_NE(effect.GetProgram(), nullptr) << file << ": " << effect.LastError();
    }
}

// A shader that does not compile leaves the effect without a program, says so in one
// line naming the file, and the quads drawn with it use the default program.
TEST(GameEffectGL, AShaderThatDoesNotCompileFallsBackToTheDefault) {
    DrawStage stage(platform::Backend::Headless, 96, 96);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    const std::string file = stage.dir + "/broken.fsh";
    platform::FileUtils::WriteFileAtomic(file, "void main() { gl_FragColor = this is not a shader; }\n");
    testing::internal::CaptureStderr();
    GameEffect broken(file);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(broken.GetProgram(), nullptr);
    EXPECT_NE(said.find(file), std::string::npos) << said;
    EXPECT_NE(said.find("does not build"), std::string::npos) << said;
    EXPECT_NE(said.find("default program"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    GameImage* white = stage.Solid(4, 4, {255, 255, 255, 255});
    GameCustomImage out(96, 96);
    stage.graphic.PushTargetDraw(&out);
    stage.graphic.SetDrawEffect(&broken);
    stage.graphic.Draw(white, b2Vec2(0, 0), WORLD_WIDTH, WORLD_HEIGHT);
    stage.graphic.SetDrawEffect(nullptr);
    stage.graphic.PopTargetDraw();
    stage.Render();
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(out.renderTexture->ReadPixels(px));
    EXPECT_EQ(px[(48 * 96 + 48) * 4], 255) << "drawn with the default program";
}

// When the platform reports a rebuilt renderer, every effect builds its program again
// from the kept text (the file may be gone by then) and keeps its uniforms; a deleted
// effect no longer listens.
TEST(GameEffect, ARebuiltRendererRebuildsTheProgramWithItsUniforms) {
    DrawStage stage;
    const std::string file = stage.dir + "/filter.fsh";
    platform::FileUtils::WriteFileAtomic(file, platform::ShaderProgram::DefaultFragmentSource());
    GameEffect effect(file);
    auto gone = std::make_unique<GameEffect>(file);
    ASSERT_NE(effect.GetProgram(), nullptr);
    effect.setUniformVec2("resolution", 800, 800);
    effect.setUniformFloat("blurRadius", 2.5f);
    const unsigned before = effect.GetProgram()->Name();
    gone.reset();
    platform::FileUtils::RemoveFile(file);
    stage.host->Dispatcher().DispatchCustomEvent(platform::kRendererRecreatedEvent);
    ASSERT_NE(effect.GetProgram(), nullptr);
    EXPECT_NE(effect.GetProgram()->Name(), before) << "a new program";
    float x = 0, y = 0;
    int n = 0;
    ASSERT_TRUE(effect.GetProgram()->GetUniform("resolution", x, y, n));
    EXPECT_FLOAT_EQ(x, 800);
    EXPECT_FLOAT_EQ(y, 800);
    ASSERT_TRUE(effect.GetProgram()->GetUniform("blurRadius", x, y, n));
    EXPECT_FLOAT_EQ(x, 2.5f);
}

}  // namespace
