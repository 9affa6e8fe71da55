#pragma once
#include "shell/GameColor.h"

class GameCamera;

// The drawing facade passed to every screen's Draw. Everything is drawn in call order,
// every frame again.
class GameGraphic {
public:
    void InitGameGraphic(GameCamera* camera);
    // Rewinds the per-frame command pools; first thing of every frame.
    void ResetDrawingID();
    void BeginDraw();  // the drawing colour becomes opaque white
    void EndDraw();
    void SetColor(float r, float g, float b, float a);

    GameCamera* camera = nullptr;
    GameColor color;
};
