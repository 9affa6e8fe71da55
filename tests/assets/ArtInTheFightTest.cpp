// The art where the game shows it: two real fighters in a clinch drawn with the real skin
// through the headless GL backend at game scale (11.25 screen pixels a world unit, as at
// 1280 x 720 and zoom 1), on the light sky and on the night, with sound words over them at
// their half opacity; every sound word at its usual width on both backdrops; the 25 faces at
// fighting size. The strip goes to tests/frames/art_in_the_fight.png under the build tree.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/worldplugins/RDWPSoundText.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "tests/assets/AssetManifest.h"
#include "tests/support/FightStage.h"
#include "tests/support/StageFilm.h"
#include "tests/support/base/TestFiles.h"

namespace {

constexpr int kW = 640, kH = 360;
constexpr float kZoom = 2;  // 64 / 2 world units over 360 pixels: 11.25 pixels a unit
const GameColor kBlue(0.13f, 0.27f, 0.61f, 1), kRed(0.66f, 0.16f, 0.12f, 1);
const GameColor kLightSky(0xd8 / 255.f, 0xf1 / 255.f, 1, 1), kNight(0x1f / 255.f, 0x2a / 255.f, 0x4a / 255.f, 1);

bool Near(const std::uint8_t* p, const GameColor& c) {
    return std::abs(p[0] - c.r * 255) < 32 && std::abs(p[1] - c.g * 255) < 32 && std::abs(p[2] - c.b * 255) < 32;
}

// Pixels of one fighter's body colour that touch (4-neighbours) a pixel of the other's, and
// whether the two come within 3 pixels of each other at all.
struct Contact {
    int touching = 0;
    bool close = false;
};

Contact Between(const std::vector<std::uint8_t>& rgba) {
    Contact c;
    auto at = [&rgba](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * kW + x) * 4]; };
    for (int y = 3; y < kH - 3; ++y)
        for (int x = 3; x < kW - 3; ++x) {
            if (!Near(at(x, y), kBlue)) continue;
            if (Near(at(x + 1, y), kRed) || Near(at(x - 1, y), kRed) || Near(at(x, y + 1), kRed) ||
                Near(at(x, y - 1), kRed))
                ++c.touching;
            for (int dy = -3; dy <= 3 && !c.close; ++dy)
                for (int dx = -3; dx <= 3 && !c.close; ++dx) c.close = Near(at(x + dx, y + dy), kRed);
        }
    return c;
}

