// The drawing layer on the headless GL host, read back from off-screen images.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Host.h"
#include "platform/RenderTarget.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "tests/support/DrawStage.h"

namespace {

// Channels are ints rather than bytes so that -1 can mark a failed read.
struct Rgba {
    int r, g, b, a;
};

// Pixel of an off-screen image at a fraction of its width and height from the top-left.
Rgba At(GameCustomImage& img, float fx, float fyFromTop) {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(img.renderTexture->ReadPixels(px));
    // EXPECT_TRUE does not stop the function, so this guards the indexing below. The -1 alpha
    // cannot pass for the 255 that the tests expect.
    if (px.empty()) return {-1, -1, -1, -1};
    const int x = static_cast<int>(fx * img.pixelWidth);
    // With 96 rows and a fraction of 0.2, the row from the top is 19 and the row in memory is 95 -
    // 19 = 76.
    const int y = img.pixelHeight - 1 - static_cast<int>(fyFromTop * img.pixelHeight);  // rows are bottom-up
    const std::uint8_t* p = &px[static_cast<std::size_t>(y * img.pixelWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Three steps of 255 are allowed per channel for rounding in blending and storage; the text names
// the sample that failed.
void ExpectNear(Rgba got, Rgba want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 3) << what;
    EXPECT_NEAR(got.g, want.g, 3) << what;
    EXPECT_NEAR(got.b, want.b, 3) << what;
    EXPECT_NEAR(got.a, want.a, 3) << what;
}

class GraphicGL : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.started) << stage.host->LastError(); }
    // Targets of the screen's size, so the screen camera maps onto them unchanged.
    DrawStage stage{platform::Backend::Headless, 160, 96};
    // Bound to a member of stage, so stage has to be declared first.
    GameGraphic& g = stage.graphic;
    float W() const { return WORLD_WIDTH; }
    float H() const { return WORLD_HEIGHT; }
};

TEST_F(GraphicGL, OffScreenImageDrawnWithFlipNoneIsUpright) {
    GameImage* white = stage.Solid(4, 4, {255, 255, 255, 255});
    GameCustomImage picture(160, 96), shown(160, 96), flipped(160, 96);
    // the picture: red upper half, blue lower half
    g.PushTargetDraw(&picture);
    g.SetColor(1, 0, 0, 1);
    // World y points up: a quad of height H/2 centred at H/4 covers exactly the upper half.
    g.Draw(white, b2Vec2(0, H() / 4), W(), H() / 2);
    g.SetColor(0, 0, 1, 1);
    g.Draw(white, b2Vec2(0, -H() / 4), W(), H() / 2);
    g.PopTargetDraw();
    // White leaves the picture's own colours unchanged when it is drawn as a texture; the blue set
    // above would tint it.
    g.SetColor(1, 1, 1, 1);
    g.PushTargetDraw(&shown);
    g.Draw(&picture, b2Vec2(0, 0), W(), H(), 0, b2Vec2(0, 0), 0, FLIP_NONE);
    g.PopTargetDraw();
    g.PushTargetDraw(&flipped);
    g.Draw(&picture, b2Vec2(0, 0), W(), H(), 0, b2Vec2(0, 0), 0, FLIP_Y);
    g.PopTargetDraw();
    // Draw calls are queued until here, so pixels can be read only afterwards, and the images must
    // still exist at this point.
    stage.Render();
    ExpectNear(At(picture, 0.5f, 0.2f), {255, 0, 0, 255}, "picture top");
    ExpectNear(At(shown, 0.5f, 0.2f), {255, 0, 0, 255}, "FLIP_NONE top");
    ExpectNear(At(shown, 0.5f, 0.8f), {0, 0, 255, 255}, "FLIP_NONE bottom");
    ExpectNear(At(flipped, 0.5f, 0.2f), {0, 0, 255, 255}, "FLIP_Y top");
}

TEST_F(GraphicGL, TargetAResumesWithoutClearingAfterBIsPopped) {
    GameImage* white = stage.Solid(4, 4, {255, 255, 255, 255});
    GameCustomImage a(160, 96), b(160, 96);
    g.PushTargetDraw(&a);
    g.SetColor(1, 0, 0, 1);
    g.Draw(white, b2Vec2(-W() / 4, 0), W() / 2, H());  // left half red
    g.PushTargetDraw(&b);
    g.SetColor(0, 1, 0, 1);
    g.Draw(white, b2Vec2(0, 0), W(), H());
    // Popping B makes A the target again. If A were cleared on that return, the red half drawn
    // earlier would be lost.
    g.PopTargetDraw();
    g.SetColor(0, 0, 1, 1);
    g.Draw(white, b2Vec2(W() / 4, 0), W() / 2, H());  // right half blue, after B
    g.PopTargetDraw();
    stage.Render();
    ExpectNear(At(a, 0.25f, 0.5f), {255, 0, 0, 255}, "drawn into A before B");
    ExpectNear(At(a, 0.75f, 0.5f), {0, 0, 255, 255}, "drawn into A after B");
    ExpectNear(At(b, 0.25f, 0.5f), {0, 255, 0, 255}, "B");
}

TEST_F(GraphicGL, HalfTransparentQuadBlendsAsPremultiplied) {
    GameImage* white = stage.Solid(4, 4, {255, 255, 255, 255});
    // a texture with half alpha of its own: premultiplied at upload
    GameImage* halfGreen = stage.Solid(4, 4, {0, 255, 0, 128});
    GameCustomImage t(160, 96);
    g.PushTargetDraw(&t);
    g.SetColor(0, 0, 1, 1);
    g.Draw(white, b2Vec2(0, 0), W(), H());
    g.SetColor(1, 0, 0, 0.5f);
    // Red is multiplied by its alpha to 0.5 and added to the blue, which keeps 1 - 0.5 of itself:
    // about (128, 0, 127). Alpha becomes 0.5 + 0.5 = 1.
    g.Draw(white, b2Vec2(-W() / 4, 0), W() / 2, H());
    g.SetColor(1, 1, 1, 1);
    // Here the half alpha comes from the texels: 128 / 255 is about 0.502, which leaves green 128
    // and blue 127.
    g.Draw(halfGreen, b2Vec2(W() / 4, 0), W() / 2, H());
    g.PopTargetDraw();
    stage.Render();
    ExpectNear(At(t, 0.25f, 0.5f), {128, 0, 127, 255}, "colour alpha");
    ExpectNear(At(t, 0.75f, 0.5f), {0, 128, 127, 255}, "texture alpha");
}

}  // namespace
