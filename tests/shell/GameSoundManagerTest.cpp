/*
 * Drives GameSoundManager against the audio engine with real files and checks both the manager's
 * own lists and the engine's view of each id. The fixture writes WAV files into a fresh asset root
 * and has the lame program make the MP3, so that program must be installed. A finished effect only
 * queues a task for the main thread, which here is the test itself; the manager's list changes
 * when the test calls RunPending. Asset root and task queue are shared by the process, so SetUp
 * and TearDown reset them.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/MainThread.h"
#include "shell/GameSoundManager.h"
#include "tests/support/base/TestFiles.h"

// POSIX leaves it to the program to declare this; posix_spawnp needs it to pass the environment
// on.
extern char** environ;

namespace {

using platform::AudioEngine;
using platform::MainThread;

// Sounds in a fresh asset root: "long" and "short" effects, "tune" music (an MP3 made
// with lame from a WAV).
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = platform::FileUtils::AssetRoot();
        root = FreshTestDir("sound");
        platform::FileUtils::SetAssetRoot(root);
        std::string sound = root + "/GameData/Sound/";
        // Lengths are in milliseconds: long is meant to outlast the checks made while it plays,
        // and short ends almost at once.
        ASSERT_TRUE(WriteTestWav(sound + "long.wav", 3000));
        ASSERT_TRUE(WriteTestWav(sound + "short.wav", 20));
        ASSERT_TRUE(WriteTestWav(sound + "medium.wav", 250));
        // Lies outside the Sound folder, as it is only the encoder's input.
        ASSERT_TRUE(WriteTestWav(root + "/tune.wav", 3000));
        ASSERT_TRUE(Encode(root + "/tune.wav", sound + "tune.mp3"));
        MainThread::MarkMainThread();
        // Tasks left by an earlier test would make PendingCount start above 0.
        MainThread::Clear();
    }
    void TearDown() override {
        // The test's manager is gone by now, so its leftover tasks are dropped, not run.
        MainThread::Clear();
        platform::FileUtils::SetAssetRoot(oldRoot);
    }
    static bool Encode(const std::string& wav, const std::string& mp3) {
        const char* argv[] = {"lame", "--quiet", "-b", "64", wav.c_str(), mp3.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
        int status = 0;
        // Waiting for the encoder to exit with status 0 means the MP3 is complete before a test
        // plays it.
        return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    static int Mixer(int id) { return AudioEngine::GetMixerVolume(id); }
    std::string oldRoot, root;
};

TEST_F(SoundTest, SwitchesAndVolumeReachSoundsAlreadyPlaying) {
    GameSoundManager sound;
    int effect = sound.PlaySound("long");
    int music = sound.PlayMusic("tune");
    ASSERT_NE(effect, GameSoundManager::INVALID_ID);
    ASSERT_NE(music, GameSoundManager::INVALID_ID);
    EXPECT_EQ(Mixer(effect), 128);
    EXPECT_EQ(Mixer(music), 128);

    sound.TurnSoundOn(false);
    EXPECT_EQ(Mixer(effect), 0);
    EXPECT_EQ(Mixer(music), 128);
    int silent = sound.PlaySound("long");  // still played, at volume 0
    ASSERT_NE(silent, GameSoundManager::INVALID_ID);
    EXPECT_EQ(Mixer(silent), 0);

    // Half of the full 128 is 64; the effects stay at 0 while their switch is off, but take the
    // new volume once it is on.
    sound.SetVolume(0.5f);
    EXPECT_EQ(Mixer(music), 64);
    EXPECT_EQ(Mixer(effect), 0);
    sound.TurnSoundOn(true);
    EXPECT_EQ(Mixer(effect), 64);
    EXPECT_EQ(Mixer(silent), 64);
    sound.TurnMusicOn(false);
    EXPECT_EQ(Mixer(music), 0);
    EXPECT_FALSE(sound.musicOn);
    EXPECT_EQ(sound.musicGain, 0.0f);
    int quiet = sound.PlayMusic("tune");
    EXPECT_EQ(Mixer(quiet), 0);
    // Music started while off was playing silently, so it becomes audible without a restart.
    sound.TurnMusicOn(true);
    EXPECT_EQ(Mixer(quiet), 64);
}

TEST_F(SoundTest, StopMusicStopsOneOrAll) {
    GameSoundManager sound;
    int a = sound.PlayMusic("tune");
    int b = sound.PlayMusic("tune");
    int c = sound.PlayMusic("tune");
    int effect = sound.PlaySound("long");
    // The same tune can play three times at once, each under its own id, listed in start order.
    ASSERT_EQ(sound.playingMusic, (std::vector<int>{a, b, c}));

    sound.StopMusic(b);
    EXPECT_EQ(sound.playingMusic, (std::vector<int>{a, c}));
    EXPECT_FALSE(AudioEngine::IsPlaying(b));
    sound.StopMusic(b);       // already stopped: nothing
    sound.StopMusic(effect);  // not music: neither removed nor stopped
    EXPECT_TRUE(AudioEngine::IsPlaying(effect));
    EXPECT_EQ(sound.playingMusic, (std::vector<int>{a, c}));

    // INVALID_ID stands for all music here, while the effect plays on.
    sound.StopMusic(GameSoundManager::INVALID_ID);
    EXPECT_TRUE(sound.playingMusic.empty());
    EXPECT_FALSE(AudioEngine::IsPlaying(a));
    EXPECT_FALSE(AudioEngine::IsPlaying(c));
    EXPECT_TRUE(AudioEngine::IsPlaying(effect));
}

TEST_F(SoundTest, FinishedEffectsLeaveTheListOnTheMainThread) {
    GameSoundManager sound;
    int keep = sound.PlaySound("long");
    int id = sound.PlaySound("short");
    ASSERT_NE(id, GameSoundManager::INVALID_ID);
    // Waits about five seconds at most for the finish task but does not run it, so the list can be
    // seen before and after.
    for (int i = 0; i < 500 && MainThread::PendingCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(MainThread::PendingCount(), 0);
    EXPECT_EQ(sound.playingSounds, (std::vector<int>{keep, id}));  // untouched by the audio thread
    MainThread::RunPending();
    EXPECT_EQ(sound.playingSounds, (std::vector<int>{keep}));
}

TEST_F(SoundTest, MissingFilesPlayNothingAndAreNotKept) {
    GameSoundManager sound;
    EXPECT_EQ(sound.PlaySound("nothing"), GameSoundManager::INVALID_ID);
    EXPECT_EQ(sound.PlayMusic("nothing"), GameSoundManager::INVALID_ID);
    EXPECT_EQ(sound.PlaySound(nullptr), GameSoundManager::INVALID_ID);
    EXPECT_TRUE(sound.playingSounds.empty());
    EXPECT_TRUE(sound.playingMusic.empty());
}

TEST_F(SoundTest, ReadsTheThreeNameListsAndPreloadsThem) {
    std::string sound = root + "/GameData/Sound/";
    // Each unnamed stream closes at the end of its statement, so the file is complete before it is
    // read. Blank lines are dropped, a missing last newline does no harm, and a carriage return
    // stays in the name.
    std::ofstream(sound + "sound_data.dat") << "long\n\n\nshort\nwin\r\n";
    std::ofstream(sound + "loopsound_data.dat") << "rain";
    std::ofstream(sound + "music_data.dat") << "tune\n";
    GameSoundManager manager;
    manager.InitGameSoundManager();
    EXPECT_EQ(manager.soundNames, (std::vector<std::string>{"long", "short", "win\r"}));
    EXPECT_EQ(manager.loopSoundNames, (std::vector<std::string>{"rain"}));
    EXPECT_EQ(manager.musicNames, (std::vector<std::string>{"tune"}));
    manager.LoadALLResource();  // the one with a carriage return has no file: skipped
    EXPECT_TRUE(AudioEngine::Preload(GameSoundManager::MusicPath("tune")));

    GameSoundManager empty;
    platform::FileUtils::SetAssetRoot(FreshTestDir("sound-none"));
    empty.InitGameSoundManager();
    EXPECT_TRUE(empty.soundNames.empty());
    EXPECT_TRUE(empty.musicNames.empty());
}

// A sound that does not decode, a missing one and a name leading out of GameData are each
// named on stderr and counted; the good ones still load.
TEST_F(SoundTest, DamagedSoundsAreNamedAndCounted) {
    std::string sound = root + "/GameData/Sound/";
    std::ofstream(sound + "sound_data.dat") << "long\nbroken\n../../tune\nmissing\nbroken\n";
    std::ofstream(sound + "loopsound_data.dat").close();
    std::ofstream(sound + "music_data.dat") << "tune\n";
    std::ofstream(sound + "broken.wav") << "RIFF, but nothing more";
    // From GameData/Sound the name climbs two folders to this real file, so its path gets it
    // refused, not its absence.
    ASSERT_TRUE(WriteTestWav(root + "/tune.wav", 10));  // what the escape names
    GameSoundManager manager;
    ::testing::internal::CaptureStderr();
    manager.InitGameSoundManager();
    manager.LoadALLResource();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.soundNames, (std::vector<std::string>{"long", "broken", "missing", "broken"}));
    // Three counts the refused name, broken and missing; the second broken adds neither a count
    // nor a line.
    EXPECT_EQ(manager.FailedLoadCount(), 3) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_NE(err.find("sound_data.dat: 1 name(s)"), std::string::npos) << err;
    EXPECT_NE(err.find("broken.wav: not a sound"), std::string::npos) << err;
    EXPECT_NE(err.find("missing.wav: missing"), std::string::npos) << err;
    EXPECT_TRUE(AudioEngine::Preload(GameSoundManager::SoundPath("long")));
}

TEST_F(SoundTest, PauseAllHoldsAndResumeAllContinues) {
    GameSoundManager sound;
    int id = sound.PlaySound("medium");
    sound.PauseAll();
    // Longer than the 250 ms effect, which would have ended by now if it were running.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(MainThread::PendingCount(), 0);  // a paused 250 ms effect does not end
    sound.ResumeAll();
    for (int i = 0; i < 500 && MainThread::PendingCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    MainThread::RunPending();
    EXPECT_TRUE(sound.playingSounds.empty());
    EXPECT_FALSE(AudioEngine::IsPlaying(id));
}

}  // namespace
