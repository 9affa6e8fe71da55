// Strips of every gun, the laser, the spells and the ki ball at work, drawn through the
// headless GL backend to tests/frames/ under the build tree: real fighters in a stepped
// world, filmed every few frames.
#include <functional>
#include <string>
#include <vector>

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

// One strip: where the camera looks, the victims' x, the item, the punch's target (ahead
// of the hero, or at the first victim) and which frames are kept, and the least number of
// pixels of the weapon's colour that some kept frame must show.
struct FilmCase {
    const char* strip;
    float zoom, centreX;
    std::vector<float> victims;
    void (*arm)(Film&);
    bool atVictim;
    b2Vec2 aim;
    int frames, every;
    bool (*colour)(const std::uint8_t*);
    int least;
};

template <class Item>
void Arm(Film& film) {
    film.Arm<Item>();
}

class WeaponFrames : public ::testing::TestWithParam<FilmCase> {};

TEST_P(WeaponFrames, ShowTheWeaponAtWork) {
    const FilmCase& c = GetParam();
    Film film(c.zoom, c.centreX);
    std::vector<Ragdoll*> victims;
    for (float x : c.victims) victims.push_back(film.stage.AddFighter(x));
    c.arm(film);
    film.Shoot((c.atVictim ? victims[0] : film.hero)->GetPosition() + c.aim, c.frames, c.every);
    ASSERT_TRUE(film.strip.Write(c.strip));
    EXPECT_GT(film.Most(c.colour), c.least);
}

// Warm: the muzzle flash; dark: the wind; the laser pink, the lightning gold.
INSTANTIATE_TEST_SUITE_P(
    Strips, WeaponFrames,
    ::testing::Values(
        FilmCase{"pistol_shot", 2, 12, {22}, Arm<RDItemGun>, false, b2Vec2(100, 1.5f), 14, 1, Warm, 20},
        FilmCase{"sniper_shot", 1.2f, 40, {22, 50, 78}, Arm<RDItemSniper>, false, b2Vec2(100, 1.5f), 33, 3, Warm, 20},
        FilmCase{"laser_beam", 1.2f, 40, {30, 60}, Arm<RDItemLazer>, false, b2Vec2(100, 1.5f), 28, 4, Pink, 400},
        FilmCase{"fireball", 2, 12, {24}, Arm<RDItemFire>, false, b2Vec2(30, 1.5f), 42, 6, Warm, 100},
        FilmCase{"air_cone", 1.4f, 22, {16, 26}, Arm<RDItemAir>, false, b2Vec2(40, 1.5f), 42, 6, Dark, 200},
        FilmCase{"lightning_strike", 2, 10, {14}, Arm<RDItemLightning>, true, b2Vec2(0, 1), 42, 6, Gold, 100},
        FilmCase{"ki_ball", 1.4f, 22, {30}, Arm<RDItemKiBall>, false, b2Vec2(60, 1.5f), 42, 6, Ki, 100}),
    [](const auto& tested) { return std::string(tested.param.strip); });

}  // namespace
