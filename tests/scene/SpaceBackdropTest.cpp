#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/Image.h"
#include "scene/space/SpaceCommon.h"
#include "tests/scene/SpaceStage.h"

namespace {

// What the sky holds at one moment.
struct SkyCount {
    int stars, planets, meteors, astronauts, satellites, particles;
};

SkyCount Count(const SpaceStage& s) {
    SkyCount c{static_cast<int>(s.stars->stars.size()),           static_cast<int>(s.planets->planets.size()),
               static_cast<int>(s.meteors->meteors.size()),       static_cast<int>(s.astronauts->astronauts.size()),
               static_cast<int>(s.satellites->satellites.size()), 0};
    for (const SpaceMeteor* m : s.meteors->meteors)
        c.particles = std::max(c.particles, static_cast<int>(m->particles.size()));
    return c;
}

// The stage climbing at ten times its cruising speed, so that every kind of figure comes
// and goes several times: the sky stays bounded and every picture it draws exists.
TEST(SpaceBackdrop, ALongClimbKeepsABoundedSky) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    float t = 0;
    SkyCount most{0, 0, 0, 0, 0, 0};
    int spawnedMeteors = 0, spawnedAstronauts = 0, spawnedShips = 0;
    std::size_t mostCanvases = 0;
    std::size_t mostDraws = 0;
    for (int frame = 0; frame < 2400; ++frame) {
        const float nextMeteor = stage.meteors->nextSpawn, nextAstronaut = stage.astronauts->nextSpawn,
                    nextShip = stage.satellites->nextSpawn;
        t += 1;
        stage.Frame(t);
        spawnedMeteors += stage.meteors->nextSpawn != nextMeteor;
        spawnedAstronauts += stage.astronauts->nextSpawn != nextAstronaut;
        spawnedShips += stage.satellites->nextSpawn != nextShip;
        SkyCount c = Count(stage);
        most = {std::max(most.stars, c.stars),           std::max(most.planets, c.planets),
                std::max(most.meteors, c.meteors),       std::max(most.astronauts, c.astronauts),
                std::max(most.satellites, c.satellites), std::max(most.particles, c.particles)};
        mostCanvases = std::max(mostCanvases, ASTRONAUT_CANVAS_POOL.size() + stage.astronauts->astronauts.size());
        mostDraws = std::max(mostDraws, stage.Log()->Draws().size());
    }
    EXPECT_GE(spawnedMeteors, 10);
    EXPECT_GE(spawnedAstronauts, 4);
    EXPECT_GE(spawnedShips, 15);
    // one star per frame at most, 2 to 5 apart over two area heights
    EXPECT_LE(most.stars, 2 * 100 / 2 + 2);
    EXPECT_LE(most.planets, 6);
    // a meteor lives its 300-tick crossing and a trail of at most 67 ticks (one spawn per
    // 100 units); astronauts sink out of the stage; ships cross in 1000 ticks at most
    EXPECT_LE(most.meteors, 5);
    EXPECT_LE(most.astronauts, 3);
    EXPECT_LE(most.satellites, 21);
    // a trail starts a particle every 2 ticks and reuses the dead ones
    EXPECT_LE(most.particles, 35);
    // the canvases never outnumber the astronauts that lived at once
    EXPECT_LE(mostCanvases, static_cast<std::size_t>(most.astronauts));
    EXPECT_LE(mostDraws, 2000u);
    EXPECT_EQ(stage.ImageFallbacks(), 0) << "a picture of the sky is missing";
}

// A frame of the sky as the player sees it, kept for review: every kind of figure on its
// way in over the night backdrop.
TEST(SpaceBackdrop, AFrameOfTheSkyIsKept) {
    SpaceStage stage;
    ASSERT_TRUE(stage.started);
    stage.BuildSky(70, 100);  // a narrow map: the figures come into view soon
    stage.meteors->nextSpawn = stage.astronauts->nextSpawn = stage.satellites->nextSpawn = 0;
    float t = 0;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 60) stage.satellites->nextSpawn = t;  // a second ship
        t += 0.1f;
        if (frame == 149) stage.CaptureNextFrame("backdrop");
        stage.Frame(t);
    }
    EXPECT_EQ(stage.ImageFallbacks(), 0);
    platform::Image shot;
    ASSERT_TRUE(shot.LoadPNG(PictureStrip::FramePath("backdrop")));
    // the night backdrop covers the whole view: blue everywhere, never the black of nothing
    int night = 0, samples = 0;
    for (int y = 0; y < shot.Height(); y += 16)
        for (int x = 0; x < shot.Width(); x += 16, ++samples) {
            const std::uint8_t* p = shot.Data() + (static_cast<std::size_t>(y) * shot.Width() + x) * shot.Channels();
            night += p[2] > p[0] && p[2] > 30;
        }
    EXPECT_GT(night, samples * 8 / 10);
}

// A stage that stays put gets no meteors, astronauts or ships, and once the sky ahead is
// full no more stars or planets either.
TEST(SpaceBackdrop, AStageThatDoesNotClimbStaysAsItIs) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    for (int frame = 0; frame < 300; ++frame) stage.Frame(0);
    const SkyCount full = Count(stage);
    for (int frame = 0; frame < 300; ++frame) stage.Frame(0);
    const SkyCount later = Count(stage);
    EXPECT_EQ(later.meteors + later.astronauts + later.satellites, 0);
    EXPECT_EQ(later.stars, full.stars);
    EXPECT_EQ(later.planets, full.planets);
    EXPECT_GT(full.stars, 20);
    EXPECT_GE(stage.stars->stars.back()->position.y, 100);  // the sky reaches one area height ahead
}

