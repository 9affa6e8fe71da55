#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "shell/GameColor.h"

class GameCamera;
class GameImage;
class GameSprite;

// What the space backdrop's collections share: the two tint tables, the context's camera
// and world-time step, and sprites of packaged pictures. Everything of the backdrop lives
// in scene space: the battle scene lifts the camera by its travelled distance around the
// backdrop's update and draw, so the camera's x is the view's centre and its visible
// height the view's height there. Main thread only.

// The space tints (planets, meteors, astronauts, ships, the win fanfare); roll 0..9,
// clamped into the table.
GameColor SpaceTint(int roll);
GameColor RandomSpaceTint();
// The star tints; roll 0..9, clamped.
GameColor SpaceStarTint(int roll);

// The context's camera, or null without a context.
GameCamera* SpaceCamera();
// The camera's x, 0 without a camera.
float SpaceCameraX();
// The camera's visible world height, 0 without a camera.
float SpaceViewHeight();

// A new sprite (the caller owns it) of the registered picture; without an image manager
// it has no frames and draws nothing.
GameSprite* NewSpaceSprite(const std::string& name);
// Scales the sprite to this drawn width keeping the picture's aspect.
void ScaleSpriteToWidth(GameSprite* sprite, float width);

// Wraps x (of something size wide) around the camera: entirely left of the area it moves
// right by whole periods of areaWidth + size, entirely right of it left, until it
// overlaps the area. One period per frame is enough for a camera that glides; a camera
// that jumps (a map change) brings the sky along at once.
float WrapAroundCamera(float x, float size, float cameraX, float areaWidth);

// Whether something at x, size wide, moving with vx, has left the area around the camera
// on the side it travels towards.
bool PastFarSide(float x, float size, float vx, float cameraX, float areaWidth);

// Updates a collection's figures, the last first, and deletes each that `over` then
// answers true for (the collection owns them).
template <class Figure, class Over>
void UpdateAndDeleteOver(std::vector<Figure*>& figures, Over over) {
    for (std::size_t i = figures.size(); i-- > 0;) {
        Figure* figure = figures[i];
        figure->Update();
        if (over(figure)) {
            delete figure;
            figures.erase(figures.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// The same for the figures that are no longer alive.
template <class Figure>
void UpdateAndDeleteDead(std::vector<Figure*>& figures) {
    UpdateAndDeleteOver(figures, [](const Figure* figure) { return !figure->alive; });
}
