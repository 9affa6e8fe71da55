#pragma once

// Sound effects and music by asset name.
class GameSoundManager {
public:
    // Reads the three sound name lists.
    void InitGameSoundManager();
    // Preloads every listed effect and track.
    void LoadALLResource();
    void PauseAll();
    void ResumeAll();
};
