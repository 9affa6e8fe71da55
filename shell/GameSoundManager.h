#pragma once
#include <string>
#include <unordered_set>
#include <vector>

// Sound effects ("GameData/Sound/" + name + ".wav", played once) and music ("GameData/Sound/"
// + name + ".mp3", looping) by asset name, with on/off switches for each and one master
// volume. It keeps the ids of what plays, so switches and volume reach sounds already
// playing. Effect ids leave the list when the audio engine reports their end (on the main
// thread, at the start of a frame); music ids when stopped. Owns the name lists; its
// destructor shuts the audio engine down. Main thread only.
class GameSoundManager {
public:
    static constexpr int INVALID_ID = -1;

    GameSoundManager() = default;
    GameSoundManager(const GameSoundManager&) = delete;
    GameSoundManager& operator=(const GameSoundManager&) = delete;
    virtual ~GameSoundManager();

    // Reads "GameData/Sound/sound_data.dat", "loopsound_data.dat" and "music_data.dat".
    void InitGameSoundManager();
    void LoadAllSoundName();
    void LoadAllLoopSoundName();
    void LoadALLMusicName();
    // Preloads every listed effect, then every listed track; stops early when a stop
    // signal came (platform::StopSignal).
    void LoadALLResource();
    void LoadAllSound();
    void LoadALLMusic();
    // A file that does not decode is reported once (GameLoader::ReportLoadFailure) and
    // counted.
    void LoadSound(const std::string& name);
    void LoadMusic(const std::string& name);
    // Lists and listed files that did not load: GameData is not whole.
    int FailedLoadCount() const { return failedLoads_; }

    // The new id; INVALID_ID (not kept) when the file is missing. Effects play even while
    // switched off, at volume 0. Virtual so that tests can listen instead.
    virtual int PlaySound(const char* name);
    int PlayMusic(const char* name);
    // INVALID_ID stops every track; another id stops that track if it is in the list.
    void StopMusic(int id);
    void RemoveFinishSound(int id);

    void TurnSoundOn(bool on);
    void TurnMusicOn(bool on);
    void SetVolume(float volume);
    void PauseAll();
    void ResumeAll();

    std::vector<int> playingSounds;
    std::vector<int> playingMusic;
    std::vector<std::string> soundNames;
    std::vector<std::string> loopSoundNames;
    std::vector<std::string> musicNames;
    bool soundOn = true;
    bool musicOn = true;
    float soundGain = 1;
    float musicGain = 1;
    float volume = 1;

    static std::string SoundPath(const std::string& name);
    static std::string MusicPath(const std::string& name);

private:
    void ReadList(const char* path, std::vector<std::string>& names);
    void Preload(const std::string& path);

    std::unordered_set<std::string> reported_;
    int failedLoads_ = 0;
};
