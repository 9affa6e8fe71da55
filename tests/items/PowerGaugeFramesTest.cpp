// A strip of the power gauge in a fight: ki spots flying from two fallen bots into the
// player, the bottle filling grey, turning yellow once it can be tapped, and the power mode
// with its aura and blast ring throwing the last bot away. Drawn with the real pictures
// through the headless GL backend to tests/frames/power_gauge.png under the build tree.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "items/HealthSpot.h"
#include "items/PowerPotion.h"
#include "items/RagdollFactory.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "tests/support/ItemStage.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/StageFilm.h"

namespace {

constexpr int kW = 640, kH = 360;  // the game's proportions

class PowerGaugeFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started) << stage.host->LastError();
        stage.Floor();
        factory = std::make_unique<RagdollFactory>(&stage.physics, nullptr);
        RD_FACTORY = factory.get();
        player = stage.AddFighter(0);
        player->GetSkin()->bodyColor = GameColor(0.13f, 0.27f, 0.61f, 1);
        stage.Camera()->zoom = 1.5f;
        stage.Camera()->position.Set(0, 8);
        gauge = std::make_unique<PowerPotion>(player);
    }
    void TearDown() override {
        gauge.reset();
        RD_FACTORY = nullptr;
    }
    Ragdoll* Bot(float x) {
        Ragdoll* bot = stage.AddStill(x, 0, 1000, true);
        bot->GetSkin()->bodyColor = GameColor(0.66f, 0.16f, 0.12f, 1);
        return bot;
    }
    // A mode's frames, keeping every `every`-th; the others are drawn only when asked (the
    // ki aura moves as it is drawn).
    void Film(int frames, int every, bool drawAll = false) {
        for (int t = 0; t < frames; ++t) {
            gauge->Update();
            stage.Tick();
            if (drawAll || t % every == 0) Frame(t % every == 0);
        }
    }
    void Frame(bool keep) {
        film.Frame(
            [this](GameGraphic* g) {
                stage.ragdolls->Draw(g);
                gauge->Draw(g);
            },
            keep);
    }
    // A bot falls: its spots start where it lay.
    void Fall(Ragdoll* bot, int spots) {
        const b2Vec2 at = bot->GetPosition();
        bot->ForceDead(0);
        gauge->AddManaSpot(at, spots);
    }
    // Pixels of a kept frame in the bottle (screen space, the camera reset meanwhile).
    int InBottle(size_t frame, bool (*test)(const std::uint8_t*)) {
        GameCamera* camera = stage.Camera();
        camera->BackupCamera();
        camera->ResetCamera();
        const int n = film.CountAround(frame, gauge->potionSprite->position, 5, 5, test);
        camera->RestoreCamera();
        return n;
    }

    static bool FillGrey(const std::uint8_t* p) {
        return p[0] > 105 && p[0] < 175 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12;
    }
    static bool Yellow(const std::uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] < 110; }
    // The ring and the aura, pale yellow over the sky.
    static bool PaleYellow(const std::uint8_t* p) { return p[0] > 170 && p[1] > 170 && p[2] + 20 < p[1]; }
    static bool Glow(const std::uint8_t* p) { return p[0] > 225 && p[1] > 180 && p[2] < 200; }

    ItemStage stage{platform::Backend::Headless, kW, kH};
    StageFilm film{stage, kW, kH};
    std::unique_ptr<RagdollFactory> factory;
    Ragdoll* player = nullptr;
    std::unique_ptr<PowerPotion> gauge;
};

TEST_F(PowerGaugeFrames, KiSpotsFillTheGaugeAndATapStartsThePowerMode) {
    Ragdoll* first = Bot(22);
    Ragdoll* second = Bot(-20);
    Ragdoll* last = Bot(11);
    stage.Tick(30);
    Frame(true);
    const size_t empty = 0;

    Fall(first, 16);
    Film(12, 4);
    const size_t flying = film.Kept() - 1;
    Film(260, 130);
    ASSERT_TRUE(gauge->spots->spots.empty()) << "some swoop out far before they turn";
    ASSERT_EQ(gauge->power, 240);
    Frame(true);
    const size_t filling = film.Kept() - 1;

    Fall(second, 36);
    Film(280, 140);
    ASSERT_TRUE(gauge->spots->spots.empty());
    ASSERT_EQ(gauge->power, 780);
    Frame(true);
    const size_t ready = film.Kept() - 1;

    gauge->ButtonClickEventHandler(gauge->button);  // the tap (its input road is tested apart)
    ASSERT_TRUE(player->IsBending());
    const float lastX = last->GetPosition().x;
    Film(15, 3, true);
    const size_t blasting = film.Kept() - 4;  // the fourth frame of the blast
    Film(40, 40, true);
    ASSERT_TRUE(film.Write("power_gauge"));
    // The gauge's three looks, large: filling, ready, power mode.
    PictureStrip looks(1);
    for (size_t i : {filling, ready, blasting}) looks.Add(film.strip.Frame(i), kW, kH);
    ASSERT_TRUE(looks.Write(PictureStrip::FramePath("power_gauge_states")));

    EXPECT_GT(film.Count(flying, Glow), 60) << "the spots glow on the sky";
    EXPECT_EQ(InBottle(empty, Yellow), 0);
    EXPECT_GT(InBottle(filling, FillGrey), 80) << "grey below the cost";
    EXPECT_EQ(InBottle(filling, Yellow), 0);
    EXPECT_GT(InBottle(ready, Yellow), 300) << "yellow once it can be tapped";
    EXPECT_GT(film.CountAround(blasting, player->GetPosition(), 8, 8, PaleYellow), 100) << "the blast ring";
    EXPECT_GT(last->GetPosition().x, lastX + 2) << "the last bot thrown away";
}

}  // namespace
