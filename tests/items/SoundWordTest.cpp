// The comic sound words: where a word is placed, how many are kept, how they age and fade.
#include <cmath>

#include <gtest/gtest.h>

#include "items/worldplugins/RDWPSoundText.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"
#include "tests/support/ItemStage.h"

namespace {

class Words : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        plugin = new RDWPSoundText();
        stage.ragdolls->AddRDWorldPlugin(plugin);
    }
    bool Overlap(const StructSoundMessage& a, const StructSoundMessage& b) {
        return GameUtility::ChechOverlapRectangle(a.position, 0.5f * a.size, a.angle, b.position, 0.5f * b.size,
                                                  b.angle);
    }
    // The alpha of each drawn word of that kind, in drawing order.
    std::vector<float> DrawnAlphas(SoundTextEnum word) {
        stage.DrawFrame();
        std::vector<float> out;
        const unsigned texture = stage.Image(RDWPSoundText::ImageName(word))->textureId;
        for (const auto* d : stage.Log()->Draws())
            if (d->texture == texture) out.push_back(d->draw.colors[3]);
        return out;
    }

    ItemStage stage;
    RDWPSoundText* plugin = nullptr;  // the world's
};

TEST_F(Words, TheFirstWordTakesTheFirstPlaceTriedAtItsDistanceAndWidth) {
    struct Case {
        SoundTextEnum word;
        float size;  // 0: the word's own width
        float width, distance;
    } cases[] = {
        {SOUND_TEXT_KI, 0, 16, 3},    {SOUND_TEXT_BOP, 0, 13, 12},   {SOUND_TEXT_WIND, 0, 13, 7},
        {SOUND_TEXT_EATING, 0, 5, 4}, {SOUND_TEXT_SLASH, 10, 10, 5},
    };
    const b2Vec2 at(3, 4);
    for (const Case& c : cases) {
        plugin->messages.clear();
        srand48(7);
        const float random = GameUtility::RandomFloat(0, 6.2832f);
        srand48(7);
        if (c.size > 0)
            plugin->AddSoundText(c.word, at, c.size);
        else
            plugin->AddSoundText(c.word, at);
        ASSERT_EQ(plugin->messages.size(), 1u);
        const StructSoundMessage& m = plugin->messages[0];
        const b2Vec2 offset = m.position - at;
        EXPECT_NEAR(offset.Length(), c.distance, 1e-4f) << c.word;
        // 30 degrees past the random direction: the first place tried is free.
        EXPECT_NEAR(std::remainder(GameUtility::VecToRot(offset) - random - 0.5236f, 6.2832f), 0, 1e-4f) << c.word;
        GameImage* image = stage.Image(RDWPSoundText::ImageName(c.word));
        EXPECT_NEAR(m.size.x, c.width, 1e-4f) << c.word;
        EXPECT_NEAR(m.size.y, c.width * image->worldHeight / image->worldWidth, 1e-4f) << c.word;
        const float tilt = m.angle * 180 / 3.1416f;
        EXPECT_NEAR(tilt, 10 * std::round(tilt / 10), 1e-2f) << c.word;
        EXPECT_LE(std::fabs(tilt), 30.01f) << c.word;
        EXPECT_EQ(m.life, 50);
    }
}

TEST_F(Words, WordsAroundOnePointDoNotCoverEachOtherUntilNoPlaceIsLeft) {
    const b2Vec2 at(0, 5);
    const SoundTextEnum burst[] = {SOUND_TEXT_BOP, SOUND_TEXT_ATTACK, SOUND_TEXT_SLASH, SOUND_TEXT_HITTED};
    for (SoundTextEnum w : burst) plugin->AddSoundText(w, at);
    ASSERT_EQ(plugin->messages.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j) EXPECT_FALSE(Overlap(plugin->messages[i], plugin->messages[j])) << i << j;

    // Two words too big to miss each other anywhere: the second is shown all the same.
    plugin->messages.clear();
    plugin->AddSoundText(SOUND_TEXT_EXPLORE, at, 200);
    plugin->AddSoundText(SOUND_TEXT_EXPLORE, at, 200);
    ASSERT_EQ(plugin->messages.size(), 2u);
    EXPECT_TRUE(Overlap(plugin->messages[0], plugin->messages[1]));
}

