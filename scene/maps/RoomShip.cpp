/*
 * Builds the solid ground and outer bounds of a closed room around startPoint, and draws the faded
 * backdrop first so that the hull covers it.
 */
#include "scene/maps/RoomShip.h"

#include "shell/GameSprite.h"

RoomShip::RoomShip(PhysicWorld* world)
    : ShipMap(world, MAP_ROOM_SHIP, 200, 140, 78.9f, b2Vec2(0, -30), "game_images/map/room_ship/ship") {
    hull->anchor = b2Vec2(0, -0.41f);
    hull->width = 90;
    // c lies h above startPoint. The floor box is centred h + t below c and is 2 * t high, so its
    // top is exactly at startPoint.y.
    const float g = groundWidth / 2, h = 24.25f, t = 5;
    const b2Vec2 c = startPoint + b2Vec2(0, h);
    groundBody = BuildBody({
        Box(2 * t, 2 * h + 4 * t, c + b2Vec2(-(g + t), 0)),
        Box(2 * t, 2 * h + 4 * t, c + b2Vec2(g + t, 0)),
        // Listed right to left: solid from below.
        Edges(GEOMETRY_ONE_WAY_EDGES, {c + b2Vec2(g + 4 * t, h), c + b2Vec2(-(g + 4 * t), h)}),
        Box(2 * g + 4 * t, 2 * t, c + b2Vec2(0, -(h + t))),
    });
    bounderBody = BuildBody(BounderGeometry(width, height));
}

void RoomShip::Draw(GameGraphic* graphic) {
    DrawFadedBackground(graphic, lift);
    hull->Draw(graphic);
}
