#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/RenderTarget.h"
#include "shell/GameUtility.h"
#include "tests/scene/SpaceStage.h"

namespace {

std::vector<std::uint8_t> Pixels(GameCustomImage* canvas) {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(canvas->renderTexture->ReadPixels(px));
    return px;
}

int AlphaAt(const std::vector<std::uint8_t>& px, int x, int y) {
    return px.empty()
               ? -1
               : px[(static_cast<std::size_t>(y) * SpaceAstronaut::kCanvasPixels + static_cast<std::size_t>(x)) * 4 +
                    3];
}

// An astronaut that is deleted leaves its canvas to the next one, which clears it on its
// first redraw: what the old one left there is gone.
TEST(SpaceAstronauts, TheNextAstronautReusesAndClearsTheCanvas) {
    SpaceStage stage;
    ASSERT_TRUE(stage.started);
    auto* hi = new HiAstronaut(b2Vec2(-110, 0), b2Vec2(110, 140), 220);
    GameCustomImage* canvas = hi->canvas;
    // something stale all over the canvas
    const std::string red = FreshTestDir("stale") + "/red.png";
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 2] = 0;
    ASSERT_TRUE(platform::Image::WritePNG(red, 16, 16, rgba.data(), false));
    GameImage stale(red, "red", false);
    stage.camera->BackupCamera();
    stage.camera->ChangeCameraView(150, 150, 1);
    stage.camera->position.Set(0, 0);
    stage.camera->UpdateCamera();
    stage.graphic->PushTargetDraw(canvas);
    stage.graphic->Draw(&stale, b2Vec2(0, 0), 15, 15);
    stage.graphic->PopTargetDraw();
    stage.camera->RestoreCamera();
    stage.Frame(0);
    ASSERT_EQ(AlphaAt(Pixels(canvas), 2, 2), 255);

    delete hi;
    ASSERT_EQ(ASTRONAUT_CANVAS_POOL.size(), 1u);
    WavingAstronaut waving(b2Vec2(110, 0), b2Vec2(-110, 140), 220);
    EXPECT_EQ(waving.canvas, canvas);
    EXPECT_TRUE(ASTRONAUT_CANVAS_POOL.empty());
    waving.Update();
    stage.Frame(0);
    const std::vector<std::uint8_t> px = Pixels(canvas);
    EXPECT_EQ(AlphaAt(px, 2, 2), 0) << "cleared";
    EXPECT_EQ(AlphaAt(px, 147, 147), 0) << "cleared";
    EXPECT_EQ(AlphaAt(px, 75, 110), 255) << "the helmet drawn";
}

// A pooled canvas whose GL context has gone (a canvas made without GL, here) is not
// handed out again: it is deleted, and the astronaut gets a fresh one that works.
TEST(SpaceAstronauts, ACanvasOfAGoneContextIsNotReused) {
    GameCustomImage* old = nullptr;
    {
        SpaceStage recording(platform::Backend::Recording);
        old = SpaceAstronaut::GetCanvas();
        EXPECT_TRUE(old->IsUsable());
    }
    SpaceStage stage;
    ASSERT_TRUE(stage.started);
    EXPECT_FALSE(old->IsUsable());
    SpaceAstronaut::ReturnCanvas(old);
    GameCustomImage* canvas = SpaceAstronaut::GetCanvas();
    EXPECT_TRUE(canvas->IsUsable()) << "not the old one (which may have left its address to it)";
    EXPECT_NE(canvas->renderTexture->Framebuffer(), 0u);
    EXPECT_FALSE(canvas->ownedBySprite);
    EXPECT_TRUE(ASTRONAUT_CANVAS_POOL.empty());
    SpaceAstronaut::ReturnCanvas(canvas);
}

