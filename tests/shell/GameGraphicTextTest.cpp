/*
 * Checks how the drawing layer turns a font size, a base size and style flags into a label, and
 * what a call leaves behind. The fixture makes a recording renderer current and sets up a camera.
 * Tests then pick a font, draw a string, and read both the label just used and the font's own
 * settings, which must survive the call.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "tests/support/base/TestFiles.h"

namespace {

// The drawing layer's text calls over the recording renderer, "Chalkduster.ttf" being a
// copy of Cabin Sketch in a fresh asset root.
class GraphicText : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = platform::FileUtils::AssetRoot();
        std::string root = FontAssetRoot("graphic-text");
        platform::FileUtils::SetAssetRoot(root);
        platform::Renderer::MakeCurrent(&renderer);
        camera.InitGameCamera(1280, 720, nullptr);
        camera.worldScale = 1.6875f;
        camera.UpdateCamera();
        graphic.InitGameGraphic(&camera);
    }
    // Runs before the members are destroyed, so no renderer is current while graphic, camera and
    // then renderer go. The asset root is shared beyond this fixture, hence the restore.
    void TearDown() override {
        platform::Renderer::MakeCurrent(nullptr);
        platform::FileUtils::SetAssetRoot(oldRoot);
    }
    TextFont* Font() { return graphic.textDrawing.currentFont; }
    // Look this up again after each draw, since a draw may switch labels: the first test sees size
    // 30, then 60.
    platform::TextLabel* Label() { return Font()->currentLabel; }
    std::string oldRoot;
    platform::Renderer renderer{std::make_unique<platform::RecordingBackend>()};
    GameCamera camera;
    GameGraphic graphic;
};

TEST_F(GraphicText, PlainSizeRendersAtTheRealSizeAndRestoresTheBase) {
    graphic.SetFont("Chalkduster.ttf", 3);
    EXPECT_EQ(Font()->fontSize, 30.0f);
    // Size 3 gives 30 against a base of 60, so the label is scaled by 30 / 60 = 0.5.
    EXPECT_EQ(Font()->labelScale, 0.5f);
    graphic.DrawString("Real", b2Vec2(0, 0), 0, 1, 1, true, true, true);
    EXPECT_EQ(Label()->FontSize(), 30);
    EXPECT_TRUE(Label()->IsBold());
    EXPECT_TRUE(Label()->HasOutline());
    // A label built at 30 already has the wanted size, so its factor is 1.0 instead of 0.5.
    EXPECT_FLOAT_EQ(Label()->Scale(), 1.0f * camera.scale * 0.1f);
    EXPECT_FLOAT_EQ(graphic.GetLatestTextWidth(), Label()->ContentWidth() * 0.1f);
    EXPECT_EQ(Font()->baseSize, 60.0f);
    EXPECT_EQ(Font()->labelScale, 0.5f);
    EXPECT_FALSE(Font()->bold);
    EXPECT_FALSE(Font()->outline);

    graphic.DrawString("Pooled", b2Vec2(0, 0), 0, 1, 1, false, true, false);
    EXPECT_EQ(Label()->FontSize(), 60);
    EXPECT_TRUE(Label()->HasOutline());
    EXPECT_FALSE(Font()->outline);
}

TEST_F(GraphicText, ABaseSizeForOneCallIsRestored) {
    graphic.SetFont("Chalkduster.ttf", 2);
    graphic.textDrawing.SetFontBold(true);
    graphic.DrawString("Base", b2Vec2(0, 0), 0, 0, 0, 4.0f, false, true);
    EXPECT_EQ(Label()->FontSize(), 40);
    EXPECT_FALSE(Label()->IsBold());
    EXPECT_TRUE(Label()->HasOutline());
    // Size 2 wants 20 and the label was built at 40, so the factor is 20 / 40 = 0.5.
    EXPECT_FLOAT_EQ(Label()->Scale(), 0.5f * camera.scale * 0.1f);
    EXPECT_EQ(Font()->baseSize, 60.0f);
    EXPECT_TRUE(Font()->bold);
    EXPECT_FALSE(Font()->outline);
    // A base size of 0 or below: the flags only, the base stays.
    graphic.textDrawing.SetFontSizeBase(0);
    graphic.DrawString("Flags", b2Vec2(0, 0), 0, 0, 0, 4.0f, false, false);
    EXPECT_EQ(Font()->baseSize, 0.0f);
    // The call passed false for bold, yet the font's own setting is back afterwards.
    EXPECT_TRUE(Font()->bold);
}

TEST_F(GraphicText, TextTakesTheDrawingColourAndSizesStayAfterTheFrame) {
    graphic.SetFont("Chalkduster.ttf", 3);
    graphic.SetColor(1, 1, 1, 0.5f);
    graphic.DrawString("Half", b2Vec2(0, 0), 0, 1, 1);
    const std::uint8_t* c = Label()->Color();
    EXPECT_EQ(c[0], 255);
    // 0.5 * 255 is 127.5, and the fraction is cut off rather than rounded up.
    EXPECT_EQ(c[3], 127);
    float w = graphic.GetLatestTextWidth(), h = graphic.GetLatestTextHeight();
    EXPECT_GT(w, 1.0f);
    EXPECT_GT(h, 1.0f);
    graphic.ResetDrawingID();  // the next frame
    EXPECT_EQ(graphic.GetLatestTextWidth(), w);
    // The reset empties the pool's count but leaves the last measured size readable.
    EXPECT_EQ(graphic.textDrawing.fonts[0]->pools[0]->count, 0);
    camera.zoom = 2;  // independent of the zoom
    camera.UpdateCamera();
    graphic.DrawString("Half", b2Vec2(0, 0), 0, 1, 1);
    EXPECT_FLOAT_EQ(graphic.GetLatestTextWidth(), w);
}

}  // namespace
