#pragma once
#include "shell/GameManager.h"

// The game's screen manager: creates and loads the settings record and builds the
// screens. The main screen lives in a library above the shell, so the program registers
// its factory before the game starts; without one, screen 1 is null.
class GameController : public GameManager {
public:
    using ScreenFactory = GameScreen* (*)();

    void Init(GameContext* ctx) override;
    GameScreen* SwitchScreen(int id) override;

    static void SetMainScreenFactory(ScreenFactory factory);
    static ScreenFactory mainScreenFactory;
};
