/*
 * Renders a screen off-screen into an image of SCREEN_WIDTH by SCREEN_HEIGHT and saves it as a
 * numbered PNG; it also sets the global speed ratio.
 */
#include "shell/GameScreen.h"

#include <string>

#include "shell/GameContext.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"

void GameScreen::TakeScreenShoot() {
    // One count for all screens, starting again with each run: the first picture is
    // screen_shot_1.png.
    static int counter = 0;
    ++counter;
    GameGraphic* graphic = GAME_CONTEXT->graphic;
    auto* shot = new GameCustomImage(static_cast<int>(SCREEN_WIDTH), static_cast<int>(SCREEN_HEIGHT));
    graphic->PushTargetDraw(shot);
    Draw(graphic);
    graphic->PopTargetDraw();
    const std::string name = "screenshots/screen_shot_" + std::to_string(counter) + ".png";
    shot->SaveToFile(name);
    delete shot;  // the queued save keeps the picture until it has run
}

void GameScreen::SetGameSpeed(float speed) { WORLD_SPEED_RATIO = speed; }
