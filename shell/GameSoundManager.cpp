/*
 * Keeps the lists of sound names and the ids of what is playing, and passes loading, playing and
 * volume on to the audio engine. The name lists must be read before the bulk loading, which walks
 * them. Effects leave their list through a finish callback, music through StopMusic. The volume
 * sent to the engine is a gain of 0 or 1 times the master volume, so a switch never loses the
 * volume setting.
 */
#include "shell/GameSoundManager.h"

#include "platform/AudioEngine.h"
#include "platform/StopSignal.h"
#include "shell/GameLoader.h"

namespace {

// Searches from the back, so of equal ids just the one added last goes; an id not in the list
// changes nothing.
void RemoveNewest(std::vector<int>& ids, int id) {
    for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i) {
        if (ids[i] == id) {
            ids.erase(ids.begin() + i);
            return;
        }
    }
}

}  // namespace

GameSoundManager::~GameSoundManager() { platform::AudioEngine::End(); }

std::string GameSoundManager::SoundPath(const std::string& name) { return "GameData/Sound/" + name + ".wav"; }

std::string GameSoundManager::MusicPath(const std::string& name) { return "GameData/Sound/" + name + ".mp3"; }

void GameSoundManager::InitGameSoundManager() {
    LoadAllSoundName();
    LoadAllLoopSoundName();
    LoadALLMusicName();
}

void GameSoundManager::LoadAllSoundName() { ReadList("GameData/Sound/sound_data.dat", soundNames); }

void GameSoundManager::LoadAllLoopSoundName() { ReadList("GameData/Sound/loopsound_data.dat", loopSoundNames); }

void GameSoundManager::LoadALLMusicName() { ReadList("GameData/Sound/music_data.dat", musicNames); }

void GameSoundManager::ReadList(const char* path, std::vector<std::string>& names) {
    if (!GameLoader::ReadNameList(path, names)) ++failedLoads_;
}

void GameSoundManager::LoadALLResource() {
    LoadAllSound();
    LoadALLMusic();
}

void GameSoundManager::LoadAllSound() {
    for (const std::string& n : soundNames) {
        // Asked before each file, so a stop signal waits for one file at most.
        if (platform::StopSignal::Received()) return;
        LoadSound(n);
    }
}

void GameSoundManager::LoadALLMusic() {
    for (const std::string& n : musicNames) {
        if (platform::StopSignal::Received()) return;
        LoadMusic(n);
    }
}

void GameSoundManager::LoadSound(const std::string& name) { Preload(SoundPath(name)); }

void GameSoundManager::LoadMusic(const std::string& name) { Preload(MusicPath(name)); }

// Failures are counted per path: a path that fails a second time is neither reported nor counted
// again. With no audio driver the method returns before it can count anything.
void GameSoundManager::Preload(const std::string& path) {
    // Without any audio driver nothing can be decoded, yet the files may be whole.
    if (!platform::AudioEngine::Start()) return;
    std::string why;
    if (platform::AudioEngine::Preload(path, &why)) return;
    if (!reported_.insert(path).second) return;  // listed twice
    GameLoader::ReportLoadFailure(path, why);
    ++failedLoads_;
}

int GameSoundManager::PlaySound(const char* name) {
    if (!name) return INVALID_ID;
    int id = platform::AudioEngine::Play2d(SoundPath(name), false, soundGain * volume);
    if (id == platform::AudioEngine::INVALID_AUDIO_ID) return INVALID_ID;
    // The callback captures this, so the manager must outlive the effects it started. It runs at
    // the start of a later frame, when the id is already in the list.
    platform::AudioEngine::SetFinishCallback(id,
                                             [this](int finished, const std::string&) { RemoveFinishSound(finished); });
    playingSounds.push_back(id);
    return id;
}

int GameSoundManager::PlayMusic(const char* name) {
    if (!name) return INVALID_ID;
    // Looping music has no end of its own, so no finish callback is set and its id stays until
    // StopMusic.
    int id = platform::AudioEngine::Play2d(MusicPath(name), true, musicGain * volume);
    if (id == platform::AudioEngine::INVALID_AUDIO_ID) return INVALID_ID;
    playingMusic.push_back(id);
    return id;
}

void GameSoundManager::StopMusic(int id) {
    // PlayMusic returns this same id on failure; passing that on unchecked stops all music.
    if (id == INVALID_ID) {
        for (int i = static_cast<int>(playingMusic.size()) - 1; i >= 0; --i)
            platform::AudioEngine::Stop(playingMusic[i]);
        playingMusic.clear();
        return;
    }
    for (int i = static_cast<int>(playingMusic.size()) - 1; i >= 0; --i) {
        if (playingMusic[i] == id) {
            playingMusic.erase(playingMusic.begin() + i);
            platform::AudioEngine::Stop(id);
            return;
        }
    }
}

void GameSoundManager::RemoveFinishSound(int id) { RemoveNewest(playingSounds, id); }

void GameSoundManager::TurnSoundOn(bool on) {
    soundOn = on;
    soundGain = on ? 1.0f : 0.0f;
    // Effects already playing are only muted and run on, so switching back on makes them audible
    // midway.
    for (int id : playingSounds) platform::AudioEngine::SetVolume(id, soundGain * volume);
}

void GameSoundManager::TurnMusicOn(bool on) {
    musicOn = on;
    musicGain = on ? 1.0f : 0.0f;
    for (int id : playingMusic) platform::AudioEngine::SetVolume(id, musicGain * volume);
}

void GameSoundManager::SetVolume(float v) {
    // With a volume of 0.5, sounds switched on play at 0.5 and those switched off at 0; a later
    // switch-on picks up the 0.5.
    volume = v;
    for (int id : playingSounds) platform::AudioEngine::SetVolume(id, soundGain * volume);
    for (int id : playingMusic) platform::AudioEngine::SetVolume(id, musicGain * volume);
}

void GameSoundManager::PauseAll() { platform::AudioEngine::PauseAll(); }

void GameSoundManager::ResumeAll() { platform::AudioEngine::ResumeAll(); }
