/*
 * Plays sounds by id on SDL_mixer channels. Play2d starts the engine if needed, fetches the
 * decoded chunk, reserves a channel and records the play. The record lives in the main thread's
 * state, while the slot table is shared with the audio thread under its own lock. When a channel
 * ends, OnChannelFinished marks its slot and posts HandleFinished, which frees the slot and runs
 * the callback on the main thread. The slot lock is not held during mixer calls: the mixer calls
 * back with its device locked, and the opposite locking order could deadlock.
 */
#include "platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/MainThread.h"

namespace platform {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 128;

// The volume is kept as requested after clamping, not in the mixer's coarser steps. The path is
// the caller's own spelling, handed back to the finish callback.
struct Instance {
    int channel = -1;
    float volume = 1;
    std::string path;
    AudioEngine::FinishCallback onFinish;
};

// Everything but the slots is main-thread state.
struct State {
    // Keeps a failed start from being repeated at every play; End clears it.
    bool tried = false;
    bool open = false;
    int channels = 0;
    int nextId = 0;                                      // ids keep growing across restarts of the engine
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: the file failed to load
    std::unordered_map<int, Instance> playing;
};
State g;

// Per channel: 0 free, id while playing, -id once the audio thread reported its end and
// until the main thread has handled it. A channel is reused only when its slot is 0, so a
// late report can never be taken for a newer sound.
std::mutex g_slotLock;
std::vector<int> g_slots;

// The slot is freed only if it still carries this very report. Stop may have cleared it in the
// meantime, and a newer sound may be using the channel.
void HandleFinished(int id, int channel) {
    {
        std::lock_guard<std::mutex> hold(g_slotLock);
        if (channel >= 0 && channel < static_cast<int>(g_slots.size()) && g_slots[channel] == -id) g_slots[channel] = 0;
    }
    auto it = g.playing.find(id);
    if (it == g.playing.end() || it->second.channel != channel) return;
    // The callback may start or stop sounds and so change the map. It is therefore moved out and
    // the entry erased first; inside the callback the id no longer counts as playing.
    AudioEngine::FinishCallback cb = std::move(it->second.onFinish);
    std::string path = std::move(it->second.path);
    g.playing.erase(it);
    if (cb) cb(id, path);
}

// SDL_mixer's audio thread (or the thread that halts a channel), device locked: no Mix_*.
void SDLCALL OnChannelFinished(int channel) {
    int id = 0;
    {
        std::lock_guard<std::mutex> hold(g_slotLock);
        // A slot of 0 belongs to a sound stopped on purpose and a negative one is already
        // reported, so neither is posted.
        if (channel < 0 || channel >= static_cast<int>(g_slots.size()) || g_slots[channel] <= 0) return;
        id = g_slots[channel];
        g_slots[channel] = -id;
    }
    MainThread::Post([id, channel] { HandleFinished(id, channel); });
}

// A failed attempt gives its audio subsystem back, so a success leaves one initialisation for End
// to undo.
bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // A buffer of 1024 frames at 44100 Hz lasts about 23 ms.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // No sound card: the dummy driver plays silently and keeps the timing.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    // Without the reset the next start would be forced onto the dummy driver too.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return ok;
}

// The channels go 32, 48, 64 and so on up to 128. The slots are resized after the mixer's
// channels, so FreeChannel does not offer a channel the mixer lacks.
bool GrowChannels() {
    int want = g.channels == 0 ? kFirstChannels : g.channels + 16;
    if (want > kMostChannels) return false;
    int got = Mix_AllocateChannels(want);
    if (got <= g.channels) return false;
    std::lock_guard<std::mutex> hold(g_slotLock);
    g_slots.resize(static_cast<std::size_t>(got), 0);
    g.channels = got;
    return true;
}

// A slot whose end is reported but not yet handled still counts as taken. The lock is released
// before growing, because GrowChannels takes the same non-recursive mutex.
int FreeChannel() {
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(g_slotLock);
            for (int c = 0; c < static_cast<int>(g_slots.size()); ++c)
                if (g_slots[c] == 0) return c;
        }
        if (!GrowChannels()) return -1;
    }
}

// Rounds to the nearest of the mixer's steps: 0.5 gives 64, 0.004 gives 1 and 0.003 gives 0.
int MixVolume(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// The negated test also turns NaN into 0.
float Clamp01(float v) {
    if (!(v > 0)) return 0;
    return v > 1 ? 1 : v;
}

// A failure is cached as null, so a file that turns up later stays unplayable until End empties
// the cache. The key is the resolved path, so two spellings of one file share a chunk.
Mix_Chunk* ChunkFor(const std::string& path, std::string* why = nullptr) {
    std::string full = FileUtils::AssetPath(path);
    auto it = g.chunks.find(full);
    if (it == g.chunks.end())
        it = g.chunks.emplace(full, FileUtils::FileExists(full) ? Mix_LoadWAV(full.c_str()) : nullptr).first;
    if (!it->second && why) {
        const std::string error = Mix_GetError();
        *why = !FileUtils::FileExists(full) ? "missing"
                                            : "not a sound the mixer decodes" + (error.empty() ? "" : ": " + error);
    }
    return it->second;
}

Instance* Find(int id) {
    auto it = g.playing.find(id);
    return it == g.playing.end() ? nullptr : &it->second;
}

}  // namespace

