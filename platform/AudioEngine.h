#pragma once
#include <functional>
#include <string>

namespace platform {

// The audio engine over SDL_mixer: short effects and looping music, each play known by an
// id. Every sound is decoded into memory (WAV and MP3) and mixed on its own channel.
// Starts on first use; without a sound card it runs on SDL's dummy driver (silent), and
// when even that fails every play returns INVALID_AUDIO_ID. Main thread only: SDL_mixer's
// callbacks on its audio thread only hand the finished id to the main thread, where the
// finish callback runs at the start of the next frame (MainThread::RunPending).
class AudioEngine {
public:
    AudioEngine() = delete;

    static constexpr int INVALID_AUDIO_ID = -1;
    using FinishCallback = std::function<void(int id, const std::string& path)>;

    // Plays the file (packaged or absolute path) once or looping at volume 0..1; the new
    // id, or INVALID_AUDIO_ID when the file cannot be read or no channel is free.
    static int Play2d(const std::string& path, bool loop, float volume);
    // Stops a playing id; its finish callback is not called. Unknown ids are ignored.
    static void Stop(int id);
    static void StopAll();
    static void SetVolume(int id, float volume);  // clamped to 0..1
    static float GetVolume(int id);               // -1 for an unknown id
    // The mixer's own volume of the id's channel, 0..128 (-1 for an unknown id).
    static int GetMixerVolume(int id);
    // True from the play until the end (reported on the main thread) or the stop.
    static bool IsPlaying(int id);
    // Called once when the id plays to its end.
    static void SetFinishCallback(int id, FinishCallback callback);
    // Decodes the file now so that its first play does not wait. False, with the reason in
    // why when given ("missing", the decoder's message), when it cannot be played.
    static bool Preload(const std::string& path, std::string* why = nullptr);
    static void PauseAll();
    static void ResumeAll();
    // Stops everything, frees every decoded sound and closes the device; the next use
    // starts the engine again.
    static void End();

    // Starts the engine if needed; false when no audio driver works.
    static bool Start();
    // The SDL audio driver in use ("dummy" without a sound card), empty when stopped.
    static std::string DriverName();
    static int PlayingCount();
};

}  // namespace platform
