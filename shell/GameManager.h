#pragma once
#include "shell/GameNotification.h"
#include "shell/GameScreen.h"

class GameContext;

// Runs one screen at a time: one game frame per call of GameLoopProcess, screen changes
// at the start of a frame. Owns the current screen (except at its own destruction, which
// leaves the current screen alone). GAME_CONTEXT must exist before a manager is built.
class GameManager : public GameScreenDelegate, public NotificationDelegate {
public:
    GameManager();
    ~GameManager() override;

    void ChangeScreen(int id, void* data) override;
    void NotificationCallback(const char* name, void* data) override;
    virtual void Init(GameContext* ctx) {}
    virtual GameScreen* SwitchScreen(int id) { return nullptr; }

    // The first frame then builds screen 0.
    void InitGameManager(GameContext* ctx);
    void GameLoopProcess(GameContext* ctx);

    // Id of the screen made by the last change (-1 before the first).
    int CurrentScreenId() const { return currentScreenId; }

    GameScreen* currentScreen = nullptr;
    int nextScreenId = -1;
    bool changePending = false;
    void* changeData = nullptr;
    bool paused = false;

private:
    void ChangeScreen(GameContext* ctx);
    int currentScreenId = -1;
};
