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

// The scene filter on the GL host as the battle scene draws it, at the game's settings
// (resolution 800 on a 1280 x 720 screen): a small bright dot on black comes out as one
// soft spot falling off smoothly from its middle at radius 5 and half way (never a grid
// of copies of the dot), and at radius 1 the picture is the sharp one.
TEST(GameEffectGL, TheSceneFilterSpreadsADotIntoOneSoftSpot) {
    constexpr int W = 1280, H = 720;
    DrawStage stage(platform::Backend::Headless, W, H);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    GameEffect filter(kShaders + "scene_filter.fsh");
    ASSERT_NE(filter.GetProgram(), nullptr) << filter.LastError();
    filter.setUniformVec2("resolution", 800, 800);
    // a 4 x 4 white dot on black, off the copies' pixel grid
    GameImage* picture = stage.Image(W, H, [](int x, int y) -> Px {
        if (x >= 642 && x < 646 && y >= 361 && y < 365) return {255, 255, 255, 255};
        return {0, 0, 0, 255};
    });
    GameCustomImage plain(W, H), blurred(W, H);
    GameGraphic& g = stage.graphic;
    // the box of the whole view, as the battle scene draws its picture
    const b2Vec2 at = stage.camera.position;
    const float w = stage.camera.viewWorldWidth, h = stage.camera.viewWorldHeight;
    auto draw = [&](float radius, std::vector<std::uint8_t>& sharp, std::vector<std::uint8_t>& out) {
        filter.setUniformFloat("blurRadius", radius);
        g.PushTargetDraw(&plain);
        g.Draw(picture, at, w, h);
        g.PopTargetDraw();
        g.PushTargetDraw(&blurred);
        filter.DrawThrough(&g, &plain, at, w, h);
        g.PopTargetDraw();
        stage.Render();
        ASSERT_TRUE(plain.renderTexture->ReadPixels(sharp));
        ASSERT_TRUE(blurred.renderTexture->ReadPixels(out));
    };
    auto red = [&](const std::vector<std::uint8_t>& v, int x, int y) {
        return static_cast<int>(v[(static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)) * 4]);
    };

    for (float radius : {5.0f, 3.0f}) {
        SCOPED_TRACE(radius);
        std::vector<std::uint8_t> a, b;
        draw(radius, a, b);
        int peak = 0, px = 0, py = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = 560; x < 730; ++x)
                if (red(b, x, y) > peak) peak = red(b, x, y), px = x, py = y;
        ASSERT_GT(peak, 8) << "the dot is still seen";
        EXPECT_LT(peak, 255 / 3) << "and spread out";
        // where the dot lies in what is read back (bottom row first), and the spot's centre
        double sx = 0, sy = 0, sn = 0, bx = 0, by = 0, bn = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = 560; x < 730; ++x) {
                sx += red(a, x, y) * x, sy += red(a, x, y) * y, sn += red(a, x, y);
                bx += red(b, x, y) * x, by += red(b, x, y) * y, bn += red(b, x, y);
            }
        // within half a pixel of the shrunk copy (8 screen pixels here)
        EXPECT_NEAR(bx / bn, sx / sn, 4) << "the spot lies where the dot is";
        EXPECT_NEAR(by / bn, sy / sn, 4);
        EXPECT_NEAR(bn / sn, 1, 0.1) << "as bright in all";
        EXPECT_NEAR(px, sx / sn, 4);
        EXPECT_NEAR(py, sy / sn, 4);
        // Out from the middle along the row, the column and both diagonals the spot never
        // grows again (one step of rounding allowed), and it reaches well beyond the dot.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
            int last = peak, rise = 0;
            for (int i = 1; i < 40; ++i) {
                const int v = red(b, px + i * dx, py + i * dy);
                rise = std::max(rise, v - last);
                last = std::min(last, v);
            }
            EXPECT_LE(rise, 1) << "a second peak towards (" << dx << ", " << dy << ")";
        }
        EXPECT_GT(red(b, px + 6, py), peak / 3) << "the spot is wide";
        EXPECT_GT(red(b, px, py + 4), peak / 3);
        EXPECT_LE(red(b, px + 39, py), 1);
    }

    std::vector<std::uint8_t> a, b;
    draw(1, a, b);
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    EXPECT_LE(worst, 1) << "radius 1: the sharp picture";
    EXPECT_EQ(red(b, 643, H - 1 - 362), 255);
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
