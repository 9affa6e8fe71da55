// The game started on a damaged GameData tree, as a script or CI starts it: every file that
// does not load is named, the summary counts them and the run fails; and SIGTERM ends the
// program while the loading screen is still loading.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/HostOptions.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "tests/support/base/TestFiles.h"

extern char** environ;

namespace {

// A GameData tree with an image list of the loading screen's two pictures and empty sound
// lists.
std::string SmallGameData(const std::string& name) {
    std::string data = FreshTestDir(name);
    platform::FileUtils::MakeDirectories(data + "/GameData/Graphic/game_images");
    platform::FileUtils::MakeDirectories(data + "/GameData/Sound");
    platform::FileUtils::WriteFileAtomic(data + "/GameData/Graphic/image_data.dat",
                                         "game_images/door_bg\ngame_images/logo\n");
    for (const char* list : {"sound_data.dat", "loopsound_data.dat", "music_data.dat"})
        platform::FileUtils::WriteFileAtomic(data + "/GameData/Sound/" + list, "");
    return data;
}

TEST(GameData, EveryBrokenFileIsNamedAndTheRunFails) {
    const std::string data = SmallGameData("damaged-data");
    const std::string graphic = data + "/GameData/Graphic/game_images/";
    std::vector<std::uint8_t> px(16 * 16 * 4, 200);
    std::string png;
    ASSERT_TRUE(platform::Image::EncodePNG(16, 16, px.data(), false, png));
    platform::FileUtils::WriteFileAtomic(graphic + "door_bg.png", png.substr(0, png.size() / 2));  // cut short
    platform::FileUtils::WriteFileAtomic(graphic + "logo.png", std::string(png.size(), 'x'));
    platform::FileUtils::WriteFileAtomic(data + "/GameData/Sound/sound_data.dat", "button\n");

    HostOptions o;
    o.headless = true;
    o.paced = false;
    o.frames = 3;
    o.width = 160;
    o.height = 96;
    o.dataDir = data;
    o.homeDir = FreshTestDir("damaged-home");
    std::string summary, error;
    ::testing::internal::CaptureStderr();
    const int status = RunGame(o, summary, error);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(summary.find("frames=3 "), std::string::npos) << summary;
    EXPECT_NE(summary.find("failedLoads=3"), std::string::npos) << summary;
    EXPECT_NE(error.find("GameData is not whole"), std::string::npos) << error;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    for (const char* file :
         {"game_images/door_bg.png: ", "game_images/logo.png: not a PNG", "Sound/button.wav: missing"})
        EXPECT_NE(err.find(file), std::string::npos) << file << " in\n" << err;

    // whole again: the same run passes
    platform::FileUtils::WriteFileAtomic(graphic + "door_bg.png", png);
    platform::FileUtils::WriteFileAtomic(graphic + "logo.png", png);
    platform::FileUtils::WriteFileAtomic(data + "/GameData/Sound/sound_data.dat", "");
    EXPECT_EQ(RunGame(o, summary, error), 0) << error;
    EXPECT_NE(summary.find("failedLoads=0"), std::string::npos) << summary;
}

// Reads one line from the descriptor; false at its end.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    while (::read(fd, &c, 1) == 1) {
        if (c == '\n') return true;
        line += c;
    }
    return !line.empty();
}

// Three thousand listed pictures, each a picture of 2048 x 2048 that fails only at its end
// (its end chunk is cut off): minutes of loading. SIGTERM once the first failure is
// reported, that is while the loading screen loads: the program ends after that frame.
TEST(GameData, SigtermEndsTheProgramWhileItLoads) {
    const std::string data = SmallGameData("slow-data");
    const std::string graphic = data + "/GameData/Graphic/";
    std::vector<std::uint8_t> px(2048u * 2048u * 4u, 0);
    std::string png;
    ASSERT_TRUE(platform::Image::EncodePNG(2048, 2048, px.data(), false, png));
    platform::FileUtils::WriteFileAtomic(graphic + "slow.png", png.substr(0, png.size() - 12));
    std::string list;
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        const std::string name = "slow" + std::to_string(i);
        std::filesystem::create_symlink("slow.png", graphic + name + ".png");
        list += name + "\n";
    }
    platform::FileUtils::WriteFileAtomic(graphic + "image_data.dat", list);

    int out[2], err[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    const std::string home = FreshTestDir("slow-home");
    const char* argv[] = {TAMVIK_EXECUTABLE, "--headless", "--unpaced", "--frames",   "1000",
                          "--data",          data.c_str(), "--home",    home.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TAMVIK_EXECUTABLE, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);

    // Only against a hang: the program would otherwise load for minutes.
    std::thread guard([pid] {
        for (int i = 0; i < 600 && ::kill(pid, 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid, SIGKILL);
    });
    std::string line;
    int reported = 0;
    while (ReadLine(err[0], line)) {
        if (line.find("slow") == std::string::npos) continue;
        if (reported++ == 0) ::kill(pid, SIGTERM);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    guard.join();
    std::string summary;
    ReadLine(out[0], summary);
    ::close(out[0]);
    ::close(err[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_LT(reported, count / 10);
    EXPECT_EQ(summary.rfind("frames=1 screen=0", 0), 0u) << summary;
}

}  // namespace
