/*
 * Builds one enormous ground box and draws a tiled hull over it in two rows.
 */
#include "scene/maps/InfiniteShip.h"

#include "shell/GameSprite.h"

namespace {

constexpr float INFINITE_WIDTH = 1000000;

}  // namespace

InfiniteShip::InfiniteShip(PhysicWorld* world)
    : ShipMap(world, MAP_INFINITE_SHIP, INFINITE_WIDTH, 140, INFINITE_WIDTH, b2Vec2(0, -30),
              "game_images/map/infinite_ship/ship") {
    hull->UseTileMode();
    // Centred 5 below the start point and 10 high, so its top is at the start height.
    groundBody = BuildBody({Box(INFINITE_WIDTH, 10, startPoint + b2Vec2(0, -5))});
}

void InfiniteShip::Draw(GameGraphic* graphic) {
    DrawFadedBackground(graphic, lift);
    // Reset on every draw, because the second row lowers it; otherwise the hull would keep
    // sinking.
    hull->position = startPoint + b2Vec2(0, 0.3f);
    hull->DrawCoverCamera(graphic, true, false);
    hull->position.y -= hull->height / 2 - 0.5f;
    hull->DrawCoverCamera(graphic, true, false);
}
