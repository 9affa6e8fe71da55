#include <sys/stat.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/DesktopBridge.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/MainThread.h"
#include "tests/support/base/TestFiles.h"

namespace {

using platform::DesktopBridge;
using platform::DesktopBridgeOptions;
using platform::MainThread;

// The handlers are plain functions and cannot capture a test's locals, so their results live in
// globals that SetUp resets.
int g_loaded = 0;
int g_rewards = 0;
std::thread::id g_where;
void OnLoaded() {
    ++g_loaded;
    g_where = std::this_thread::get_id();
}
void OnReward() {
    ++g_rewards;
    g_where = std::this_thread::get_id();
}

// A file that cannot be read gives an empty string, which lets a test poll for a file that does
// not exist yet.
std::string Read(const std::string& path) {
    std::string out;
    platform::FileUtils::ReadFile(path, out);
    return out;
}

void Write(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

std::string Script(const std::string& path, const std::string& body) {
    // Write has closed the file when it returns. That matters because Linux refuses to execute a
    // file still open for writing.
    Write(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestDir("bridge");
        home = dir + "/home";
        // Pointing the writable directory into the test directory makes Raw() the place where the
        // bridge stores a picked picture.
        platform::FileUtils::SetWritableDir(home);
        MainThread::MarkMainThread();
        MainThread::Clear();
        platform::ServiceUtils::SetHandlers(&OnLoaded, &OnReward);
        g_loaded = g_rewards = 0;
        g_where = std::thread::id();
        picture = dir + "/face.png";
        platform::Image face;
        face.Create(8, 6, 4);
        ASSERT_TRUE(face.SavePNG(picture));
    }
    void TearDown() override {
        platform::ServiceUtils::SetHandlers(nullptr, nullptr);
        MainThread::Clear();
    }
    // Runs the main thread's queue until the predicate holds (bounded).
    template <class F>
    static bool DrainUntil(F done) {
        // Up to 1000 rounds of 5 ms, about 5 seconds. The predicate is tested before each round,
        // so draining stops as soon as it holds.
        for (int i = 0; i < 1000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            MainThread::RunPending();
        }
        return done();
    }
    std::string Raw() const { return home + "/CustomSkinRaw.png"; }
    std::string dir, home, picture;
};

TEST_F(BridgeTest, PickedPictureIsCopiedAndAnsweredOnTheMainThread) {
    DesktopBridgeOptions o;
    o.pickImagePath = picture;
    DesktopBridge bridge(o);
    bridge.LoadImage();
    ASSERT_TRUE(DrainUntil([] { return g_loaded > 0; }));
    EXPECT_EQ(g_loaded, 1);
    EXPECT_EQ(g_where, std::this_thread::get_id());
    // A PNG arrives byte for byte, while the JPEG in the photo test has to be converted.
    EXPECT_EQ(Read(Raw()), Read(picture));
    EXPECT_FALSE(bridge.IsPicking());
}

// The JPEG writer hands over its output in pieces, so each call appends to the string.
void AppendTo(void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

TEST_F(BridgeTest, APhotoIsTakenAsAPngPicture) {
    std::vector<unsigned char> rgb(10 * 7 * 3, 200);
    std::string jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(AppendTo, &jpeg, 10, 7, 3, rgb.data(), 90));
    DesktopBridgeOptions o;
    o.pickImagePath = dir + "/photo.jpg";
    Write(o.pickImagePath, jpeg);
    DesktopBridge bridge(o);
    bridge.LoadImage();
    ASSERT_TRUE(DrainUntil([] { return g_loaded > 0; }));
    platform::Image taken;
    // Loading the result as a PNG proves the photo was converted, not just copied under a new
    // name.
    ASSERT_TRUE(taken.LoadPNG(Raw()));
    EXPECT_EQ(taken.Width(), 10);
    EXPECT_EQ(taken.Height(), 7);
    // JPEG is lossy, hence the tolerance of 3. It has no alpha either, so the converted picture
    // must be opaque.
    EXPECT_NEAR(taken.Data()[0], 200, 3);
    EXPECT_EQ(taken.Data()[3], 255);
}

TEST_F(BridgeTest, TheDialogsChoiceIsTakenAndACancelGivesNoAnswer) {
    DesktopBridgeOptions o;
    // The script prints the chosen path as a dialog would. The newline added by echo must not end
    // up in the file name.
    o.dialogProgram = Script(dir + "/choose.sh", "echo '" + picture + "'");
    {
        DesktopBridge bridge(o);
        bridge.LoadImage();
        ASSERT_TRUE(DrainUntil([] { return g_loaded > 0; }));
    }
    EXPECT_EQ(Read(Raw()), Read(picture));

    struct Case {
        const char* name;
        std::string body;
    } cases[] = {
        {"cancelled", "exit 1"},
        {"nothing chosen", "exit 0"},
        {"missing file", "echo " + dir + "/nothing.png"},
        {"a directory", "echo " + dir},
        {"empty file", "echo " + dir + "/empty.png"},
        {"not a picture", "echo " + dir + "/fake.png"},
    };
    Write(dir + "/empty.png", "");
    // The PNG signature is right but filler follows, so a check of the first bytes alone would
    // accept this file.
    Write(dir + "/fake.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, 'p'));
    // The successful pick above has already created the writable directory. This marker shows
    // whether a failed pick touches the earlier picture.
    Write(Raw(), "previous");
    for (const Case& c : cases) {
        o.dialogProgram = Script(dir + "/case.sh", c.body);
        DesktopBridge bridge(o);
        bridge.LoadImage();
        ASSERT_TRUE(DrainUntil([&] { return !bridge.IsPicking(); })) << c.name;
        // A short wait and one more drain give an answer posted by mistake time to arrive before
        // the count is checked.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MainThread::RunPending();
        // The 1 is left from the successful pick, so an unchanged count means no answer.
        EXPECT_EQ(g_loaded, 1) << c.name;
        EXPECT_EQ(Read(Raw()), "previous") << c.name;
    }
}

TEST_F(BridgeTest, ClosingTheBridgeClosesAnOpenDialog) {
    DesktopBridgeOptions o;
    std::string pidFile = dir + "/dialog.pid";
    // exec replaces the shell with sleep under the same process id, so the number written is that
    // of the process the bridge has to end.
    o.dialogProgram = Script(dir + "/slow.sh", "echo $$ > " + pidFile + "\nexec sleep 600");
    int pid = 0;
    {
        DesktopBridge bridge(o);
        bridge.LoadImage();
        bridge.LoadImage();  // already picking: ignored
        // The redirect creates the file before the number is in it, so the test waits for content,
        // not for existence.
        ASSERT_TRUE(DrainUntil([&] { return !Read(pidFile).empty(); }));
        pid = std::stoi(Read(pidFile));
        EXPECT_TRUE(bridge.IsPicking());
    }
    // Signal 0 only asks whether the process exists. An ended child that nobody has waited for
    // still exists, so this fails unless the bridge also reaped it.
    EXPECT_NE(::kill(pid, 0), 0);  // ended and reaped
    MainThread::RunPending();
    EXPECT_EQ(g_loaded, 0);
}

TEST_F(BridgeTest, AdvertsAreAbsentUnlessTheStandInIsOn) {
    {
        DesktopBridge bridge{DesktopBridgeOptions()};
        EXPECT_FALSE(bridge.IsRewardedVideoAvailable());
        EXPECT_FALSE(bridge.IsInterstitialAvailable());
        bridge.ShowRewardedVideo();
        bridge.ShowInterstitial();
        bridge.Rate();
    }
    MainThread::RunPending();
    EXPECT_EQ(g_rewards, 0);

    DesktopBridgeOptions o;
    o.advertStandIn = true;
    o.advertDelayMs = 30;
    DesktopBridge bridge(o);
    EXPECT_TRUE(bridge.IsRewardedVideoAvailable());
    EXPECT_TRUE(bridge.IsInterstitialAvailable());
    bridge.ShowRewardedVideo();
    // Each request earns its own reward, unlike a second LoadImage during a pick, which is
    // ignored.
    bridge.ShowRewardedVideo();
    MainThread::RunPending();
    EXPECT_EQ(g_rewards, 0);  // after a delay, not at once
    ASSERT_TRUE(DrainUntil([] { return g_rewards == 2; }));
    EXPECT_EQ(g_where, std::this_thread::get_id());
}

TEST_F(BridgeTest, AVideoStillPlayingAtTheEndGrantsNothing) {
    DesktopBridgeOptions o;
    o.advertStandIn = true;
    // With a delay of a minute, a destructor that sat out the wait would be plain to see.
    o.advertDelayMs = 60000;
    {
        DesktopBridge bridge(o);
        bridge.ShowRewardedVideo();
    }  // returns at once: the wait is cut short
    MainThread::RunPending();
    EXPECT_EQ(g_rewards, 0);
}

}  // namespace
