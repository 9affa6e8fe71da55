/*
 * Assembles a ship map from a one-way deck edge, a boundary body and three propellers, with deck
 * and propellers placed relative to the start point.
 */
#include "scene/maps/FlatShip.h"

#include "scene/maps/Propeller.h"
#include "shell/GameSprite.h"

namespace {

constexpr float HULL_WIDTH = 100;

}  // namespace

FlatShip::FlatShip(PhysicWorld* world)
    : ShipMap(world, MAP_FLAT_SHIP, 200, 140, 98, b2Vec2(0, -30), "game_images/map/flat_ship/ship") {
    hull->anchor = b2Vec2(0, 0.33f);
    hull->width = HULL_WIDTH;
    const b2Vec2 s = startPoint, half(groundWidth / 2, 0);
    // A ground width of 98 around (0, -30) puts the edge's ends at (-49, -30) and (49, -30).
    groundBody = BuildBody({Edges(GEOMETRY_ONE_WAY_EDGES, {s - half, s + half})});
    bounderBody = BuildBody(BounderGeometry(width, height));
    // From the same start point, the left propeller lands at (-40, -35.5).
    leftPropeller = new Propeller(s + b2Vec2(-0.4f * HULL_WIDTH, -5.5f), 7, 3, false);
    rightPropeller = new Propeller(s + b2Vec2(0.4f * HULL_WIDTH, -5.5f), 7, 3, false);
    middlePropeller = new Propeller(s + b2Vec2(0, -7.5f), 7, 3, false);
}

FlatShip::~FlatShip() {
    delete leftPropeller;
    delete middlePropeller;
    delete rightPropeller;
}

void FlatShip::Update(float l) {
    ShipMap::Update(l);
    leftPropeller->Update();
    middlePropeller->Update();
    rightPropeller->Update();
}

void FlatShip::Draw(GameGraphic* graphic) {
    DrawFadedBackground(graphic, lift);
    leftPropeller->Draw(graphic);
    rightPropeller->Draw(graphic);
    middlePropeller->Draw(graphic);
    // Drawn last, so the hull covers the propellers where they overlap.
    hull->Draw(graphic);
}
