/*
 * Sends ships across the view, one when the climb reaches nextSpawn, and drops them when their
 * alive flag goes false. SpawShip picks the kind and the path, the ship turns the path into a
 * constant velocity, and its Update moves it by the world tick and tests for the far side. Tilt
 * and flames are tweens on the ship's own action manager, which write straight into the sprite's
 * angle or the flame lengths that Draw reads.
 */
#include "scene/space/SpaceSatellites.h"

#include <string>

#include "scene/space/SpaceCommon.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
const float kTilt = 0.5236f;
const float kRocketTicks = 360;
}  // namespace

// ---- the big ship -----------------------------------------------------------------------

SpaceSatellite1::SpaceSatellite1(b2Vec2 from, b2Vec2 to, float area)
    : sprite(NewSpaceSprite("game_images/scene/spaceship" + std::to_string(GameUtility::RandomInt(0, 3)))),
      actionManager(new GameActionManager()),
      areaWidth(area) {
    if (GameUtility::RandomInt(0, 1) == 0) sprite->flip = FLIP_X;
    // The width has to be settled before the path is lengthened by half of it at both ends: a ship
    // 20 wide starting at x -50 begins at -60, just out of sight.
    ScaleSpriteToWidth(sprite, GameUtility::RandomFloat(20, 25));
    const float width = sprite->width;
    if (from.x < to.x) {
        from.x -= width / 2;
        to.x += width / 2;
    } else {
        // With an area of width 0 both x are equal and this branch applies. The path then still
        // runs one ship width to the left, so the velocity has a side to pass.
        from.x += width / 2;
        to.x -= width / 2;
    }
    sprite->position = from;
    color = RandomSpaceTint();
    sprite->angle = 0;
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = 0;
    def.to = GameUtility::RandomInt(0, 1) == 0 ? kTilt : -kTilt;
    def.duration = 1000;
    tiltTag = actionManager->AddAction(sprite->angle, def, this);
    velocity = (1.0f / 1000) * (to - from);
}

SpaceSatellite1::~SpaceSatellite1() {
    delete sprite;
    delete actionManager;
}

void SpaceSatellite1::DidFinishAction(int tag) {
    if (tag == tiltTag) tiltTag = 0;
}

void SpaceSatellite1::Update() {
    sprite->position += GameContext::GameTick() * velocity;
    if (PastFarSide(sprite->position.x, sprite->width, velocity.x, SpaceCameraX(), areaWidth)) alive = false;
}

void SpaceSatellite1::Draw(GameGraphic* graphic) {
    graphic->BackupColor();
    graphic->SetColor(color.r, color.g, color.b, 0.5f);
    sprite->Draw(graphic);
    graphic->RestoreColor();
}

// ---- the rocket -------------------------------------------------------------------------

SpaceSatellite2::SpaceSatellite2(b2Vec2 from, b2Vec2 to, float area)
    : hull(NewSpaceSprite("game_images/scene/level_ship/ship")),
      flame(NewSpaceSprite("game_images/scene/level_ship/fire")),
      actionManager(new GameActionManager()),
      areaWidth(area) {
    const float width = GameUtility::RandomFloat(8, 14);
    ScaleSpriteToWidth(hull, width);
    ScaleSpriteToWidth(flame, width * 5 / 10);
    flame->anchor.Set(-0.05f, 0.4f);
    const b2Vec2 path = to - from;
    hull->position = from;
    // A path straight up has the angle 1.5708, which leaves the hull at 0, the way it is pictured.
    hull->angle = GameUtility::VecToRot(path) - 1.5708f;  // the picture points up
    color = RandomSpaceTint();
    b2Vec2 direction = path;
    const float length = direction.Normalize();
    // Length times unit direction is the whole path again, so this covers it in kRocketTicks: a
    // path 180 long gives 0.5 a tick.
    velocity = (length / kRocketTicks) * direction;
    // Read once here, because Draw later overwrites the sprite's height with the flame lengths.
    const float full = flame->height;
    for (int i = 0; i < 3; ++i) {
        ActionItemDef def;
        def.type = EASE_LINEAR;
        def.from = full / 2;
        def.to = full;
        def.duration = 30;
        // The flames start at 0, 15 and 30 ticks, half a swing of 30 apart, so they do not grow
        // and shrink together. With a full height of 6 they swing between 3 and 6.
        def.delay = 15.0f * static_cast<float>(i);
        def.repeat = 0;
        def.pingPong = true;
        actionManager->AddAction(flameLengths[i], def, this);
    }
}

