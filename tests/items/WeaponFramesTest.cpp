// Strips of every gun, the laser, the spells and the ki ball at work, drawn through the
// headless GL backend to tests/frames/ under the build tree: real fighters in a stepped
// world, filmed every few frames.
#include <functional>

#include <gtest/gtest.h>

#include "items/abilities/RDItemAir.h"
#include "items/abilities/RDItemFire.h"
#include "items/abilities/RDItemKiBall.h"
#include "items/abilities/RDItemLightning.h"
#include "items/weapons/RDItemGun.h"
#include "items/weapons/RDItemLazer.h"
#include "items/weapons/RDItemSniper.h"
#include "tests/support/ItemStage.h"
#include "tests/support/StageFilm.h"

namespace {

constexpr int kW = 400, kH = 240;

// One film: a hero with the item in the right hand and victims to its right, a punch
// toward the target, and a frame kept every `every` ticks from the punch on.
class Film {
public:
    Film(float zoom, float centreX) : strip(stage, kW, kH) {
        stage.Floor();
        stage.Camera()->zoom = zoom;
        stage.Camera()->position.Set(centreX, 8);
        hero = stage.AddFighter(0);
    }
    template <class Item>
    Item* Arm() {
        stage.Tick(30);
        return stage.Give<Item>(hero);
    }
    // Frames with the punch at frame 0; colour counts the pixels of the weapon's colour in
    // each kept frame.
    void Shoot(b2Vec2 target, int frames, int every) {
        stage.TickWithActions(5);
        Frame(true);
        EXPECT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, target));
        for (int tick = 1; tick <= frames; ++tick) {
            stage.TickWithActions();
            Frame(tick % every == 0);
        }
    }
    void Frame(bool keep) {
        strip.Frame([this](GameGraphic* g) { stage.ragdolls->Draw(g); }, keep);
    }
    // The most pixels of that colour in any kept frame.
    int Most(const std::function<bool(const std::uint8_t*)>& test) const {
        int most = 0;
        for (size_t i = 0; i < strip.Kept(); ++i) most = std::max(most, strip.Count(i, test));
        return most;
    }

    ItemStage stage{platform::Backend::Headless, kW, kH};
    StageFilm strip;
    Ragdoll* hero = nullptr;
};

bool Dark(const std::uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; }
bool Warm(const std::uint8_t* p) { return p[0] > 200 && p[1] > 90 && p[2] < 110; }
bool Pink(const std::uint8_t* p) { return p[0] > 200 && p[1] < 200 && p[2] > 200; }
bool Gold(const std::uint8_t* p) { return p[0] > 220 && p[1] > 160 && p[2] < 120; }
bool Ki(const std::uint8_t* p) { return p[2] > 220 && p[0] < 200 && p[2] > p[0] + 30; }

TEST(WeaponFrames, APistolShotAndASniperShot) {
    for (bool sniper : {false, true}) {
        Film film(sniper ? 1.2f : 2, sniper ? 40 : 12);
        film.stage.AddFighter(22);
        if (sniper) {
            film.stage.AddFighter(50);
            film.stage.AddFighter(78);
        }
        if (sniper)
            film.Arm<RDItemSniper>();
        else
            film.Arm<RDItemGun>();
        film.Shoot(film.hero->GetPosition() + b2Vec2(100, 1.5f), sniper ? 33 : 14, sniper ? 3 : 1);
        ASSERT_TRUE(film.strip.Write(sniper ? "sniper_shot" : "pistol_shot"));
        EXPECT_GT(film.Most(Warm), 20);  // the muzzle flash
    }
}

TEST(WeaponFrames, TheLaserBeam) {
    Film film(1.2f, 40);
    film.stage.AddFighter(30);
    film.stage.AddFighter(60);
    film.Arm<RDItemLazer>();
    film.Shoot(film.hero->GetPosition() + b2Vec2(100, 1.5f), 28, 4);
    ASSERT_TRUE(film.strip.Write("laser_beam"));
    EXPECT_GT(film.Most(Pink), 400);
}

TEST(WeaponFrames, AFireballAndItsBurst) {
    Film film(2, 12);
    film.stage.AddFighter(24);
    film.Arm<RDItemFire>();
    film.Shoot(film.hero->GetPosition() + b2Vec2(30, 1.5f), 42, 6);
    ASSERT_TRUE(film.strip.Write("fireball"));
    EXPECT_GT(film.Most(Warm), 100);
}

TEST(WeaponFrames, TheAirConeBlowsFightersAway) {
    Film film(1.4f, 22);
    film.stage.AddFighter(16);
    film.stage.AddFighter(26);
    film.Arm<RDItemAir>();
    film.Shoot(film.hero->GetPosition() + b2Vec2(40, 1.5f), 42, 6);
    ASSERT_TRUE(film.strip.Write("air_cone"));
    EXPECT_GT(film.Most(Dark), 200);
}

TEST(WeaponFrames, ALightningStrike) {
    Film film(2, 10);
    Ragdoll* victim = film.stage.AddFighter(14);
    film.Arm<RDItemLightning>();
    film.Shoot(victim->GetPosition() + b2Vec2(0, 1), 42, 6);
    ASSERT_TRUE(film.strip.Write("lightning_strike"));
    EXPECT_GT(film.Most(Gold), 100);
}

TEST(WeaponFrames, AKiBallChargesFliesAndBursts) {
    Film film(1.4f, 22);
    film.stage.AddFighter(30);
    film.Arm<RDItemKiBall>();
    film.Shoot(film.hero->GetPosition() + b2Vec2(60, 1.5f), 42, 6);
    ASSERT_TRUE(film.strip.Write("ki_ball"));
    EXPECT_GT(film.Most(Ki), 100);
}

}  // namespace
