#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "tests/support/DrawStage.h"
#include "tests/support/base/TestFiles.h"

namespace {

// A packaged data folder with an image list and some pictures, as the asset root.
class ImageAssets : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = platform::FileUtils::AssetRoot();
        root = FreshTestDir("image-assets");
        home = FreshTestDir("image-home");
        platform::FileUtils::SetAssetRoot(root);
        platform::FileUtils::SetWritableDir(home);
    }
    void TearDown() override { platform::FileUtils::SetAssetRoot(oldRoot); }
    void List(const std::string& text) {
        platform::FileUtils::MakeDirectories(root + "/GameData/Graphic");
        platform::FileUtils::WriteFileAtomic(root + "/GameData/Graphic/image_data.dat", text);
    }
    void Picture(const std::string& name, int w, int h) {
        WriteTestPng(root + "/GameData/Graphic/" + name + ".png", w, h, [](int, int) { return Px{1, 2, 3, 255}; });
    }
    DrawStage stage;  // a recording host, so textures can be made
    std::string oldRoot, root, home;
};

TEST_F(ImageAssets, RegistersListedImagesAndFallsBackToTheFirst) {
    List("a\n\nsub/b\nc\nbroken\n");
    Picture("a", 10, 20);
    Picture("c", 4, 4);  // sub/b has no file
    platform::FileUtils::WriteFileAtomic(root + "/GameData/Graphic/broken.png", "\x89PNG\r\n\x1a\n garbage");
    GameImageManager m;
    m.InitGameImageManager();
    EXPECT_EQ(m.names, (std::vector<std::string>{"a", "sub/b", "c", "broken"}));
    m.LoadALLResource();
    ASSERT_EQ(m.images.size(), 2u);
    GameImage* a = m.GetImageByName("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(a->pixelWidth, 10);
    EXPECT_FLOAT_EQ(a->worldHeight, 2);
    EXPECT_NE(a->textureId, 0u);
    EXPECT_EQ(a->pixels, nullptr);  // pixels are not kept for listed images
    EXPECT_EQ(m.GetImageByName("c")->name, "c");
    EXPECT_EQ(m.FallbackCount(), 0);
    EXPECT_EQ(m.GetImageByName("sub/b"), a);
    EXPECT_EQ(m.GetImageByName("broken"), a);
    EXPECT_EQ(m.GetImageByName("A"), a);  // case-sensitive
    EXPECT_EQ(m.FallbackCount(), 3);      // each lookup that fell back, found ones not counted
    m.GetImageByName("a");
    EXPECT_EQ(m.FallbackCount(), 3);

    GameImage* loose = m.LoadImage("c");  // not registered: the caller owns it
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(m.images.size(), 2u);
    delete loose;
    EXPECT_EQ(m.LoadImage("sub/b"), nullptr);
    EXPECT_EQ(m.LoadImage("broken"), nullptr);
}

TEST_F(ImageAssets, WindowsLineEndsAndAMissingListRegisterNothing) {
    GameImageManager none;
    none.InitGameImageManager();
    none.LoadALLResource();
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.GetImageByName("a"), nullptr);
    EXPECT_EQ(none.FallbackCount(), 1);

    List("a\r\nc\r\n");
    Picture("a", 2, 2);
    Picture("c", 2, 2);
    GameImageManager m;
    m.InitGameImageManager();
    ASSERT_EQ(m.names.size(), 2u);
    EXPECT_EQ(m.names[0], "a\r");
    m.LoadALLResource();
    EXPECT_TRUE(m.images.empty());
}

