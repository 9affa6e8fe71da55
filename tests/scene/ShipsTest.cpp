// The four ships built in code: their sizes, decks, walls and paths, a fighter dropped on
// each deck standing on it, and a picture of each under the build tree
// (tests/frames/ship_*.png).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/core/B2Compat.h"
#include "physics/core/PhysicConstants.h"
#include "platform/RenderTarget.h"
#include "scene/maps/FlatShip.h"
#include "scene/maps/GroundShip.h"
#include "scene/maps/InfiniteShip.h"
#include "scene/maps/Propeller.h"
#include "scene/maps/RoomShip.h"
#include "scene/maps/SceneMapDelegate.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "tests/support/FightStage.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/WorldSteps.h"
#include "tests/support/base/TestFiles.h"

namespace {

// One row per ship. The factory builds the ship into the world it is given and returns a raw
// pointer, so each caller has to take ownership of it.
struct Ship {
    const char* name;
    std::function<ShipMap*(PhysicWorld*)> make;
};
// The order matters: the first test pairs this table with its expect table by index, so a ship
// added or moved here needs the same change there.
const Ship kShips[] = {
    {"flat", [](PhysicWorld* w) { return new FlatShip(w); }},
    {"ground", [](PhysicWorld* w) { return new GroundShip(w); }},
    {"room", [](PhysicWorld* w) { return new RoomShip(w); }},
    {"infinite", [](PhysicWorld* w) { return new InfiniteShip(w); }},
};

// The centres of the box fixtures of a body, left to right, then bottom to top.
std::vector<b2Vec2> BoxCentres(b2Body* body) {
    // The centroids are in the body's own frame, so they equal world positions only for an
    // unrotated body at the origin. Box2D lists the newest fixture first; sorting makes the result
    // independent of the order in which the boxes were created.
    std::vector<b2Vec2> out;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // This check makes the cast below valid, since only a polygon shape has m_centroid.
        // Circles, edges and chains are left out of the result.
        if (f->GetType() != b2Shape::e_polygon) continue;
        out.push_back(static_cast<b2PolygonShape*>(f->GetShape())->m_centroid);
    }
    std::sort(out.begin(), out.end(), [](b2Vec2 a, b2Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return out;
}

// The highest surface of the body straight under the point, or -1e9.
float SurfaceBelow(b2Body* body, b2Vec2 from, float depth) {
    float best = -1e9f;
    b2RayCastInput in;
    // The hit fraction runs from 0 at the start to 1 at the far end. From y -20 with depth 20, a
    // hit at 0.5 gives -20 - 0.5 * 20 = -30. Start the ray above the surface sought: Box2D reports
    // no hit for a ray that begins inside a polygon.
    in.p1 = from;
    in.p2 = from - b2Vec2(0, depth);
    in.maxFraction = 1;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2RayCastOutput out;
        // Child index 0 is the whole of a polygon, circle or edge, but just the first segment of a
        // chain shape.
        if (f->RayCast(&out, in, 0)) best = std::fmax(best, from.y - out.fraction * depth);
    }
    return best;
}

TEST(Ships, EachShipHasItsSizeStartGroundAndWalls) {
    // The rows follow the order of kShips. walls tells whether the ship has a bounderBody, which
    // also decides the body counts further down.
    struct Expect {
        int id;
        float width, groundWidth;
        b2Vec2 start;
        bool walls;
        size_t paths;
    } expect[] = {{MAP_FLAT_SHIP, 200, 98, b2Vec2(0, -30), true, 0},
                  {MAP_GROUND_SHIP, 200, 120, b2Vec2(-6.5f, -32), true, 4},
                  {MAP_ROOM_SHIP, 200, 78.9f, b2Vec2(0, -30), true, 0},
                  {MAP_INFINITE_SHIP, 1000000, 1000000, b2Vec2(0, -30), false, 0}};
    FightStage stage;
    ASSERT_TRUE(stage.started);
    // The stage may have bodies of its own, so the counts are compared with this baseline and not
    // with fixed numbers.
    const int before = stage.physics.world->GetBodyCount();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kShips[i].name);
        std::unique_ptr<ShipMap> ship(kShips[i].make(&stage.physics));
        const Expect& e = expect[i];
        EXPECT_EQ(ship->mapId, e.id);
        EXPECT_EQ(ship->width, e.width);
        EXPECT_EQ(ship->height, 140);
        EXPECT_FLOAT_EQ(ship->groundWidth, e.groundWidth);
        EXPECT_EQ(ship->startPoint, e.start);
        EXPECT_EQ(ship->GetAIPaths().size(), e.paths);
        ASSERT_NE(ship->groundBody, nullptr);
        EXPECT_EQ(ship->groundBody->GetType(), b2_staticBody);
        EXPECT_EQ(ship->bounderBody != nullptr, e.walls);
        // For a map of 200 by 140, the side walls are centred at 100 + 30 + 5 = 135 and the top at
        // 70 + 30 + 5 = 105. The floor is at -105 + 15 = -90.
        if (ship->bounderBody) {
            // Walls 30 outside the map; the floor raised 15 above the top's mirror.
            EXPECT_EQ(BoxCentres(ship->bounderBody),
                      (std::vector<b2Vec2>{b2Vec2(-135, 0), b2Vec2(0, -90), b2Vec2(0, 105), b2Vec2(135, 0)}));
        }
        EXPECT_EQ(stage.physics.world->GetBodyCount(), before + (e.walls ? 2 : 1));
        // The slow-motion world: its anchor and copies of the ground and the walls.
        std::unique_ptr<PhysicWorld> clone(ship->CreateClonePhysicWorld());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->world->GetBodyCount(), e.walls ? 3 : 2);
        // The ship goes first while the clone lives on to the end of the pass, so the clone must
        // not need the ship when it is destroyed.
        ship.reset();
        EXPECT_EQ(stage.physics.world->GetBodyCount(), before);  // the ship took its bodies
    }
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
}