bool AudioEngine::Start() {
    if (g.tried) return g.open;
    g.tried = true;
    if (!OpenDevice()) return false;
    Mix_Init(MIX_INIT_MP3);
    g.open = true;
    g.channels = 0;
    if (!GrowChannels()) {
        End();
        // End has just cleared this flag; setting it again keeps the failure from being retried at
        // every play.
        g.tried = true;
        return false;
    }
    Mix_ChannelFinished(&OnChannelFinished);
    return true;
}

int AudioEngine::Play2d(const std::string& path, bool loop, float volume) {
    if (!Start()) return INVALID_AUDIO_ID;
    Mix_Chunk* chunk = ChunkFor(path);
    if (!chunk) return INVALID_AUDIO_ID;
    int channel = FreeChannel();
    if (channel < 0) return INVALID_AUDIO_ID;
    // Ids start at 1, which leaves 0 for a free slot and makes an id differ from its negative.
    int id = ++g.nextId;
    float v = Clamp01(volume);
    // A channel keeps the volume of its last sound, so it is set before the new one starts.
    Mix_Volume(channel, MixVolume(v));
    {
        std::lock_guard<std::mutex> hold(g_slotLock);
        g_slots[channel] = id;  // before the play: a very short sound may end at once
    }
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
        std::lock_guard<std::mutex> hold(g_slotLock);
        g_slots[channel] = 0;
        return INVALID_AUDIO_ID;
    }
    // The sound may have ended already, but its report waits in the main thread's queue and will
    // find this entry.
    Instance& inst = g.playing[id];
    inst.channel = channel;
    inst.volume = v;
    inst.path = path;
    return id;
}

// A sound that has ended but is not yet handled can be stopped too: its report then finds no
// entry, and the callback is not called.
void AudioEngine::Stop(int id) {
    Instance* inst = Find(id);
    if (!inst) return;
    int channel = inst->channel;
    {
        std::lock_guard<std::mutex> hold(g_slotLock);
        // Cleared first, so halting reports nothing.
        if (g_slots[channel] == id || g_slots[channel] == -id) g_slots[channel] = 0;
    }
    // Halting can run OnChannelFinished on this thread, which takes the slot lock, so the lock
    // must be released by now.
    Mix_HaltChannel(channel);
    g.playing.erase(id);
}

// Clears the slots before halting for the same reason as Stop; reports already queued find the map
// empty.
void AudioEngine::StopAll() {
    if (!g.open) return;
    {
        std::lock_guard<std::mutex> hold(g_slotLock);
        for (int& s : g_slots) s = 0;
    }
    Mix_HaltChannel(-1);
    g.playing.clear();
}

void AudioEngine::SetVolume(int id, float volume) {
    Instance* inst = Find(id);
    if (!inst) return;
    inst->volume = Clamp01(volume);
    Mix_Volume(inst->channel, MixVolume(inst->volume));
}

float AudioEngine::GetVolume(int id) {
    Instance* inst = Find(id);
    return inst ? inst->volume : -1.0f;
}

int AudioEngine::GetMixerVolume(int id) {
    Instance* inst = Find(id);
    // A volume of -1 asks the mixer for the current value without changing it.
    return inst ? Mix_Volume(inst->channel, -1) : -1;
}

bool AudioEngine::IsPlaying(int id) { return Find(id) != nullptr; }

// Replaces an earlier callback. It still takes effect if the sound has just ended but its report
// is not handled yet.
void AudioEngine::SetFinishCallback(int id, FinishCallback callback) {
    if (Instance* inst = Find(id)) inst->onFinish = std::move(callback);
}

bool AudioEngine::Preload(const std::string& path, std::string* why) {
    if (!Start()) {
        if (why) *why = "no audio device";
        return false;
    }
    return ChunkFor(path, why) != nullptr;
}

void AudioEngine::PauseAll() {
    if (!g.open) return;
    // SDL_mixer stores the pause time as the pause flag, so a pause at tick 0 is lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    // Acts on the sounds playing now; one started afterwards is not paused.
    Mix_Pause(-1);
}

void AudioEngine::ResumeAll() {
    if (!g.open) return;
    Mix_Resume(-1);
}

// The channels must stop before their chunks are freed, as they play from that memory. The id
// counter is left alone, so a report still queued from before cannot match a later sound.
void AudioEngine::End() {
    if (g.open) {
        StopAll();
        Mix_ChannelFinished(nullptr);
        for (auto& entry : g.chunks)
            if (entry.second) Mix_FreeChunk(entry.second);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g.chunks.clear();
    g.playing.clear();
    {
        std::lock_guard<std::mutex> hold(g_slotLock);
        g_slots.clear();
    }
    g.open = false;
    g.tried = false;
    g.channels = 0;
}

std::string AudioEngine::DriverName() {
    if (!g.open) return std::string();
    const char* name = SDL_GetCurrentAudioDriver();
    // SDL returns null when no driver is initialised, and a string cannot be built from null.
    return name ? name : "";
}

// A sound that has ended still counts until HandleFinished has run.
int AudioEngine::PlayingCount() { return static_cast<int>(g.playing.size()); }

}  // namespace platform
