/*
 * Draws text through TextDrawing into a recording renderer and checks the labels, sizes, colours
 * and positions that come out. DrawString queues a label with the font, size, style and colour set
 * before it, and Frame() runs the queue and returns the recorded draws. ResetDrawingID() then
 * makes the next strings reuse the labels from the start. The fixture makes its own renderer
 * current and redirects the asset root, and TearDown undoes both.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/TextDrawing.h"
#include "tests/support/base/TestFiles.h"

namespace {

// Text drawn into the recording renderer, with "Chalkduster.ttf" (a copy of Cabin Sketch)
// in a fresh asset root and a camera of scale 16.875 over a 1280 x 720 view.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = platform::FileUtils::AssetRoot();
        root = FontAssetRoot("text");
        platform::FileUtils::SetAssetRoot(root);
        platform::Renderer::MakeCurrent(&renderer);
        camera.InitGameCamera(1280, 720, nullptr);
        camera.zoom = 1;
        camera.worldScale = 1.6875f;
        camera.position = b2Vec2(0, 0);
        // Has to follow the zoom and world scale set above, since the camera's scale is worked out
        // from them: 1.6875 at zoom 1 gives 16.875.
        camera.UpdateCamera();
        text.camera = &camera;
    }
    void TearDown() override {
        // The renderer is a member and is destroyed with the fixture, so it must not stay current
        // after the test.
        platform::Renderer::MakeCurrent(nullptr);
        platform::FileUtils::SetAssetRoot(oldRoot);
    }
    // Runs the queue and returns the frame's draws.
    std::vector<const platform::RecordedCommand*> Frame() {
        renderer.Render(platform::ScreenView{0, 0, 1280, 720, 1280, 720});
        return renderer.Recording()->Draws();
    }
    std::string oldRoot, root;
    // Declared before the camera and the text, so it is destroyed after them; the camera likewise
    // outlives the text that points to it.
    platform::Renderer renderer{std::make_unique<platform::RecordingBackend>()};
    GameCamera camera;
    TextDrawing text;
};

TEST_F(TextTest, SizesBecomeLabelPixelsAndScales) {
    EXPECT_EQ(text.GetFontSize(), 6.0f);  // no font yet
    // Without a font there is nothing to draw with, so the call queues nothing.
    text.DrawString("nothing", b2Vec2(0, 0), 0, 0, 0);
    EXPECT_TRUE(Frame().empty());

    text.SetFont("Chalkduster.ttf");
    text.SetFontSize(3);
    TextFont* f = text.currentFont;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fontType, FONT_TYPE_TTF);
    EXPECT_EQ(f->path, "GameData/Font/Chalkduster.ttf");
    // A size of 3 units counts as 30 pixels. The label is made at the base size of 60 and shrunk
    // by 30 / 60 = 0.5, so changing the size needs no new label size.
    EXPECT_EQ(f->fontSize, 30.0f);
    EXPECT_EQ(f->baseSize, 60.0f);
    EXPECT_EQ(f->labelScale, 0.5f);
    EXPECT_FLOAT_EQ(camera.scale, 16.875f);
    text.DrawString("Play", b2Vec2(1, 2), 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    ASSERT_NE(f->currentLabel, nullptr);
    // The label's own 0.5 times the camera: 0.5 * 16.875 / 10 = 0.84375, which is 27/32.
    EXPECT_FLOAT_EQ(f->currentLabel->Scale(), 27.0f / 32.0f);
    EXPECT_EQ(f->currentLabel->FontSize(), 60);
    // The measured size is in world units. It takes in the label scale but not the camera's, so
    // layout code can use it at any zoom.
    EXPECT_FLOAT_EQ(f->latestTextWidth, 0.5f * f->currentLabel->ContentWidth() * WORLD_RATIO);
    EXPECT_FLOAT_EQ(f->latestTextHeight, 0.5f * f->currentLabel->ContentHeight() * WORLD_RATIO);
    EXPECT_GT(f->latestTextWidth, 1.0f);
    // The same name selects the same font again.
    text.SetFont("Other.fnt");
    EXPECT_EQ(text.currentFont->fontType, FONT_TYPE_BITMAP);
    text.SetFont("Chalkduster.ttf");
    EXPECT_EQ(text.currentFont, f);
    EXPECT_EQ(text.fonts.size(), 2u);
}

TEST_F(TextTest, PoolsKeepTheirLabelsAndStartOverEachFrame) {
    text.SetFont("Chalkduster.ttf");
    text.SetFontSize(2);
    std::vector<platform::TextLabel*> first;
    for (int i = 0; i < 20; ++i) {
        // Each string takes the next label of the pool, so twenty strings in one frame need twenty
        // labels.
        text.DrawString(("Line " + std::to_string(i)).c_str(), b2Vec2(0, i), 0, 0, 0);
        first.push_back(text.currentFont->currentLabel);
    }
    EXPECT_EQ(Frame().size(), 20u);
    text.ResetDrawingID();
    for (int i = 0; i < 5; ++i) {
        text.DrawString(("Line " + std::to_string(i)).c_str(), b2Vec2(0, i), 0, 0, 0);
        EXPECT_EQ(text.currentFont->currentLabel, first[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Frame().size(), 5u);
    ASSERT_EQ(text.currentFont->pools.size(), 1u);
    // The pool does not shrink: 20 labels stay ready while count tells that 5 are in use this
    // frame.
    EXPECT_EQ(text.currentFont->pools[0]->labels.size(), 20u);
    EXPECT_EQ(text.currentFont->pools[0]->count, 5);
    // Another base size, bold or outline takes another pool.
    text.SetFontBold(true);
    text.DrawString("Bold", b2Vec2(0, 0), 0, 0, 0);
    text.SetFontOutline(true);
    text.DrawString("Both", b2Vec2(0, 0), 0, 0, 0);
    text.SetFontSizeBase(3);
    text.DrawString("Base", b2Vec2(0, 0), 0, 0, 0);
    // Styles add up, as nothing turns them off: plain, bold, bold with outline, and the last again
    // at base size 3, whose labels are 30 pixels.
    EXPECT_EQ(text.currentFont->pools.size(), 4u);
    EXPECT_TRUE(text.currentFont->currentLabel->HasOutline());
    EXPECT_TRUE(text.currentFont->currentLabel->IsBold());
    EXPECT_EQ(text.currentFont->currentLabel->FontSize(), 30);
}

TEST_F(TextTest, ColoursAreClampedAndPremultiplied) {
    struct Case {
        GameColor in;
        std::uint8_t out[4];
    } cases[] = {
        {GameColor(1, 1, 1, 0.5f), {255, 255, 255, 127}},
        {GameColor(2, -1, std::nanf(""), 0.25f), {255, 0, 0, 63}},
        {GameColor(0.5f, 0.2f, 1, 7), {127, 51, 255, 255}},
    };
    text.SetFont("Chalkduster.ttf");
    for (const Case& c : cases) {
        text.SetDrawColor(c.in);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(text.color[k], c.out[k]) << k;
        text.DrawString("Tint", b2Vec2(0, 0), 0, 0, 0);
        auto draws = Frame();
        ASSERT_EQ(draws.size(), 1u);
        float a = c.out[3] / 255.0f;
        for (int v = 0; v < 4; ++v) {
            // Colour is multiplied by alpha, so the first case gives red 127 / 255, about 0.498.
            // There are four floats per vertex, with alpha last.
            EXPECT_FLOAT_EQ(draws[0]->draw.colors[v * 4 + 0], c.out[0] / 255.0f * a);
            EXPECT_FLOAT_EQ(draws[0]->draw.colors[v * 4 + 3], a);
        }
        text.ResetDrawingID();
    }
}

// Where the label's corners land on the screen, through its queued transform.
b2Vec2 Corner(const platform::RecordedCommand& c, int vertex) {
    float x = 0, y = 0, z = 0;
    c.draw.transform.Apply(c.draw.vertices[vertex * 3], c.draw.vertices[vertex * 3 + 1], 0, x, y, z);
    return b2Vec2(x, y);
}

TEST_F(TextTest, AlignmentPutsTheNamedCornerAtThePosition) {
    text.SetFont("Chalkduster.ttf");
    text.SetFontSize(4);
    b2Vec2 pos(3, -2);
    // The camera's own conversion gives the expected point, so the test follows any view set up by
    // the fixture.
    b2Vec2 screen = camera.ConvertWorldToScreen(pos);
    struct Case {
        int h, v;
        int vertex;  // 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right
    } cases[] = {{TEXT_HALIGN_RIGHT, TEXT_VALIGN_BOTTOM, 1},
                 {TEXT_HALIGN_LEFT, TEXT_VALIGN_TOP, 2},
                 {TEXT_HALIGN_LEFT, TEXT_VALIGN_BOTTOM, 0},
                 {TEXT_HALIGN_RIGHT, TEXT_VALIGN_TOP, 3}};
    for (const Case& c : cases) {
        text.DrawString("Corner", pos, 0, c.h, c.v);
        auto draws = Frame();
        ASSERT_EQ(draws.size(), 1u);
        b2Vec2 at = Corner(*draws[0], c.vertex);
        EXPECT_NEAR(at.x, screen.x, 0.01f) << c.h << c.v;
        EXPECT_NEAR(at.y, screen.y, 0.01f) << c.h << c.v;
        text.ResetDrawingID();
    }
    // Centred (any other value), turned a quarter counter-clockwise: the middle stays put
    // and the label's width now runs up the screen.
    text.DrawString("Turn", pos, 1.5708f, 7, 9);
    auto draws = Frame();
    ASSERT_EQ(draws.size(), 1u);
    b2Vec2 bl = Corner(*draws[0], 0), tr = Corner(*draws[0], 3);
    // The average of two opposite corners is the label's middle, whatever the angle.
    EXPECT_NEAR(0.5f * (bl.x + tr.x), screen.x, 0.05f);
    EXPECT_NEAR(0.5f * (bl.y + tr.y), screen.y, 0.05f);
    b2Vec2 br = Corner(*draws[0], 1);
    // The bottom edge now stands upright: its right end lies above its left end, at the same x.
    EXPECT_GT(br.y - bl.y, 10);
    EXPECT_NEAR(br.x, bl.x, 0.1f);
}

// A font file that does not open is named on stderr once and counted; a default stands in.
TEST_F(TextTest, ChineseAndMissingFontsStillDraw) {
    text.SetFont("Chalkduster.ttf");
    text.SetFontSize(3);
    text.DrawString("\xE7\x82\xB9\xE5\x87\xBB\xE5\xBC\x80\xE5\xA7\x8B", b2Vec2(0, 0), 0, 1, 1);  // 点击开始
    EXPECT_GT(text.currentFont->latestTextWidth, 5.0f);
    EXPECT_EQ(text.FailedFontCount(), 0);
    platform::FileUtils::WriteFileAtomic(root + "/GameData/Font/Broken.ttf", "not a font");
    ::testing::internal::CaptureStderr();
    for (const char* name : {"NoSuchFont.ttf", "NoSuchFont.fnt", "Broken.ttf", "NoSuchFont.ttf"}) text.SetFont(name);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Four names but three failures: the second NoSuchFont.ttf is already known, while the same
    // name ending in .fnt counts as a font of its own.
    EXPECT_EQ(text.FailedFontCount(), 3);
    EXPECT_NE(err.find("Font/NoSuchFont.ttf: missing"), std::string::npos) << err;
    EXPECT_NE(err.find("Font/NoSuchFont.fnt: missing"), std::string::npos) << err;
    EXPECT_NE(err.find("Font/Broken.ttf: not a font"), std::string::npos) << err;
    for (const char* name : {"NoSuchFont.ttf", "NoSuchFont.fnt"}) {
        text.SetFont(name);
        text.SetFontSize(3);
        text.DrawString("Hello", b2Vec2(0, 0), 0, 1, 1);
        EXPECT_GT(text.currentFont->latestTextWidth, 1.0f) << name;
    }
    // The Chinese string and the two greetings; Broken.ttf was selected but nothing was drawn with
    // it.
    EXPECT_EQ(Frame().size(), 3u);
}

}  // namespace