TEST(Ships, TheRoomIsClosedAndItsRoofLetsThingsInFromAbove) {
    FightStage stage;
    RoomShip room(&stage.physics);
    // Walls 10 x 68.5 beside the room, a floor whose top is the start height.
    EXPECT_EQ(BoxCentres(room.groundBody),
              (std::vector<b2Vec2>{b2Vec2(-44.45f, -5.75f), b2Vec2(0, -35), b2Vec2(44.45f, -5.75f)}));
    // The floor box is centred at -35 and its top is at -30, so it reaches 5 each way. The walls'
    // inner faces are at 44.45 - 5 = 39.45, half of the 78.9 ground width.
    EXPECT_NEAR(SurfaceBelow(room.groundBody, b2Vec2(0, -20), 20), -30, 1e-4f);
    // A ball dropped from above falls through the roof; one thrown up inside stops under it.
    b2Body* outside = CorePhysicUtility::CreateCircleBody(stage.physics.world, 1, b2Vec2(0, 30), 0, 0);
    // Placed at x 20, away from the other ball's fall at x 0, so that the two do not meet.
    b2Body* inside = CorePhysicUtility::CreateCircleBody(stage.physics.world, 1, b2Vec2(20, -25), 0, 0);
    B2Compat::SetLinearVelocity(inside, b2Vec2(0, 80));
    float highest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        stage.physics.Update();
        highest = std::fmax(highest, inside->GetPosition().y);
    }
    // The ball rests with its centre one radius above the floor: -30 + 1 = -29.
    EXPECT_NEAR(outside->GetPosition().y, -29, 0.1f);
    EXPECT_LT(highest, 18.5f);
    // Without this lower bound the roof check would also pass for a ball that never left the
    // floor.
    EXPECT_GT(highest, 10.f);
    B2Compat::DestroyBody(outside);
    B2Compat::DestroyBody(inside);
}

