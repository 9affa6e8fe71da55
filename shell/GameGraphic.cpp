#include "shell/GameGraphic.h"

void GameGraphic::InitGameGraphic(GameCamera* cam) { camera = cam; }

void GameGraphic::ResetDrawingID() {}

void GameGraphic::BeginDraw() { SetColor(1, 1, 1, 1); }

void GameGraphic::EndDraw() {}

void GameGraphic::SetColor(float r, float g, float b, float a) { color = GameColor(r, g, b, a); }