SpaceSatellite2::~SpaceSatellite2() {
    delete hull;
    delete flame;
    delete actionManager;
}

void SpaceSatellite2::Update() {
    const float s = GameContext::GameTick();
    hull->position += s * velocity;
    age += s;
    // flying nose first, its extent along x is its length
    if (PastFarSide(hull->position.x, hull->height, velocity.x, SpaceCameraX(), areaWidth) || age > 2 * kRocketTicks)
        alive = false;
}

void SpaceSatellite2::Draw(GameGraphic* graphic) {
    static const float kFlameTints[3][3] = {{1, 0.25f, 0.25f}, {0.25f, 1, 0.25f}, {0.25f, 0.25f, 1}};
    graphic->BackupColor();
    graphic->SetColor(color.r, color.g, color.b, 0.5f);
    hull->Draw(graphic);
    // The flames sit at the tail: half the hull's height below its centre, turned with the hull.
    // For a hull 20 high at angle 0 that is 10 straight down.
    flame->position = hull->position + GameUtility::RotateVector(b2Vec2(0, -hull->height / 2), hull->angle);
    flame->angle = hull->angle;
    for (int i = 0; i < 3; ++i) {
        if (!(flameLengths[i] > 0)) continue;  // not lit yet
        graphic->SetColor(kFlameTints[i][0], kFlameTints[i][1], kFlameTints[i][2], 0.5f);
        flame->height = flameLengths[i];
        flame->Draw(graphic);
    }
    graphic->RestoreColor();
}

// ---- the collection ---------------------------------------------------------------------

SpaceSatellites::SpaceSatellites(float width, float height)
    : areaWidth(width), areaHeight(height), nextSpawn(GameUtility::RandomFloat(50, 150)) {}

SpaceSatellites::~SpaceSatellites() {
    // The base class has a virtual destructor, so deleting through it also frees the sprites and
    // manager of the actual ship.
    for (SpaceSatellite* s : satellites) delete s;
}

void SpaceSatellites::Update(float t) {
    if (t >= nextSpawn) {
        // SpawShip reads nextSpawn as the height to start from, so it runs before the next point
        // is drawn. At most one ship starts per update.
        SpawShip();
        nextSpawn += GameUtility::RandomFloat(50, 150);
    }
    UpdateAndDeleteDead(satellites);
}

void SpaceSatellites::Draw(GameGraphic* graphic) {
    for (SpaceSatellite* s : satellites) s->Draw(graphic);
}

void SpaceSatellites::SpawShip() {
    // One of the five values 0 to 4 means a rocket.
    const bool rocket = GameUtility::RandomInt(0, 4) == 0;
    const float cx = SpaceCameraX();
    const float vh = SpaceViewHeight();
    if (!rocket) {
        const float dy = GameUtility::RandomFloat(-0.2f, 0.4f) * vh;
        const float x0 = GameUtility::RandomInt(0, 1) == 1 ? -areaWidth / 2 : areaWidth / 2;
        const b2Vec2 from(x0 + cx, nextSpawn + dy);
        satellites.push_back(new SpaceSatellite1(from, b2Vec2(-x0 + cx, from.y + 50), areaWidth));
    } else {
        // Rockets start lower than big ships: with a view 100 high, from 50 below to 10 above the
        // spawn point, against 20 below to 40 above.
        const float dy = GameUtility::RandomFloat(-0.5f, 0.1f) * vh;
        const float x0 = GameUtility::RandomInt(0, 1) == 1 ? -areaWidth / 2 : areaWidth / 2;
        const b2Vec2 from(x0 + cx, nextSpawn + dy);
        const b2Vec2 to(-x0 + cx, from.y + GameUtility::RandomFloat(20, 50));
        satellites.push_back(new SpaceSatellite2(from, to, areaWidth));
    }
}
