#include "shell/GameScreen.h"

#include "shell/GameGlobals.h"

void GameScreen::TakeScreenShoot() {}

void GameScreen::SetGameSpeed(float speed) { WORLD_SPEED_RATIO = speed; }
