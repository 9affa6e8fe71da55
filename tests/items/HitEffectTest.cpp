// What hits leave behind: smoke, the shock wave, the dizzy stars and the floating numbers,
// fed by the ragdoll world's hit fan-out.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "items/weapons/RDItemHammer.h"
#include "items/weapons/RDItemSword.h"
#include "items/worldplugins/RDWPDizzyEffect.h"
#include "items/worldplugins/RDWPScoreEffect.h"
#include "items/worldplugins/RDWPSmackEffect.h"
#include "items/worldplugins/RDWPSmokeEffect.h"
#include "shell/GameActionManager.h"
#include "shell/GameGlobals.h"
#include "tests/support/ItemStage.h"

namespace {

// An item of a given type and nothing else: the source a hit names.
class SourceItem : public RDItem {
public:
    explicit SourceItem(RDItemTypeEnum t) { type = t; }
};

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        // In the main screen's order.
        stage.ragdolls->AddRDWorldPlugin(smoke = new RDWPSmokeEffect());
        stage.ragdolls->AddRDWorldPlugin(smack = new RDWPSmackEffect());
        stage.ragdolls->AddRDWorldPlugin(dizzy = new RDWPDizzyEffect());
        stage.ragdolls->AddRDWorldPlugin(score = new RDWPScoreEffect());
        victim = stage.AddFighter(6);
        stage.Tick(10);
    }
    // A frame drawn with the camera on the victim.
    void DrawOnVictim() {
        stage.Camera()->position = victim->GetPosition();
        stage.Camera()->UpdateCamera();
        stage.DrawFrame();
    }
    void Hit(float damage, HitType type, void* source, b2Body* body = nullptr) {
        stage.ragdolls->RagdollBeAttacked(victim, body ? body : victim->GetBody(BODY_CHEST), damage, b2Vec2(1, 0), type,
                                          source);
    }
    template <class Slots>
    static int Live(const Slots& slots) {
        int n = 0;
        for (const auto& s : slots) n += s.life > 0;
        return n;
    }
    // The numbers on screen go, with their tweens.
    void ClearNumbers() {
        for (ScoreItem* s : score->items) {
            score->actionManager->RemoveActionWithTag(s->tag);
            delete s;
        }
        score->items.clear();
    }

    ItemStage stage;
    RDWPSmokeEffect* smoke = nullptr;
    RDWPSmackEffect* smack = nullptr;
    RDWPDizzyEffect* dizzy = nullptr;
    RDWPScoreEffect* score = nullptr;
    Ragdoll* victim = nullptr;
};