// Every picture that does not load is one line on stderr naming its file and why, counted
// once, so a damaged GameData shows; a name listed again is loaded once and its first
// entry answers; a name leading out of GameData opens nothing there.
TEST_F(ImageAssets, FailedLoadsAreNamedAndCountedAndRepeatsLoadOnce) {
    for (const char* outside : {"/outside.png", "/GameData/outside.png"})  // what the two escapes name
        WriteTestPng(root + outside, 3, 3, [](int, int) { return Px{9, 9, 9, 255}; });
    List("a\nmissing\nbroken\na\nbroken\n../../outside\n../outside\na\n");
    Picture("a", 10, 20);
    platform::FileUtils::WriteFileAtomic(root + "/GameData/Graphic/broken.png", "\x89PNG\r\n\x1a\n garbage");
    GameImageManager m;
    ::testing::internal::CaptureStderr();
    m.InitGameImageManager();
    m.LoadALLResource();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.names, (std::vector<std::string>{"a", "missing", "broken", "a", "broken", "a"}));
    ASSERT_EQ(m.images.size(), 1u);
    EXPECT_EQ(m.GetImageByName("a")->pixelWidth, 10);
    EXPECT_EQ(m.FailedLoadCount(), 3);  // the list (two names left out), missing, broken
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_NE(err.find("Graphic/image_data.dat: 2 name(s)"), std::string::npos) << err;
    EXPECT_NE(err.find("Graphic/missing.png: missing"), std::string::npos) << err;
    EXPECT_NE(err.find("Graphic/broken.png: "), std::string::npos) << err;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m.LoadImage("broken"), nullptr);  // already reported
    EXPECT_EQ(m.LoadImage("../outside"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("outside.png: the name leaves GameData"),
              std::string::npos);
    EXPECT_EQ(m.FailedLoadCount(), 4);
}

// A list of one name repeated for 10 MB is refused at once, with nothing loaded.
TEST_F(ImageAssets, AHugeListIsRefused) {
    std::string huge;
    while (huge.size() < 10u << 20) huge += "a\n";
    List(huge);
    Picture("a", 2, 2);
    GameImageManager m;
    ::testing::internal::CaptureStderr();
    m.InitGameImageManager();
    m.LoadALLResource();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("image_data.dat"), std::string::npos);
    EXPECT_TRUE(m.names.empty());
    EXPECT_TRUE(m.images.empty());
    EXPECT_EQ(m.FailedLoadCount(), 1);
}

TEST_F(ImageAssets, ExtraImagesReplaceTheirNamesake) {
    List("a\n");
    Picture("a", 2, 2);
    GameImageManager m;
    m.InitGameImageManager();
    m.LoadALLResource();
    m.LoadExImage("face");  // no file yet: nothing
    EXPECT_EQ(m.images.size(), 1u);
    WriteTestPng(home + "/face.png", 8, 8, [](int, int) { return Px{0, 0, 0, 255}; });
    m.LoadExImage("face");
    ASSERT_EQ(m.images.size(), 2u);
    GameImage* first = m.images[1];
    EXPECT_EQ(m.GetImageByName("face"), first);
    WriteTestPng(home + "/face.png", 16, 8, [](int, int) { return Px{0, 0, 0, 255}; });
    m.LoadExImage("face");
    ASSERT_EQ(m.images.size(), 2u);
    EXPECT_NE(m.images[1], first);
    EXPECT_EQ(m.GetImageByName("face")->pixelWidth, 16);
    EXPECT_EQ(first->pixelWidth, 8);  // the replaced image still lives for whoever holds it
}

TEST_F(ImageAssets, GetPixelClampsAndReadsThroughTheBytesPerPixel) {
    const std::string path = root + "/grid.png";
    WriteTestPng(path, 4, 3, [](int x, int y) {
        return Px{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 7, 51};
    });
    GameImage img(path, "grid", true);
    ASSERT_TRUE(img.IsLoaded());
    GameColor c = img.GetPixel(-5, 10000);  // column 0, last row
    EXPECT_FLOAT_EQ(c.r, 0);
    EXPECT_FLOAT_EQ(c.g, 200 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 51 / 255.0f);  // kept pixels are straight alpha
    c = img.GetPixel(3, 0);
    EXPECT_FLOAT_EQ(c.r, 180 / 255.0f);
    GameImage plain(path, "grid", false);
    c = plain.GetPixel(1, 1);
    EXPECT_FLOAT_EQ(c.r, 0);
    EXPECT_FLOAT_EQ(c.a, 1);
    GameImage missing(root + "/none.png", "none", true);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.pixelWidth, 0);
}

}  // namespace