bool OverlapsArea(float x, float size, float cx, float width) {
    return x + size / 2 >= cx - width / 2 && x - size / 2 <= cx + width / 2;
}

// Stars and planets wrap around the camera: after a narrowing map change the new width
// holds at once, and a camera far along the endless ship brings the whole sky along in
// one frame (no star pops in later).
TEST(SpaceBackdrop, TheSkyWrapsAroundTheCameraAtOnce) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    for (int frame = 0; frame < 120; ++frame) stage.Frame(0);
    struct Case {
        float cameraX, width;
    } cases[] = {{0, 60}, {5000, 220}, {-123456, 220}};
    for (const Case& c : cases) {
        stage.SetArea(c.width, 100);
        stage.camera->position.x = c.cameraX;
        stage.camera->UpdateCamera();
        stage.Frame(0);
        for (const SpaceStar* s : stage.stars->stars)
            EXPECT_TRUE(OverlapsArea(s->position.x, s->size, c.cameraX, c.width))
                << "star at " << s->position.x << " for a camera at " << c.cameraX << ", width " << c.width;
        for (const SpacePlanet* p : stage.planets->planets)
            EXPECT_TRUE(OverlapsArea(p->position.x, p->size, c.cameraX, c.width)) << "planet at " << p->position.x;
    }
}

// A star at its base size is fully transparent (nothing is drawn for it); at 1.5 times
// that it shows at half opacity.
TEST(SpaceBackdrop, AStarAtItsBaseSizeIsNotDrawn) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    stage.stars->Update(0);
    ASSERT_EQ(stage.stars->stars.size(), 1u);
    SpaceStar* star = stage.stars->stars[0];
    star->position.Set(0, 0);
    for (float grown : {1.0f, 1.5f}) {
        star->currentSize = star->size * grown;
        stage.graphic->ResetDrawingID();
        star->Draw(stage.graphic);
        stage.host->RunFrame(1.0f / 60);
        auto draws = stage.Log()->Draws();
        if (grown == 1.0f) {
            EXPECT_TRUE(draws.empty());
        } else {
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_NEAR(draws[0]->draw.colors[3], 0.5f, 1e-4);
        }
    }
}

// Figures start just outside the side they come from, also far from the world's origin
// (the camera on the endless ship), and cross towards the other side.
TEST(SpaceBackdrop, FiguresStartOutsideTheirOwnSideAnywhere) {
    SpaceStage stage(platform::Backend::Recording);
    for (float cx : {0.0f, 5000.0f, -5000.0f}) {
        for (int side = 0; side < 2; ++side) {
            const float x0 = side ? -110.0f : 110.0f;
            const b2Vec2 from(cx + x0, 10), to(cx - x0, 60);
            SpaceMeteor meteor(from, to, 220);
            HiAstronaut hi(from, to, 220);
            SpaceSatellite1 ship(from, to, 220);
            struct Figure {
                const char* name;
                float x, width, vx;
            } figures[] = {{"meteor", meteor.position.x, meteor.sprite->width, meteor.velocity.x},
                           {"astronaut", hi.sprite->position.x, hi.sprite->width, hi.velocity.x},
                           {"ship", ship.sprite->position.x, ship.sprite->width, ship.velocity.x}};
            for (const Figure& f : figures) {
                SCOPED_TRACE(std::string(f.name) + " at camera " + std::to_string(cx) + " side " +
                             std::to_string(side));
                EXPECT_NEAR(std::fabs(f.x - (cx + x0)), f.width / 2, 1e-3) << "starts half its width outside";
                EXPECT_GT((f.x - cx) * x0, 0) << "on its own side";
                EXPECT_LT(f.vx * x0, 0) << "heading for the other side";
            }
        }
    }
}

// A meteor left behind by a camera running its way does not leave by the side it came
// from; it leaves at the end of its 300-tick crossing at the latest, and is gone
// once its trail has faded.
TEST(SpaceBackdrop, AMeteorLeavesOnlyTowardsItsSideAndAlwaysDies) {
    SpaceStage stage(platform::Backend::Recording);
    stage.BuildSky(200, 100);
    stage.meteors->nextSpawn = 0;
    stage.camera->position.x = 0;
    stage.camera->UpdateCamera();
    srand48(3);
    stage.Frame(0);
    ASSERT_EQ(stage.meteors->meteors.size(), 1u);
    SpaceMeteor* m = stage.meteors->meteors[0];
    stage.meteors->nextSpawn = 1e9f;
    const float vx = m->velocity.x;
    int frames = 1;
    bool fellBehind = false;
    // the camera runs the meteor's way at twice its speed, so the meteor falls behind
    while (!m->leaving && frames < 400) {
        stage.camera->position.x += 2 * vx;
        stage.camera->UpdateCamera();
        stage.Frame(0);
        ++frames;
        if (!m->leaving && PastFarSide(m->position.x, m->size, -vx, stage.camera->position.x, m->areaWidth))
            fellBehind = true;
    }
    EXPECT_TRUE(fellBehind);
    EXPECT_TRUE(m->leaving);
    EXPECT_NEAR(frames, 300, 2) << "the crossing time ends it";
    const int leftAt = frames;
    while (!stage.meteors->meteors.empty() && frames < 800) {
        stage.Frame(0);
        ++frames;
    }
    EXPECT_TRUE(stage.meteors->meteors.empty());
    EXPECT_LE(frames - leftAt, 68) << "the trail fades in at most 67 ticks";
}

}  // namespace