TEST_F(Effects, EachKindOfHitLeavesItsOwnSmokeShockWaveAndNumber) {
    SourceItem glove(RD_ITEM_GLOVE), sword(RD_ITEM_SWORD), hammer(RD_ITEM_HAMMER);
    struct Case {
        const char* what;
        HitType type;
        void* source;
        float smokeScale;  // 0: no smoke
        float smackSize;   // 0: no shock wave
    } cases[] = {
        {"fist or foot", HIT_BODY, nullptr, 0.1f, 1},
        {"strong attack", HIT_STRONG, nullptr, 0.2f, 1.5f},
        {"glove", HIT_ITEM, &glove, 0.2f, 1.5f},
        {"sword", HIT_ITEM, &sword, 0, 0},
        {"hammer", HIT_ITEM, &hammer, 0, 0},
        {"an item that is gone", HIT_ITEM, nullptr, 0, 0},
        {"push", HIT_PUSH, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        smoke->particles = {};
        smack->particles = {};
        ClearNumbers();
        b2Body* head = victim->GetBody(BODY_HEAD);
        Hit(30, c.type, c.source, head);
        EXPECT_EQ(Live(smoke->particles), c.smokeScale > 0 ? 1 : 0) << c.what;
        EXPECT_EQ(Live(smack->particles), c.smackSize > 0 ? 1 : 0) << c.what;
        if (c.smokeScale > 0) {
            EXPECT_FLOAT_EQ(smoke->particles[0].scale, c.smokeScale) << c.what;
            EXPECT_FLOAT_EQ(smoke->particles[0].life, 0.9f) << c.what;
            EXPECT_EQ(smoke->particles[0].position, head->GetPosition()) << c.what;
        }
        if (c.smackSize > 0) {
            EXPECT_GE(smack->particles[0].scale, 1.2f * c.smackSize) << c.what;
            EXPECT_LE(smack->particles[0].scale, 1.8f * c.smackSize) << c.what;
            EXPECT_EQ(smack->particles[0].position, head->GetPosition()) << c.what;
        }
        ASSERT_EQ(score->items.size(), 1u) << c.what;  // every hit that took health shows it
    }
    // A hit without a body puffs at the fighter.
    smoke->particles = {};
    stage.ragdolls->RagdollBeAttacked(victim, nullptr, 0, b2Vec2(1, 0), HIT_STRONG, nullptr);
    EXPECT_EQ(smoke->particles[0].position, victim->GetPosition());
}

TEST_F(Effects, AFullPoolOverwritesItsWeakestEffect) {
    // Ten puffs of falling life: the eleventh replaces the weakest.
    for (int i = 0; i < 10; ++i) smoke->AddSmoke(b2Vec2(i, 0), 1 - 0.05f * i, 0.1f);
    smoke->AddSmoke(b2Vec2(50, 0), 0.9f, 0.3f);
    EXPECT_EQ(smoke->particles[9].position, b2Vec2(50, 0));
    EXPECT_EQ(Live(smoke->particles), 10);
    // With two slots emptied, the first emptied one that is lower than all before it.
    smoke->particles[3].life = 0;
    smoke->particles[6].life = -0.004f;
    smoke->AddSmoke(b2Vec2(60, 0), 0.9f, 0.1f);
    EXPECT_EQ(smoke->particles[3].position, b2Vec2(60, 0));
    EXPECT_LE(smoke->particles[6].life, 0);
    // The shock waves follow the same rule with their five slots.
    for (int i = 0; i < 5; ++i) {
        smack->AddSmack(b2Vec2(i, 0), 1);
        smack->Update(stage.context.get());
    }
    smack->AddSmack(b2Vec2(70, 0), 1);  // the first one has aged most
    EXPECT_EQ(smack->particles[0].position, b2Vec2(70, 0));
    EXPECT_EQ(Live(smack->particles), 5);
}

TEST_F(Effects, SmokeAndShockWavesLastLongerInSlowMotion) {
    struct Case {
        float worldSpeed;
        int smokeTicks, smackTicks;
    } cases[] = {{1, 90, 15}, {0.5f, 150, 22}};
    for (const Case& c : cases) {
        WORLD_SPEED_RATIO = c.worldSpeed;
        smoke->particles = {};
        smack->particles = {};
        Hit(0, HIT_BODY, nullptr);
        int ticks = 0, smokeGone = 0, smackGone = 0;
        float lastScale = smoke->particles[0].scale;
        while ((!smokeGone || !smackGone) && ticks < 400) {
            stage.ragdolls->Update(stage.context.get());
            ++ticks;
            if (!smokeGone && smoke->particles[0].life <= 0) smokeGone = ticks;
            if (!smackGone && smack->particles[0].life <= 0) smackGone = ticks;
            if (!smokeGone) {
                EXPECT_GT(smoke->particles[0].scale, lastScale);  // it swells as it fades
                lastScale = smoke->particles[0].scale;
            }
        }
        EXPECT_NEAR(smokeGone, c.smokeTicks, 1) << c.worldSpeed;
        EXPECT_NEAR(smackGone, c.smackTicks, 1) << c.worldSpeed;
    }
    // Drawn: the puff dark red at half its life as opacity, the shock wave black.
    WORLD_SPEED_RATIO = 1;
    smoke->particles = {};
    smack->particles = {};
    Hit(0, HIT_BODY, nullptr);
    stage.DrawFrame();
    ASSERT_EQ(stage.DrawsOf("game_images/rdworld/smoke"), 1);
    ASSERT_EQ(stage.DrawsOf("game_images/rdworld/shockwave"), 1);
    for (const auto* d : stage.Log()->Draws()) {
        if (d->texture == stage.Image("game_images/rdworld/smoke")->textureId) {
            EXPECT_NEAR(d->draw.colors[3], 0.45f, 1e-4f);
            EXPECT_NEAR(d->draw.colors[0], 0.9f * 0.45f, 1e-4f);  // premultiplied red
            EXPECT_EQ(d->draw.colors[1], 0);
        }
        if (d->texture == stage.Image("game_images/rdworld/shockwave")->textureId) {
            EXPECT_NEAR(d->draw.colors[3], 0.4f, 1e-4f);
            EXPECT_EQ(d->draw.colors[0], 0);
        }
    }
}

// Stars circle over a fighter the hammer stunned; a second blow starts them again, they stop
// with the stun, a beaten fighter gets none, and the record goes with its fighter.
TEST_F(Effects, AHammerBlowSetsStarsOverTheHeadThatFollowTheStun) {
    Ragdoll* hero = stage.AddFighter(0.5f);
    stage.Tick(20);
    auto* hammer = stage.Give<RDItemHammer>(hero);
    hammer->uses = 1000000000;
    stage.Tick(10);
    auto blow = [&] {
        // Back in reach of the spin, however far the last blow sent it.
        victim->GetBone()->Teleport(hero->GetPosition() + b2Vec2(5.5f, 0.5f));
        stage.Tick(2);
        EXPECT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition() + b2Vec2(3, 2)));
        const size_t before = stage.HitsOn(victim).size();
        for (int i = 0; i < 60 && stage.HitsOn(victim).size() == before; ++i) stage.Tick();
        EXPECT_EQ(stage.HitsOn(victim).size(), before + 1);
    };
    blow();
    ASSERT_EQ(dizzy->items.size(), 1u);
    EXPECT_EQ(dizzy->items[0].ragdoll, victim);
    EXPECT_EQ(dizzy->items[0].time, 300);
    for (int i = 0; i < 30; ++i) DrawOnVictim();  // the record counts down as it is drawn
    EXPECT_LT(dizzy->items[0].time, 300);
    EXPECT_EQ(stage.DrawsOf("game_images/rdworld/star"), 3);
    stage.TickUntilAttackEnds(hero);
    stage.Tick(20);
    blow();
    ASSERT_EQ(dizzy->items.size(), 1u);  // the same ring, started again
    EXPECT_EQ(dizzy->items[0].time, victim->GetBone()->GetHurtingTime());

    // The stun wears off: the stars follow it down and show nothing in its last 10 ticks.
    int lastStars = -1;
    for (int frame = 0; frame < 400 && !dizzy->items.empty(); ++frame) {
        stage.Tick();
        DrawOnVictim();
        const int stars = stage.DrawsOf("game_images/rdworld/star");
        if (!dizzy->items.empty()) {
            EXPECT_LE(dizzy->items[0].time, victim->GetBone()->GetHurtingTime() + 1e-3f);
            EXPECT_EQ(stars, dizzy->items[0].time > 10 ? 3 : 0) << frame;
        }
        lastStars = stars;
    }
    EXPECT_TRUE(dizzy->items.empty());
    EXPECT_EQ(lastStars, 0);

    // A blow on a beaten fighter adds no stars; a dizzy fighter that dies takes its ring along.
    Ragdoll* other = stage.AddFighter(-6);
    stage.Tick(5);
    SourceItem hammerSource(RD_ITEM_HAMMER);
    other->ForceDead(30);
    stage.ragdolls->RagdollBeAttacked(other, other->GetBody(BODY_HEAD), 0, b2Vec2(1, 0), HIT_ITEM, &hammerSource);
    EXPECT_TRUE(dizzy->items.empty());
    blow();
    ASSERT_EQ(dizzy->items.size(), 1u);
    victim->ForceDead(5);
    for (int i = 0; i < 10; ++i) stage.Tick();
    EXPECT_TRUE(dizzy->items.empty());
}