TEST_F(Words, TheSixthWordPushesOutTheOldest) {
    const SoundTextEnum order[] = {SOUND_TEXT_BOP,  SOUND_TEXT_KI,    SOUND_TEXT_THROW,
                                   SOUND_TEXT_WIND, SOUND_TEXT_SABER, SOUND_TEXT_LAZER};
    for (int i = 0; i < 6; ++i) {
        plugin->AddSoundText(order[i], b2Vec2(40.f * i, 0));
        stage.Tick(i == 0 ? 30 : 1);  // the oldest goes whatever life it has left
    }
    ASSERT_EQ(plugin->messages.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(plugin->messages[i].word, order[i + 1]);
}

TEST_F(Words, AWordLives50PlainTicksAndFadesOverItsLast10) {
    struct Case {
        float frameFactor, worldSpeed;
        int frames;
    } cases[] = {{1, 1, 50}, {0.5f, 1, 100}, {1, 0.3f, 50}};  // slow motion does not hold the words
    for (const Case& c : cases) {
        plugin->messages.clear();
        stage.context->frameFactor = c.frameFactor;
        WORLD_SPEED_RATIO = c.worldSpeed;
        plugin->AddSoundText(SOUND_TEXT_BOP, b2Vec2(0, 0));
        int frames = 0;
        while (!plugin->messages.empty() && frames < 500) {
            stage.ragdolls->Update(stage.context.get());
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.frameFactor << " " << c.worldSpeed;
    }
    stage.context->frameFactor = 1;
    WORLD_SPEED_RATIO = 1;

    // Half opacity until its last 10 ticks, then fading out: 0.2 at 4 ticks left.
    plugin->AddSoundText(SOUND_TEXT_BOP, b2Vec2(0, 0));
    plugin->AddSoundText(SOUND_TEXT_BOP, b2Vec2(0, 0), 26);  // another size on the shared sprite
    for (int i = 0; i < 40; ++i) stage.ragdolls->Update(stage.context.get());
    auto alphas = DrawnAlphas(SOUND_TEXT_BOP);
    ASSERT_EQ(alphas.size(), 2u);
    EXPECT_FLOAT_EQ(alphas[0], 0.5f);
    for (int i = 0; i < 6; ++i) stage.ragdolls->Update(stage.context.get());
    alphas = DrawnAlphas(SOUND_TEXT_BOP);
    ASSERT_EQ(alphas.size(), 2u);
    EXPECT_NEAR(alphas[0], 0.2f, 1e-4f);
    // Each copy is drawn at its own size though the two share one sprite.
    std::vector<float> widths;
    const unsigned texture = stage.Image(RDWPSoundText::ImageName(SOUND_TEXT_BOP))->textureId;
    for (const auto* d : stage.Log()->Draws()) {
        if (d->texture != texture) continue;
        float x0, y0, z0, x1, y1, z1;  // two corners along the word's width
        d->draw.transform.Apply(d->draw.vertices[0], d->draw.vertices[1], 0, x0, y0, z0);
        d->draw.transform.Apply(d->draw.vertices[6], d->draw.vertices[7], 0, x1, y1, z1);
        widths.push_back(std::hypot(x1 - x0, y1 - y0));
    }
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_NEAR(widths[1] / widths[0], 2, 0.05f);
}

TEST_F(Words, AWordOutsideTheFifteenAddsNothing) {
    plugin->AddSoundText(static_cast<SoundTextEnum>(15), b2Vec2(0, 0));
    plugin->AddSoundText(static_cast<SoundTextEnum>(-1), b2Vec2(0, 0), 10);
    EXPECT_TRUE(plugin->messages.empty());
}

// A fighter's punch lands: the fighter names its words through the plugin it was handed.
TEST_F(Words, FightersShowTheirWordsThroughThePlugin) {
    stage.Floor();
    Ragdoll* hero = stage.AddFighter(0);
    Ragdoll* victim = stage.AddFighter(4);
    hero->SetGameSoundText(plugin);
    victim->SetGameSoundText(plugin);
    stage.Tick(30);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetBone()->GetBodyPartPosition(BODY_CHEST)));
    stage.TickUntilAttackEnds(hero);
    std::vector<SoundTextEnum> shown;
    for (const auto& m : plugin->messages) shown.push_back(m.word);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], SOUND_TEXT_ATTACK);
    EXPECT_EQ(shown[1], SOUND_TEXT_BOP);
}

}  // namespace
