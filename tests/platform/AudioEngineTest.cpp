/*
 * Plays short generated WAV files through the audio engine and checks when a finish callback runs,
 * which sounds never report, when a channel may be reused, and how bad files or an unusable driver
 * are answered. A sound's natural end is noticed on the audio thread but only queued for the main
 * thread, so the engine's view of it changes when a test calls RunPending. Tests that need an end
 * therefore wait for a pending task first and drain the queue afterwards. The engine and the queue
 * are shared static state, which the fixture clears after each test.
 */
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/AudioEngine.h"
#include "platform/MainThread.h"
#include "tests/support/base/TestFiles.h"

namespace {

using platform::AudioEngine;
using platform::MainThread;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestDir("audio");
        // The thread running the test becomes the main thread, and tasks left in the queue are
        // dropped so that WaitForPending cannot count them.
        MainThread::MarkMainThread();
        MainThread::Clear();
    }
    void TearDown() override {
        // The engine ends before the queue is cleared, so an end reported during shutdown is
        // dropped too. The callbacks capture locals of a test body that has already returned and
        // must not run later.
        AudioEngine::End();
        MainThread::Clear();
    }
    // Waits (bounded) until the audio thread has handed something to the main thread.
    static bool WaitForPending() {
        // At most 500 sleeps of 10 ms, about 5 seconds, so a report that never comes fails the
        // test instead of hanging it.
        for (int i = 0; i < 500 && MainThread::PendingCount() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return MainThread::PendingCount() > 0;
    }
    std::string dir;
};

TEST_F(AudioEngineTest, FinishCallbackRunsOnTheMainThreadAtTheNextDrain) {
    std::string path = dir + "/short.wav";
    ASSERT_TRUE(WriteTestWav(path, 30));
    int calls = 0;
    std::thread::id where;
    int id = AudioEngine::Play2d(path, false, 1);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::SetFinishCallback(id, [&](int finished, const std::string& p) {
        ++calls;
        where = std::this_thread::get_id();
        EXPECT_EQ(finished, id);
        EXPECT_EQ(p, path);
    });
    ASSERT_TRUE(WaitForPending());
    EXPECT_EQ(calls, 0);  // reported, but nothing ran on the audio thread
    // The id counts as playing until the drain handles its end, although the sound itself is over.
    EXPECT_TRUE(AudioEngine::IsPlaying(id));
    MainThread::RunPending();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_FALSE(AudioEngine::IsPlaying(id));
}

TEST_F(AudioEngineTest, StopAndLoopingPlaysNeverCallBack) {
    std::string path = dir + "/tone.wav";
    ASSERT_TRUE(WriteTestWav(path, 40));
    int calls = 0;
    int looped = AudioEngine::Play2d(path, true, 0.5f);
    int stopped = AudioEngine::Play2d(path, false, 1);
    ASSERT_NE(looped, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(stopped, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::SetFinishCallback(looped, [&](int, const std::string&) { ++calls; });
    AudioEngine::SetFinishCallback(stopped, [&](int, const std::string&) { ++calls; });
    AudioEngine::Stop(stopped);
    AudioEngine::Stop(stopped);  // twice: ignored
    EXPECT_FALSE(AudioEngine::IsPlaying(stopped));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the loop wraps several times
    // The drain would run any callback queued by mistake, so the zero count below covers both the
    // stopped sound and the wrapping loop.
    MainThread::RunPending();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(AudioEngine::IsPlaying(looped));
    // Volume is scaled to the mixer's 0 to 128: 0.5 gives 64. Values outside 0 to 1 are clamped,
    // so 7 gives 128 and -1 gives 0.
    EXPECT_EQ(AudioEngine::GetMixerVolume(looped), 64);
    AudioEngine::SetVolume(looped, 7.0f);
    EXPECT_EQ(AudioEngine::GetMixerVolume(looped), 128);
    AudioEngine::SetVolume(looped, -1.0f);
    EXPECT_EQ(AudioEngine::GetMixerVolume(looped), 0);
}

TEST_F(AudioEngineTest, ChannelsAreNotReusedBeforeTheirEndIsHandled) {
    std::string path = dir + "/blip.wav";
    ASSERT_TRUE(WriteTestWav(path, 10));
    int first = AudioEngine::Play2d(path, false, 1);
    ASSERT_TRUE(WaitForPending());
    // The first has ended but its end waits for the main thread: a new play must take
    // another channel, or the late report would end the new sound.
    int second = AudioEngine::Play2d(dir + "/blip.wav", true, 1);
    ASSERT_NE(second, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::SetVolume(first, 0);  // the ended sound's channel is not the new one's
    EXPECT_EQ(AudioEngine::GetMixerVolume(second), 128);
    MainThread::RunPending();
    EXPECT_FALSE(AudioEngine::IsPlaying(first));
    EXPECT_TRUE(AudioEngine::IsPlaying(second));
}

TEST_F(AudioEngineTest, ManyPlaysAtOnceGrowTheChannels) {
    std::string path = dir + "/loop.wav";
    ASSERT_TRUE(WriteTestWav(path, 50));
    // Looping sounds do not end by themselves, so all 40 are still playing when they are counted.
    for (int i = 0; i < 40; ++i) ASSERT_NE(AudioEngine::Play2d(path, true, 1), AudioEngine::INVALID_AUDIO_ID) << i;
    EXPECT_EQ(AudioEngine::PlayingCount(), 40);
    AudioEngine::StopAll();
    EXPECT_EQ(AudioEngine::PlayingCount(), 0);
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesPlayNothing) {
    EXPECT_EQ(AudioEngine::Play2d(dir + "/missing.wav", false, 1), AudioEngine::INVALID_AUDIO_ID);
    std::string junk = dir + "/junk.wav";
    {
        FILE* f = std::fopen(junk.c_str(), "wb");
        std::fputs("RIFF\x10\x00\x00\x00WAVEjunkjunk", f);
        std::fclose(f);
    }
    EXPECT_FALSE(AudioEngine::Preload(junk));
    EXPECT_EQ(AudioEngine::Play2d(junk, false, 1), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::GetVolume(12345678), -1.0f);
}

TEST_F(AudioEngineTest, AnUnusableDriverFallsBackToTheDummyDriver) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards old
    // only tells whether to restore the variable or unset it.
    std::string saved = old ? old : "";
    // SetUp does not start the engine, so Start below meets this unknown name and must still
    // succeed.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_TRUE(AudioEngine::Start());
    EXPECT_EQ(AudioEngine::DriverName(), "dummy");
    AudioEngine::End();
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