TEST(Ships, TheGroundShipBuildsAroundTheOldStartAndThenMovesIt) {
    FightStage stage;
    GroundShip ship(&stage.physics);
    EXPECT_EQ(ship.startPoint, b2Vec2(-6.5f, -32));
    const std::vector<b2Vec2> deck = ship.DeckPoints();
    ASSERT_EQ(deck.size(), 11u);
    // A pixel is 0.1 units here, so pixel 8 is at 8 * 0.1 - 50 = -49.2. The last point, 48.9,
    // matches pixel 989.
    EXPECT_NEAR(deck.front().x, -49.2f, 1e-3f);  // pixel 8 of 1000 on a hull 100 wide
    EXPECT_NEAR(deck.back().x, 48.9f, 1e-3f);
    for (const b2Vec2& p : deck) {
        EXPECT_GT(p.y, -32.2f);
        EXPECT_LT(p.y, -29.5f);
    }
    // The dip the start point sits in.
    EXPECT_NEAR(SurfaceBelow(ship.groundBody, b2Vec2(-6.5f, -25), 20), -32, 0.05f);
    const std::vector<AIPath> paths = ship.GetAIPaths();
    ASSERT_EQ(paths.size(), 4u);
    const b2Vec2 ends[4][2] = {{b2Vec2(-49, -30), b2Vec2(49, -30)},
                               {b2Vec2(-60, -15), b2Vec2(-30, -15)},
                               {b2Vec2(30, -15), b2Vec2(60, -15)},
                               {b2Vec2(-20, -5), b2Vec2(20, -5)}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(paths[i].vertices, (std::vector<b2Vec2>{ends[i][0], ends[i][1]}));
        EXPECT_TRUE(paths[i].links.empty());
        // Path 0 is skipped because it runs straight at -30 over a deck that dips to -32. For path
        // 1 the middle is (-45, -15), and the ray goes from -14 down to -16.
        if (i > 0) {  // the platforms stand where the paths run
            const b2Vec2 mid = 0.5f * (ends[i][0] + ends[i][1]);
            EXPECT_NEAR(SurfaceBelow(ship.groundBody, mid + b2Vec2(0, 1), 2), mid.y, 1e-4f);
        }
    }
    ASSERT_EQ(ship.decorations.size(), 6u);
    EXPECT_EQ(ship.decorations[0]->position, b2Vec2(0, -5));  // pad1 at the top platform
    EXPECT_EQ(ship.decorations[5]->position, b2Vec2(45, -23));
    EXPECT_EQ(ship.decorations[1]->height, 27);
}

// What a scene hands the ships: a tiled backdrop.
class Backdrop : public SceneMapDelegate {
public:
    explicit Backdrop(GameImage* image) : sprite(image) { sprite.UseTileMode(); }
    // The sprite stays a member of this object, so the pointer is good only as long as the
    // Backdrop lives.
    GameSprite* GetSceneBackground() override { return &sprite; }
    GameSprite sprite;
};

TEST(Ships, TheFlatShipDrawsTheFadedBackdropThenItsPropellersThenItsHull) {
    FightStage stage;
    ASSERT_TRUE(stage.started);
    FlatShip ship(&stage.physics);
    ship.Update(0);
    stage.Camera()->position = b2Vec2(0, -30);
    stage.Camera()->UpdateCamera();
    // Turns the logged draws back into picture names by comparing texture ids. An unknown texture
    // stays "?", which survives the trimming too: rfind finds no slash and returns npos, and npos
    // + 1 wraps to 0.
    auto drawn = [&] {
        std::vector<std::string> out;
        for (const auto* d : stage.Log()->Draws()) {
            std::string n = "?";
            for (const char* name : {"game_images/map/map_ship", "game_images/propeller", "game_images/propeller_stick",
                                     "game_images/map/flat_ship/ship"})
                if (stage.Image(name)->textureId == d->texture) n = name;
            out.push_back(n.substr(n.rfind('/') + 1));
        }
        return out;
    };
    ship.Draw(stage.Graphic());
    stage.Render();
    // Three propellers, each two blades followed by the stick, and the hull last, over all of
    // them.
    const std::vector<std::string> plain = {
        "propeller",       "propeller", "propeller_stick", "propeller",       "propeller",
        "propeller_stick", "propeller", "propeller",       "propeller_stick", "ship"};
    EXPECT_EQ(drawn(), plain);  // no delegate: no backdrop

    Backdrop backdrop(stage.Image("game_images/map/map_ship"));
    ship.delegate = &backdrop;
    ship.Update(12);
    const b2Vec2 camera = stage.Camera()->position;
    ship.Draw(stage.Graphic());
    stage.Render();
    std::vector<std::string> faded = plain;
    faded.insert(faded.begin(), "map_ship");
    EXPECT_EQ(drawn(), faded);
    // Index 3 is the alpha of the first vertex. Draw 0 is the backdrop and draw 1 the first
    // propeller blade.
    EXPECT_FLOAT_EQ(stage.Log()->Draws()[0]->draw.colors[3], 0.35f);
    EXPECT_FLOAT_EQ(stage.Log()->Draws()[1]->draw.colors[3], 1);  // the colour is restored
    EXPECT_EQ(stage.Camera()->position, camera);                  // and the camera
}