TEST_F(Effects, AHitOf12FloatsAMinus12InRedThatRisesAndFadesIn50PlainTicks) {
    Hit(12, HIT_BODY, nullptr);
    ASSERT_EQ(score->items.size(), 1u);
    const ScoreItem start = *score->items[0];
    EXPECT_EQ(start.value, -12);
    EXPECT_FLOAT_EQ(start.size, 2.2f);
    EXPECT_FLOAT_EQ(start.color.r, 1);
    EXPECT_FLOAT_EQ(start.color.g, 0.1f);
    EXPECT_FLOAT_EQ(start.color.b, 0.1f);
    EXPECT_EQ(start.position, victim->GetPosition());
    WORLD_SPEED_RATIO = 0.3f;  // slow motion does not hold the numbers
    // A tween's first step only starts it: half way after 1 + 25 frames, 0.05 higher each.
    for (int i = 0; i < 26; ++i) GameActionManager::Process();
    ASSERT_EQ(score->items.size(), 1u);
    EXPECT_NEAR(score->items[0]->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(score->items[0]->position.y - start.position.y, 26 * 0.05f, 1e-3f);
    // While the game is paused the number stands still, and stays.
    stage.context->paused = true;
    for (int i = 0; i < 40; ++i) GameActionManager::Process();
    stage.context->paused = false;
    ASSERT_EQ(score->items.size(), 1u);
    EXPECT_NEAR(score->items[0]->color.a, 0.5f, 1e-4f);
    for (int i = 0; i < 24; ++i) GameActionManager::Process();
    ASSERT_EQ(score->items.size(), 1u);
    GameActionManager::Process();
    EXPECT_TRUE(score->items.empty());
    WORLD_SPEED_RATIO = 1;
}

TEST_F(Effects, NumbersShowTheDamageTruncatedAndTheScoresModesPost) {
    struct Case {
        const char* what;
        float damage;  // a hit of that damage; below 0: AddScore of the value
        int value;
        const char* text;
    } cases[] = {
        {"a hit of 12", 12, -12, "-12"},
        {"a fractional hit", 0.6f, 0, "0"},
        {"a mode's score", -1, 40, "+40"},
        {"a mode's loss", -1, -7, "-7"},
    };
    for (const Case& c : cases) {
        ClearNumbers();
        if (c.damage >= 0)
            Hit(c.damage, HIT_BODY, nullptr);
        else
            score->AddScore(b2Vec2(0, 0), c.value, GameColor(1, 1, 0, 1), 3);
        ASSERT_EQ(score->items.size(), 1u) << c.what;
        EXPECT_EQ(score->items[0]->value, c.value) << c.what;
        char text[16];
        RDWPScoreEffect::FormatValue(score->items[0]->value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.what;
    }
    ClearNumbers();
    Hit(0, HIT_BODY, nullptr);  // nothing taken, nothing shown
    EXPECT_TRUE(score->items.empty());
    score->showDamage = false;  // the shooting, practice and demo modes
    Hit(30, HIT_BODY, nullptr);
    EXPECT_TRUE(score->items.empty());
}

}  // namespace
