#pragma once

class GameGraphic;

enum {
    SCREEN_LOADING = 0,  // a request for -1 also means 0
    SCREEN_MAIN = 1,
};

// The owner of a screen, asked for screen changes.
class GameScreenDelegate {
public:
    virtual ~GameScreenDelegate() = default;
    // Records a request; the change happens at the start of the next frame.
    virtual void ChangeScreen(int id, void* data) {}
};

// A screen run by the game manager, which owns it.
class GameScreen {
public:
    virtual ~GameScreen() = default;
    virtual void StartScreen() {}
    virtual void EndScreen() {}
    virtual void PreProcess() {}
    virtual void Update() {}
    virtual void Draw(GameGraphic* graphic) {}
    virtual void TakeScreenShoot();

    // Sets WORLD_SPEED_RATIO.
    void SetGameSpeed(float speed);

    GameScreenDelegate* delegate = nullptr;
};
