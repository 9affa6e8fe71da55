#pragma once
#include "game/ProcessMode.h"

// What a game mode may ask of the main screen. Every operation does nothing by default
// (IsRelaxTime answers false). Not deleted through this interface.
class GameProcessDelegate {
public:
    // Sets the world speed: the physics world's speed and WORLD_SPEED_RATIO together.
    virtual void ChangeGameSpeed(float speed) {}
    // Asks for another mode; the switch happens at the start of the next update, never
    // inside the caller.
    virtual void SwitchGame(ProcessMode mode) {}
    virtual void GameOver() {}
    // The fight is decided: the player won (alive) or died.
    virtual void GameEnd() {}
    // A relax break with an interstitial advert is due.
    virtual bool IsRelaxTime() { return false; }
    // Shows the interstitial advert and starts counting play time again.
    virtual void ShowInterstitial() {}

protected:
    ~GameProcessDelegate() = default;
};
