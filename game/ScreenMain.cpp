#include "game/ScreenMain.h"

ScreenMain::~ScreenMain() {}

void ScreenMain::StartScreen() {}

void ScreenMain::Update() {}

void ScreenMain::Draw(GameGraphic* graphic) {}

GameScreen* ScreenMain::Create() { return new ScreenMain(); }