// A greeting astronaut is mirrored half of the time, and its greeting hand is then on
// the other side: the upper half of the figure leans to the side of its raised arm. A frame of a
// plain and a mirrored one is kept for review.
TEST(SpaceAstronauts, AMirroredGreetingAstronautRaisesTheOtherHand) {
    SpaceStage stage;
    ASSERT_TRUE(stage.started);
    int mirrored = 0;
    HiAstronaut* plain = nullptr;
    HiAstronaut* flipped = nullptr;
    for (int i = 0; i < 400; ++i) {
        auto* a = new HiAstronaut(b2Vec2(-110, 0), b2Vec2(110, 140), 220);
        const bool m = a->sprite->flip == FLIP_X;
        mirrored += m;
        if (m && !flipped) {
            flipped = a;
        } else if (!m && !plain) {
            plain = a;
        } else {
            delete a;  // its canvas serves the next one
        }
    }
    EXPECT_NEAR(mirrored, 200, 40);
    ASSERT_TRUE(plain && flipped);

    // a hundred ticks on the wave has the arm out to the side
    for (int i = 0; i < 101; ++i) {
        plain->Update();
        flipped->Update();
        stage.Frame(0);
    }
    const float gap = 20;
    plain->Update();
    flipped->Update();
    plain->sprite->position.Set(-gap, 0);
    flipped->sprite->position.Set(gap, 0);
    plain->color = flipped->color = GameColor(1, 1, 1, 1);
    plain->sprite->angle = flipped->sprite->angle = 0;  // untilted
    const std::string path = stage.CaptureNextFrame("astronauts");
    stage.Frame(0, [&](GameGraphic* g) {
        plain->Draw(g);
        flipped->Draw(g);
    });
    delete plain;
    delete flipped;

    platform::Image shot;
    ASSERT_TRUE(shot.LoadPNG(path));
    // the backdrop-free screen is black: the figure is everything brighter, half opacity
    const float pixelsPerUnit = static_cast<float>(shot.Height()) / stage.camera->viewWorldHeight;
    auto lean = [&](float centreX) {
        double sum = 0, weight = 0;
        const int cx = shot.Width() / 2 + static_cast<int>(centreX * pixelsPerUnit);
        const int half = static_cast<int>(8 * pixelsPerUnit);
        for (int y = shot.Height() / 2 - half; y < shot.Height() / 2; ++y)  // the upper half
            for (int x = cx - half; x < cx + half; ++x) {
                const std::uint8_t* p =
                    shot.Data() + (static_cast<std::size_t>(y) * shot.Width() + x) * shot.Channels();
                const double v = p[0] + p[1] + p[2];
                sum += v * (x - cx);
                weight += v;
            }
        return weight > 0 ? sum / weight / pixelsPerUnit : 0.0;
    };
    const double left = lean(-gap), right = lean(gap);
    EXPECT_LT(left, -0.3) << "the plain one raises the hand on its left";
    EXPECT_GT(right, 0.3) << "the mirrored one on its right";
    EXPECT_NEAR(left, -right, 0.1) << "one is the other's mirror image";
}

// Figures keep moving sideways in slow motion, at the world speed.
TEST(SpaceAstronauts, FiguresMoveAtTheWorldSpeed) {
    SpaceStage stage(platform::Backend::Recording);
    WORLD_SPEED_RATIO = 0.25f;
    const b2Vec2 from(-110, 0), to(110, 50);
    HiAstronaut hi(from, to, 220);
    WavingAstronaut waving(from, to, 220);
    SpaceSatellite1 ship(from, to, 220);
    SpaceSatellite2 rocket(from, to, 220);
    struct Figure {
        const char* name;
        b2Vec2* position;
        b2Vec2 velocity;
        std::function<void()> update;
    } figures[] = {
        {"greeting astronaut", &hi.sprite->position, hi.velocity, [&] { hi.Update(); }},
        {"waving astronaut", &waving.sprite->position, waving.velocity, [&] { waving.Update(); }},
        {"ship", &ship.sprite->position, ship.velocity, [&] { ship.Update(); }},
        {"rocket", &rocket.hull->position, rocket.velocity, [&] { rocket.Update(); }},
    };
    for (Figure& f : figures) {
        const b2Vec2 before = *f.position;
        f.update();
        EXPECT_NEAR(f.position->x - before.x, 0.25f * f.velocity.x, 1e-4) << f.name;
        EXPECT_NEAR(f.position->y - before.y, 0.25f * f.velocity.y, 1e-4) << f.name;
        EXPECT_GT(f.velocity.x, 0) << f.name;
    }
    EXPECT_NEAR(hi.velocity.x * 2000, 220 + hi.sprite->width, 1e-2) << "crosses in 2000 ticks";
    EXPECT_NEAR(ship.velocity.x * 1000, 220 + ship.sprite->width, 1e-2) << "crosses in 1000 ticks";
    EXPECT_NEAR(rocket.velocity.Length() * 360, (to - from).Length(), 1e-2) << "flies its path in 360 ticks";
    EXPECT_NEAR(rocket.hull->angle, GameUtility::VecToRot(to - from) - 1.5708f, 1e-5) << "nose first";
}

}  // namespace