TEST(Ships, PropellersSpinClockwiseWithTheWorldSpeedOrTheirOverride) {
    FightStage stage;
    Propeller p(b2Vec2(3, 4), 7, 3, true);
    EXPECT_EQ(p.stick->flip, FLIP_Y);
    EXPECT_FLOAT_EQ(p.stick->height, 3);
    EXPECT_FLOAT_EQ(p.bladeA->width, 7);
    const float tick = static_cast<float>(3.14159265358979 / 180 * -4.7);
    p.Update();
    EXPECT_FLOAT_EQ(p.angle, tick);
    // The blade tip runs on a flattened circle: x keeps the full radius of 7, while y is scaled by
    // about 0.174. After one tick x is about 6.98 and y about -0.10, so the width, twice the tip's
    // distance, is about 13.95. Blade B, a quarter turn on, has x near 0.57 and y near 1.21 in
    // size, which makes it about 2.7 wide.
    const float x = 7 * std::cos(tick), y = 7 * std::sin(tick) * std::sin(0.17453332f);
    EXPECT_FLOAT_EQ(p.bladeA->width, 2 * std::sqrt(x * x + y * y));
    EXPECT_FLOAT_EQ(p.bladeA->angle, std::atan2(y, x));
    // A quarter turn on, blade B is seen end on: at its narrowest.
    EXPECT_LT(p.bladeB->width, 3.f);
    // An override of 2 turns the blades by two ticks, from 1 to 3 in all, and is cleared by the
    // update that uses it.
    p.speedOverride = 2;
    p.Update(b2Vec2(5, 6));
    EXPECT_NEAR(p.angle, 3 * tick, 1e-6f);
    EXPECT_EQ(p.speedOverride, 0);
    EXPECT_EQ(p.bladeB->position, b2Vec2(5, 6));
    WORLD_SPEED_RATIO = 0;
    p.Update();
    EXPECT_NEAR(p.angle, 3 * tick, 1e-6f);  // a stopped world stops the blades
    // The ratio is a global, so it is put back for the tests that follow. The checks before it are
    // EXPECTs, which do not return early and skip this line.
    WORLD_SPEED_RATIO = 1;
}

