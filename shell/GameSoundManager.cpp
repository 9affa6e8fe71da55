#include "shell/GameSoundManager.h"

#include <memory>

#include "platform/AudioEngine.h"
#include "shell/GameLoader.h"

namespace {

// One name per line, split at line feeds only (a carriage return stays in the name),
// empty lines skipped.
void ReadNameList(const char* path, std::vector<std::string>& out) {
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(path));
    if (!text) return;
    const char* p = text.get();
    while (*p) {
        const char* start = p;
        while (*p && *p != '\n') ++p;
        if (p > start) out.emplace_back(start, p);
        if (*p) ++p;
    }
}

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

void GameSoundManager::LoadAllSoundName() { ReadNameList("GameData/Sound/sound_data.dat", soundNames); }

void GameSoundManager::LoadAllLoopSoundName() { ReadNameList("GameData/Sound/loopsound_data.dat", loopSoundNames); }

void GameSoundManager::LoadALLMusicName() { ReadNameList("GameData/Sound/music_data.dat", musicNames); }

void GameSoundManager::LoadALLResource() {
    LoadAllSound();
    LoadALLMusic();
}

void GameSoundManager::LoadAllSound() {
    for (const std::string& n : soundNames) LoadSound(n);
}

void GameSoundManager::LoadALLMusic() {
    for (const std::string& n : musicNames) LoadMusic(n);
}

void GameSoundManager::LoadSound(const std::string& name) { platform::AudioEngine::Preload(SoundPath(name)); }

void GameSoundManager::LoadMusic(const std::string& name) { platform::AudioEngine::Preload(MusicPath(name)); }

int GameSoundManager::PlaySound(const char* name) {
    if (!name) return INVALID_ID;
    int id = platform::AudioEngine::Play2d(SoundPath(name), false, soundGain * volume);
    if (id == platform::AudioEngine::INVALID_AUDIO_ID) return INVALID_ID;
    platform::AudioEngine::SetFinishCallback(id,
                                             [this](int finished, const std::string&) { RemoveFinishSound(finished); });
    playingSounds.push_back(id);
    return id;
}

int GameSoundManager::PlayMusic(const char* name) {
    if (!name) return INVALID_ID;
    int id = platform::AudioEngine::Play2d(MusicPath(name), true, musicGain * volume);
    if (id == platform::AudioEngine::INVALID_AUDIO_ID) return INVALID_ID;
    playingMusic.push_back(id);
    return id;
}

void GameSoundManager::StopMusic(int id) {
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
    for (int id : playingSounds) platform::AudioEngine::SetVolume(id, soundGain * volume);
}

void GameSoundManager::TurnMusicOn(bool on) {
    musicOn = on;
    musicGain = on ? 1.0f : 0.0f;
    for (int id : playingMusic) platform::AudioEngine::SetVolume(id, musicGain * volume);
}

void GameSoundManager::SetVolume(float v) {
    volume = v;
    for (int id : playingSounds) platform::AudioEngine::SetVolume(id, soundGain * volume);
    for (int id : playingMusic) platform::AudioEngine::SetVolume(id, musicGain * volume);
}

void GameSoundManager::PauseAll() { platform::AudioEngine::PauseAll(); }

void GameSoundManager::ResumeAll() { platform::AudioEngine::ResumeAll(); }