TEST(ArtInTheFight, AClinchSoundWordsAndTheFacesAtGameSize) {
    FightStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    stage.Floor();
    Ragdoll* blue = FightStage::FighterOf(stage.AddBot(-2.5f, 0, 100));
    Ragdoll* red = FightStage::FighterOf(stage.AddBot(2.5f, 0, 100));
    const struct {
        Ragdoll* r;
        GameColor body;
        const char* face;
    } looks[] = {{blue, kBlue, "game_images/skin/stick/head/head3"}, {red, kRed, "game_images/skin/stick/head/head19"}};
    RDWPSoundText soundText;  // the game's sound words: the fighters' blows show them
    for (const auto& l : looks) {
        l.r->GetSkin()->bodyColor = l.body;
        l.r->GetSkin()->SetFace(new GameSprite(stage.Image(l.face)), false);
        l.r->SetGameSoundText(&soundText);
    }
    const std::string white = WriteTestPng(FreshTestDir("art-in-the-fight") + "/white.png", 16, 16, [](int, int) {
        return Px{255, 255, 255, 255};
    });
    GameImage plain(white, "white", false);
    StageFilm film(stage, kW, kH, 2);
    GameCamera* camera = stage.Camera();
    camera->zoom = kZoom;
    // a flat backdrop over x0..x1, y0..y1 (world units, x from the camera)
    auto backdrop = [&](GameGraphic* g, const GameColor& c, float x0, float x1, float y0, float y1) {
        g->SetColor(c.r, c.g, c.b, 1);
        g->Draw(&plain, b2Vec2(camera->position.x + (x0 + x1) / 2, (y0 + y1) / 2), x1 - x0, y1 - y0);
        g->SetColor(1, 1, 1, 1);
    };
    // a word as the sound-word plugin draws it (at half opacity), placed by hand
    auto word = [&](GameGraphic* g, const char* name, float width, b2Vec2 at, float angle) {
        GameImage* image = stage.Image(name);
        ASSERT_NE(image, nullptr) << name;
        g->SetColor(1, 1, 1, 0.5f);
        g->Draw(image, at, width, width * image->worldHeight / image->worldWidth, angle, b2Vec2(0, 0), 0, FLIP_NONE);
        g->SetColor(1, 1, 1, 1);
    };

    // the two bots close in and trade blows; the first frames where their hips are less than
    // 3.5 units apart, 30 ticks or more from each other, are kept: two on the sky, two on
    // the night, with the words their blows raised over them (a BAM! when none is left)
    int kept = 0, last = -1000;
    std::vector<size_t> clinches;
    for (int t = 0; t < 900 && kept < 4; ++t) {
        stage.Tick();
        soundText.Update(stage.context.get());
        const b2Vec2 a = blue->GetPosition(), b = red->GetPosition();
        const bool clinch = blue->IsAlive() && red->IsAlive() && (a - b).Length() < 3.5f && t - last >= 30;
        camera->position.Set(0.5f * (a.x + b.x), 6);
        const bool night = kept >= 2;
        if (clinch && soundText.messages.empty()) soundText.AddSoundText(SOUND_TEXT_BOP, 0.5f * (a + b));
        film.Frame(
            [&](GameGraphic* g) {
                if (night) backdrop(g, kNight, -30, 30, 0, 40);  // the sky above the ground
                stage.ragdolls->Draw(g);
                soundText.Draw(g);
            },
            clinch);
        if (clinch) {
            clinches.push_back(film.Kept() - 1);
            last = t;
            ++kept;
        }
    }
    ASSERT_GE(clinches.size(), 2u) << "the bots never came to grips";

    // every sound word at its usual width and half opacity, on the light sky and the night
    std::vector<assetmanifest::Picture> words;
    for (const auto& p : assetmanifest::Pictures(TAMVIK_SOURCE_DIR))
        if (p.IsSoundWord()) words.push_back(p);
    ASSERT_EQ(words.size(), 15u);
    camera->position.Set(0, 0);
    film.Frame(
        [&](GameGraphic* g) {
            backdrop(g, kLightSky, -30, 0, -20, 20);
            backdrop(g, kNight, 0, 30, -20, 20);
            for (size_t i = 0; i < words.size(); ++i) {
                const size_t row = i / 3;
                const float x = -27 + (i % 3) * 9.5f, y = 13 - static_cast<float>(row) * 6.2f;
                const float w = std::fmin(words[i].DrawnWorldWidth(), 9.0f);  // the widest shrunk to fit
                word(g, words[i].name.c_str(), w, b2Vec2(x + w / 2 - 1, y), 0);
                word(g, words[i].name.c_str(), w, b2Vec2(x + 28.5f + w / 2 - 1, y), 0);
            }
        },
        true, -20);

    // the 25 faces at fighting size (heads 3 units wide: 34 pixels), in the body colours of
    // the two fighters, on the light sky and the night
    RDSkin skin;
    film.Frame(
        [&](GameGraphic* g) {
            backdrop(g, kLightSky, -30, 0, -20, 20);
            backdrop(g, kNight, 0, 30, -20, 20);
            for (int side = 0; side < 2; ++side)
                for (int n = 0; n < 25; ++n) {
                    skin.bodyColor = (n + side) % 2 ? kRed : kBlue;
                    const std::string face = "game_images/skin/stick/head/head" + std::to_string(n);
                    skin.SetFace(new GameSprite(stage.Image(face.c_str())), false);
                    const int row = n / 5;
                    skin.DrawAvartar(g, 3, b2Vec2(-25.5f + side * 28.5f + (n % 5) * 5.2f, 11 - row * 5.4f), true);
                }
        },
        true, -20);
    ASSERT_TRUE(film.Write("art_in_the_fight"));

    // In the clinch the fighters come within 3 pixels of each other, yet no pixel of one's
    // body colour touches the other's: a dark rim always lies between the two.
    for (size_t f : clinches) {
        const Contact c = Between(film.strip.Frame(f));
        EXPECT_TRUE(c.close) << "frame " << f << ": the fighters do not come close";
        EXPECT_LE(c.touching, 2) << "frame " << f << ": " << c.touching << " pixels where the two bodies merge";
    }
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
}

}  // namespace
