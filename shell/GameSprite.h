#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/GameColor.h"
#include "shell/GameGraphic.h"
#include "shell/PolygonDrawing.h"

class GameGraphic;
class GameImage;

// The universal drawable: one or more frame images with a position, draw size, anchor,
// angle, depth, mirror mode and a frame animation that advances once per draw call. It
// can tile its texture, cover the camera's view with tiles, fill convex polygons, draw a
// clockwise sector of itself and answer hit tests by box or by pixel alpha. Frames
// belong to the image manager unless flagged ownedBySprite, in which case the sprite
// deletes them. A sprite made from a null image has no frames and draws nothing.
// color and alpha belong to the owners (the sprite's own drawing does not apply them).
class GameSprite {
public:
    explicit GameSprite(GameImage* image);
    explicit GameSprite(const std::vector<GameImage*>& images);
    // A copy sharing the frames, with frame index and timer 0. Frames the other sprite
    // owns are left out (both copies would delete them).
    explicit GameSprite(GameSprite* other);
    GameSprite(const GameSprite&) = delete;
    GameSprite& operator=(const GameSprite&) = delete;
    ~GameSprite();

    // A new copy; null when a frame is owned by this sprite.
    GameSprite* Clone();

    // The one image becomes the only frame (kept even when it was an owned frame); sizes
    // stay. In tile mode the image gets the tile texture parameters.
    void SetImage(GameImage* image);
    void ClearImages();
    GameImage* CurrentImage() const;

    void SetScale(float s);
    void SetScale(float sx, float sy);
    b2Vec2 GetScale() const;
    void BackToOriSize();

    void Update(b2Vec2 p, float a) {
        position = p;
        angle = a;
    }
    // Frame index = frame modulo the frame count (negative indices wrap too); -1 is the
    // next frame.
    void Update(int frame);
    void NextFrame();

    void UseTileMode(float tileWidth, float tileHeight);
    void UseTileMode();

    void Draw(GameGraphic* graphic);
    // Draw turned to a unit direction (cos, sin, counter-clockwise from +x) instead of the
    // angle, which it leaves as it is; not in tile mode (nothing then).
    void DrawTurned(GameGraphic* graphic, b2Vec2 direction);
    void DrawPolygon(GameGraphic* graphic, const std::vector<b2Vec2>& points);
    void DrawCoverCamera(GameGraphic* graphic, bool coverX, bool coverY);
    // The part of the sprite swept clockwise from the ray at startAngle to the ray at
    // endAngle (radians, 0 pointing right, counter-clockwise positive) around its centre.
    void DrawRoundedCircelClockwise(GameGraphic* graphic, float startAngle, float endAngle);

    bool CheckPoint(b2Vec2 p) const;
    void ConvertWorldPointToPixelPoint(const b2Vec2& p, int& px, int& py) const;
    b2Vec2 ConvertPixelPointToWorldPoint(int px, int py) const;
    bool CheckPointPixel(b2Vec2 p) const;

    std::vector<GameImage*> frames;
    float baseWidth = 0;
    float baseHeight = 0;
    float width = 0;
    float height = 0;
    b2Vec2 position = b2Vec2(0, 0);
    b2Vec2 anchor = b2Vec2(0, 0);
    float angle = 0;
    int frameIndex = 0;
    int frameCount = 0;
    float depth = 0;
    FlipEnum flip = FLIP_NONE;
    int frameDelay = 0;
    int frameTimer = 0;
    GameColor color;
    float alpha = 1;
    float tileWidth = 0;
    float tileHeight = 0;
    bool tileMode = false;

private:
    void InitDefaults();
    // Deletes the frames the sprite owns, each once, except keep.
    void DeleteOwnedFrames(const GameImage* keep);
    void DrawPiece(GameGraphic* graphic, const b2Vec2* points, int count);
    void DrawTiles(GameGraphic* graphic, GameImage* image);
    void StepFrames();  // NextFrame of an animated sprite

    std::vector<b2Vec2> scratch_;  // reused by the sector drawing
};

// Drawn many times a frame (every part of every fighter): inline down to the quad.
inline GameImage* GameSprite::CurrentImage() const {
    if (frames.empty()) return nullptr;
    const int n = static_cast<int>(frames.size());
    const int i = frameIndex >= 0 && frameIndex < n ? frameIndex : 0;
    return frames[static_cast<std::size_t>(i)];
}

inline void GameSprite::NextFrame() {
    if (frameCount == 1 || frameDelay == 0 || frameCount <= 0) return;
    StepFrames();
}

inline void GameSprite::Draw(GameGraphic* graphic) {
    GameImage* image = CurrentImage();
    if (!graphic || !image) return;
    if (tileMode) {
        DrawTiles(graphic, image);
        return;
    }
    graphic->Draw(image, position, width, height, angle, anchor, depth, flip);
    NextFrame();
}

inline void GameSprite::DrawTurned(GameGraphic* graphic, b2Vec2 direction) {
    GameImage* image = CurrentImage();
    if (!graphic || !image || tileMode) return;
    graphic->DrawTurned(image, position, width, height, direction, anchor, depth, flip);
    NextFrame();
}