// A fighter dropped onto each deck lands and stands on it; the frame shows ship and fighter.
TEST(Ships, AFighterDroppedOnEachDeckStandsOnIt) {
    constexpr int kW = 800, kH = 450;
    for (const Ship& s : kShips) {
        SCOPED_TRACE(s.name);
        FightStage stage(platform::Backend::Headless, kW, kH);
        ASSERT_TRUE(stage.started) << stage.host->LastError();
        std::unique_ptr<ShipMap> ship(s.make(&stage.physics));
        const b2Vec2 start = ship->startPoint;
        // Starting 8 above the start point keeps the ray below the ground ship's top platform:
        // there it begins at -24, and the platform is at -5.
        const float deck = SurfaceBelow(ship->groundBody, start + b2Vec2(0, 8), 20);
        // Also catches a ray that met nothing, for which deck would be -1e9.
        ASSERT_GT(deck, start.y - 2);
        Ragdoll* fighter = stage.AddFighter(start.x, deck + 3);
        fighter->GetSkin()->bodyColor = GameColor(0.97f, 0.56f, 0.12f, 1);
        fighter->GetSkin()->SetFace(new GameSprite(stage.Image("game_images/skin/stick/head/head3")), false);
        for (int i = 0; i < 180; ++i) {
            ship->Update(0);
            stage.Tick();
        }
        RDBone* bone = fighter->GetBone();
        // The height of the lower foot's underside. Feet at deck height could also belong to a
        // fighter lying down, hence the lean check after it.
        const float feet =
            std::fmin(bone->GetBodyPartPosition(BODY_LEFT_FOOT).y, bone->GetBodyPartPosition(BODY_RIGHT_FOOT).y) -
            bone->GetFixPointHalfSize();
        EXPECT_NEAR(feet, deck, 0.6f);
        EXPECT_LT(TorsoLean(bone), 0.35f);
        EXPECT_NEAR(bone->GetPosition().x, start.x, 3.f);

        // The frame: a night sky, the ship, the fighter.
        GameCamera* camera = stage.Camera();
        // The view width has to be measured at zoom 1 before the zoom is derived from it, and the
        // second UpdateCamera applies the result: 135 units across the picture.
        camera->zoom = 1;
        camera->position = b2Vec2(start.x, start.y + 20);
        camera->UpdateCamera();
        camera->zoom = camera->viewWorldWidth / 135;
        camera->UpdateCamera();
        // A plain white picture takes on the colour set on the graphic, so drawing it at 400 by
        // 400 fills the whole view with the sky colour.
        GameImage plain(WriteTestPng(FreshTestDir(std::string("ship_") + s.name) + "/white.png", 16, 16,
                                     [](int, int) {
                                         return Px{255, 255, 255, 255};
                                     }),
                        "white", false);
        GameCustomImage shot(kW, kH);
        GameGraphic* g = stage.Graphic();
        g->PushTargetDraw(&shot);
        g->SetColor(0.12f, 0.16f, 0.29f, 1);
        g->Draw(&plain, camera->position, 400, 400);
        // Back to white, or the ship and the fighter would be tinted like the sky.
        g->SetColor(1, 1, 1, 1);
        ship->Draw(g);
        stage.ragdolls->Draw(g);
        g->PopTargetDraw();
        stage.Render();
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(shot.renderTexture->ReadPixels(pixels));
        PictureStrip strip;
        ASSERT_TRUE(strip.Add(pixels, kW, kH, true));
        const std::string path = PictureStrip::FramePath(std::string("ship_") + s.name);
        ASSERT_TRUE(strip.Write(path)) << path;
        // The hull is there: steel-grey pixels below the deck line, in the middle.
        const std::vector<std::uint8_t>& rows = strip.Frame(0);
        int steel = 0;
        // At 800 / 135, about 5.9 pixels per unit, the start point lies 20 units or some 119
        // pixels below the middle row, so the hull falls in the lower half.
        for (int y = kH / 2; y < kH; ++y)
            for (int x = kW / 3; x < 2 * kW / 3; ++x) {
                const std::uint8_t* p = &rows[(static_cast<size_t>(y) * kW + x) * 4];
                // Adds 1 when all three channels are within 23 of (140, 153, 173). The sky, with
                // red near 31, and the orange fighter, with red near 247, do not count.
                steel += std::abs(p[0] - 0x8c) < 24 && std::abs(p[1] - 0x99) < 24 && std::abs(p[2] - 0xad) < 24;
            }
        EXPECT_GT(steel, 200);
        EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
        // The ship is declared after the stage and would otherwise be destroyed before the
        // ragdolls the stage holds.
        stage.ragdolls.reset();  // the fighter before the ship and the world
    }
}

}  // namespace
