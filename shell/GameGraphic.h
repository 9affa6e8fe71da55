#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/GameColor.h"
#include "shell/PolygonDrawing.h"
#include "shell/TextDrawing.h"

class GameCamera;
class GameCustomImage;
class GameEffect;
class GameImage;

// The immediate-mode drawing layer passed to every screen's Draw. Every call turns into
// one render command at once, and the renderer runs them in call order after the frame's
// draw callback, so the call order is the drawing order. Positions and sizes are world
// units, angles radians counter-clockwise. Holds the current colour (straight alpha) and
// its stack, the stack of off-screen targets (not owned) and the current effect (not
// owned). Owned by GameContext. Main thread only.
class GameGraphic {
public:
    void InitGameGraphic(GameCamera* camera);
    // Rewinds the per-frame command pools; first thing of every frame.
    void ResetDrawingID();
    void BeginDraw();  // the drawing colour becomes opaque white
    void EndDraw();

    void SetColor(float r, float g, float b, float a);
    void BackupColor();
    // The last backed-up colour again; nothing when none is backed up.
    void RestoreColor();

    // The image centred at pos, width x height world units, upright.
    void Draw(GameImage* image, b2Vec2 pos, float width, float height) {
        polygonDrawing.Draw(image, pos, width, height, 0, b2Vec2(0, 0), 0, FLIP_NONE);
    }
    void Draw(GameImage* image, const b2Vec2& pos, float width, float height, float angle, const b2Vec2& anchor,
              float depth, FlipEnum flip) {
        polygonDrawing.Draw(image, pos, width, height, angle, anchor, depth, flip);
    }
    // The same turned to a unit direction instead of an angle (PolygonDrawing::DrawTurned).
    void DrawTurned(GameImage* image, const b2Vec2& pos, float width, float height, const b2Vec2& direction,
                    const b2Vec2& anchor, float depth, FlipEnum flip) {
        polygonDrawing.DrawTurned(image, pos, width, height, direction, anchor, depth, flip);
    }
    // Tiles: the image repeated every tileWidth x tileHeight over the box (angle first).
    void Draw(GameImage* image, b2Vec2 pos, float angle, float width, float height, float tileWidth, float tileHeight,
              float depth, FlipEnum flip);
    void DrawPolygon(GameImage* image, const std::vector<b2Vec2>& points, b2Vec2 pos, float width, float height,
                     float angle, b2Vec2 anchor, float depth);

    // Drawing goes into target (cleared) until popped; an active target is ended first.
    void PushTargetDraw(GameCustomImage* target);
    // Ends the innermost target; the one below resumes without clearing.
    void PopTargetDraw();

    // Following quads and polygons use the effect's program; null returns to the default.
    void SetDrawEffect(GameEffect* effect);

    // Text in the current colour: the font of "GameData/Font/" + name at size world units.
    void SetFont(const char* name, float size);
    void DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v);
    // With these bold and outline flags for this call; plainSize renders the label at its
    // real size (base size = size) when the base size is above 0. The font's own settings
    // are restored afterwards.
    void DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v, bool bold,
                    bool outline, bool plainSize);
    // With this base size (world units), bold and outline for this call, when the base size
    // is above 0; otherwise as the overload above without plainSize.
    void DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v, float baseSize,
                    bool bold, bool outline);
    // The size of the last text drawn with the current font, in world units.
    float GetLatestTextWidth() const;
    float GetLatestTextHeight() const;

    GameCamera* camera = nullptr;
    PolygonDrawing polygonDrawing;
    TextDrawing textDrawing;
    GameColor color;
    std::vector<GameColor> colorStack;
    std::vector<GameCustomImage*> targetStack;
    GameEffect* drawEffect = nullptr;
};
