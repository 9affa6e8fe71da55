// Drawing through OpenGL ES 2.0 on the headless (offscreen) host, read back from targets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Host.h"
#include "platform/Image.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "tests/support/base/TestFiles.h"
#include "tests/support/base/TestHost.h"

namespace {

// Opens a render view and nothing else: with no scene running, what gets drawn is just what a test
// hands to the renderer.
class ViewApp : public platform::ApplicationDelegate {
public:
    bool ApplicationDidFinishLaunching() override { return platform::Host::Current()->CreateRenderView("gl-test"); }
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}
};

struct Rgba {
    int r, g, b, a;
};

// Gives each test a fresh host and an order to follow: BeginTarget, Draw and EndTarget queue work,
// Render carries it out, and only then does At see the pixels. Textures and targets are locals of
// the test body, so they are released before TearDown destroys the host.
class GLRender : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<platform::Host>(TestHostConfig(platform::Backend::Headless, 64, 32));
        ASSERT_TRUE(host->Launch(&app)) << host->LastError();
        renderer = host->GetRenderer();
        // A fatal failure in SetUp keeps the test body from running, so tests use renderer without
        // a null check.
        ASSERT_TRUE(renderer && renderer->UsesGL());
    }
    void TearDown() override { host.reset(); }

    // A quad covering (x0, y0)-(x1, y1) with uv (u0, v0)-(u1, v1) and one premultiplied colour.
    platform::DrawCommand Rect(platform::Texture* t, float x0, float y0, float x1, float y1, Rgba c, float u0 = 0,
                               float v0 = 0, float u1 = 1, float v1 = 1) {
        // The texture is stored as a bare pointer, so the caller has to keep its shared_ptr until
        // Render is done. Colours are divided by 255 but not multiplied by alpha: half-transparent
        // red must come in as (128, 0, 0, 128).
        platform::DrawCommand d;
        d.texture = t;
        d.vertexCount = 4;
        const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y0, y1};
        const float us[4] = {u0, u0, u1, u1}, vs[4] = {v0, v1, v0, v1};
        for (int i = 0; i < 4; ++i) {
            d.vertices[i * 3] = xs[i];
            d.vertices[i * 3 + 1] = ys[i];
            d.texCoords[i * 2] = us[i];
            d.texCoords[i * 2 + 1] = vs[i];
            d.colors[i * 4] = c.r / 255.0f;
            d.colors[i * 4 + 1] = c.g / 255.0f;
            d.colors[i * 4 + 2] = c.b / 255.0f;
            d.colors[i * 4 + 3] = c.a / 255.0f;
        }
        return d;
    }
    // One white texel leaves the vertex colour unchanged at any texture coordinate, so expected
    // pixels follow from the colours alone.
    std::shared_ptr<platform::Texture> White() {
        const std::uint8_t w[4] = {255, 255, 255, 255};
        return platform::Texture::Create(1, 1, w);
    }
    // View and viewport have the same size as the host's screen, so one design unit is one pixel.
    void Render() {
        platform::ScreenView v;
        v.viewportWidth = 64;
        v.viewportHeight = 32;
        v.designWidth = 64;
        v.designHeight = 32;
        renderer->Render(v);
    }
    // Pixel (x, y) of a target, y from the bottom.
    static Rgba At(const platform::RenderTarget& t, int x, int y) {
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(t.ReadPixels(px));
        // A failed read has already been reported without stopping the test; -1 lies outside the
        // range of a colour, so the comparison fails too instead of indexing an empty vector.
        if (px.empty()) return {-1, -1, -1, -1};
        const std::uint8_t* p = &px[static_cast<std::size_t>(y * t.Width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    ViewApp app;
    std::unique_ptr<platform::Host> host;
    platform::Renderer* renderer = nullptr;
};

void ExpectNear(Rgba got, Rgba want, const char* what, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
    EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

TEST_F(GLRender, HalfTransparentQuadBlendsAsPremultiplied) {
    auto white = White();
    auto target = platform::RenderTarget::Create(16, 16);
    ASSERT_TRUE(target);
    renderer->BeginTarget(target, true);
    renderer->Draw(Rect(white.get(), 0, 0, 16, 16, {0, 0, 255, 255}));
    // Blending this colour as straight alpha would halve the red again, to about 64, so the check
    // for 128 tells the two apart.
    renderer->Draw(Rect(white.get(), 0, 0, 8, 16, {128, 0, 0, 128}));  // red at alpha 0.5, premultiplied
    renderer->EndTarget(target);
    Render();
    // src + dst x (1 - 0.5): (128, 0, 127, 255)
    ExpectNear(At(*target, 2, 8), {128, 0, 127, 255}, "blended half");
    ExpectNear(At(*target, 12, 8), {0, 0, 255, 255}, "untouched half");
}

// A short quad (a sprite's) covers the same pixels in the same colour as the same quad
// written out in full, turned, scaled and moved.
TEST_F(GLRender, AShortQuadDrawsAsItsFullForm) {
    auto white = White();
    platform::DrawCommand q;
    q.texture = white.get();
    q.vertexCount = 4;
    q.quad = true;
    q.shape.halfWidth = 3;
    // A 6 x 3 quad, doubled to 12 x 6 around (12, 10); its corners lie about 6.7 from the centre,
    // so it fits in the 24 x 20 target at any angle.
    q.shape.halfHeight = 1.5f;
    q.shape.color[0] = q.shape.color[3] = 1;  // opaque red
    const float turn = 0.6f, c = std::cos(turn), s = std::sin(turn);
    float* m = q.transform.m;
    // Column-major: entries 0 and 1 are the turned x axis, 4 and 5 the y axis, 12 and 13 the
    // position.
    m[0] = 2 * c, m[1] = 2 * s, m[4] = -2 * s, m[5] = 2 * c, m[12] = 12, m[13] = 10;
    m[10] = 7;  // not part of a short quad's transform: never read
    const float uv[8] = {0, 1, 0, 0, 1, 1, 1, 0};
    std::copy(uv, uv + 8, q.texCoords);
    platform::DrawCommand full = q;
    // The copy drops the odd z scale before Expand, so the two commands should differ only in
    // form.
    full.transform.m[10] = 1;
    full.Expand();
    std::vector<std::uint8_t> pixels[2];
    for (int k = 0; k < 2; ++k) {
        auto target = platform::RenderTarget::Create(24, 20);
        ASSERT_TRUE(target);
        renderer->BeginTarget(target, true);
        renderer->Draw(k == 0 ? q : full);
        renderer->EndTarget(target);
        Render();
        ASSERT_TRUE(target->ReadPixels(pixels[k]));
    }
    // No tolerance here: both forms have to give the same bytes. The count after it guards against
    // two equally empty pictures.
    EXPECT_EQ(pixels[0], pixels[1]);
    int red = 0;
    for (std::size_t i = 0; i < pixels[0].size(); i += 4) red += pixels[0][i] > 200;
    EXPECT_GT(red, 40);  // about 6 x 3 x 4 = 72 pixels of the 480
    EXPECT_LT(red, 110);
}

TEST_F(GLRender, ATargetResumedWithoutClearKeepsWhatItHeld) {
    auto white = White();
    auto a = platform::RenderTarget::Create(16, 16);
    auto b = platform::RenderTarget::Create(8, 8);
    renderer->BeginTarget(a, true);
    renderer->Draw(Rect(white.get(), 0, 0, 16, 16, {255, 0, 0, 255}));
    renderer->EndTarget(a);
    renderer->BeginTarget(b, true);
    renderer->Draw(Rect(white.get(), 0, 0, 8, 8, {0, 0, 255, 255}));
    renderer->EndTarget(b);
    // Passing false resumes a after b was drawn in between; (10, 10) lies outside the new 4 x 4
    // square and must still be red.
    renderer->BeginTarget(a, false);
    renderer->Draw(Rect(white.get(), 0, 0, 4, 4, {0, 255, 0, 255}));
    renderer->EndTarget(a);
    Render();
    ExpectNear(At(*a, 10, 10), {255, 0, 0, 255}, "kept");
    ExpectNear(At(*a, 1, 1), {0, 255, 0, 255}, "drawn after resuming");
    ExpectNear(At(*b, 4, 4), {0, 0, 255, 255}, "the other target");
}

TEST_F(GLRender, RepeatWrapsForPowerOfTwoAndOtherSizes) {
    // one row of red, green, blue (3 wide: not a power of two) and of red, green (2 wide)
    const std::uint8_t rgb[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    auto npot = platform::Texture::Create(3, 1, rgb);
    auto pot = platform::Texture::Create(2, 1, rgb);
    npot->SetParameters(false, true);
    pot->SetParameters(false, true);
    // OpenGL ES 2.0 on its own repeats only power-of-two textures, so the 3-wide one has its
    // wrapping done in the shader.
    EXPECT_TRUE(npot->NeedsShaderWrap());
    EXPECT_FALSE(pot->NeedsShaderWrap());
    auto target = platform::RenderTarget::Create(12, 2);
    renderer->BeginTarget(target, true);
    renderer->Draw(Rect(npot.get(), 0, 0, 12, 1, {255, 255, 255, 255}, 0, 0, 4, 1));  // 4 repeats of 3 texels
    renderer->Draw(Rect(pot.get(), 0, 1, 12, 2, {255, 255, 255, 255}, 0, 0, 6, 1));   // 6 repeats of 2 texels
    renderer->EndTarget(target);
    Render();
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const Rgba three[3] = {red, green, blue};
    const Rgba two[2] = {red, green};
    for (int x = 0; x < 12; ++x) {
        // Pixel centres decide the texel: at x = 4, u is 4.5 / 3 = 1.5, whose fraction 0.5 falls
        // in the middle texel, green, as 4 % 3 = 1 says.
        ExpectNear(At(*target, x, 0), three[x % 3], "npot", 3);
        ExpectNear(At(*target, x, 1), two[x % 2], "pot", 3);
    }
}

TEST_F(GLRender, SavesATargetAsPngAndCapturesTheScreen) {
    auto white = White();
    auto target = platform::RenderTarget::Create(4, 2);
    renderer->BeginTarget(target, true);
    renderer->Draw(Rect(white.get(), 0, 1, 4, 2, {255, 255, 0, 255}));  // top row yellow
    // Over the cleared target this stays (0, 0, 128, 128); undoing the alpha for the file gives
    // blue 128 x 255 / 128 = 255.
    renderer->Draw(Rect(white.get(), 0, 0, 4, 1, {0, 0, 128, 128}));    // bottom row half blue
    renderer->EndTarget(target);
    std::string dir = FreshTestDir("gl-save");
    bool ok = false;
    renderer->SaveTarget(target, dir + "/t.png", [&](bool r) { ok = r; });
    target.reset();  // dropped before the queue runs, as the screenshot does
    Render();
    ASSERT_TRUE(ok);
    platform::Image img;
    ASSERT_TRUE(img.LoadPNG(dir + "/t.png"));
    ASSERT_EQ(img.Width(), 4);
    ASSERT_EQ(img.Channels(), 4);
    const std::uint8_t* top = img.Data();
    const std::uint8_t* bottom = img.Data() + 4 * 4;
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[2], 0);
    EXPECT_NEAR(bottom[2], 255, 2);  // written with straight alpha
    EXPECT_NEAR(bottom[3], 128, 1);

    // The host's capture of a frame: the quad drawn in the lower-left quarter of the screen.
    renderer->Draw(Rect(white.get(), 0, 0, 32, 16, {0, 255, 0, 255}));
    host->CaptureNextFrame(dir + "/screen.png");
    host->RunFrame(1.0f / 60);
    ASSERT_TRUE(host->CaptureWritten()) << host->CaptureError();
    // Loading again replaces the picture, so top and bottom must not be read from here on.
    ASSERT_TRUE(img.LoadPNG(dir + "/screen.png"));
    ASSERT_EQ(img.Width(), 64);
    ASSERT_EQ(img.Height(), 32);
    auto px = [&](int x, int yFromTop) { return img.Data() + (yFromTop * 64 + x) * img.Channels(); };
    EXPECT_EQ(px(5, 28)[1], 255);  // lower left: green
    EXPECT_EQ(px(5, 28)[0], 0);
    EXPECT_EQ(px(50, 5)[1], 0);  // upper right: the black clear
    EXPECT_EQ(px(50, 5)[3], 255);
}

}  // namespace
