#pragma once
#include "shell/GameScreen.h"

class GameImageManager;
class GameSoundManager;
class GameSprite;

// Screen 0: loads every listed image and sound during its start, shows the door and
// logo for 60 frames, then asks for screen 1.
class ScreenLoading : public GameScreen {
public:
    ~ScreenLoading() override;
    void StartScreen() override;
    void Update() override;
    void Draw(GameGraphic* graphic) override;

    GameImageManager* imageManager = nullptr;
    GameSoundManager* soundManager = nullptr;
    GameSprite* logo = nullptr;
    GameSprite* door = nullptr;
    float countdown = 0;
};
