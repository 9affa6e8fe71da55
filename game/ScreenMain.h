#pragma once
#include "shell/GameScreen.h"

// Screen 1, the main screen that hosts the game after loading. It never asks for another
// screen. For now it starts, updates and draws nothing.
class ScreenMain : public GameScreen {
public:
    ~ScreenMain() override;
    void StartScreen() override;
    void Update() override;
    void Draw(GameGraphic* graphic) override;

    // The factory the program registers with the game controller.
    static GameScreen* Create();
};
