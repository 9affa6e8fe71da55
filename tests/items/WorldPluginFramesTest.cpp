// Strips of what the world plugins show in a fight: a beaten fighter vanishing, blood from
// a sword stab, a zapped fighter, the ice of a frozen bomb shattering, coins dropped and
// collected, and a meal. Drawn with the real skin and pictures through the headless GL
// backend to tests/frames/ under the build tree.
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

#include "items/RDItemFood.h"
#include "items/abilities/RDItemLightning.h"
#include "items/effects/ElectricShock.h"
#include "items/thrown/RDItemBombFrozen.h"
#include "items/weapons/RDItemSword.h"
#include "items/worldplugins/RDWPBleedingEffect.h"
#include "items/worldplugins/RDWPCoin.h"
#include "items/worldplugins/RDWPCoinDelegate.h"
#include "items/worldplugins/RDWPDeadEffect.h"
#include "items/worldplugins/RDWPFood.h"
#include "items/worldplugins/RDWPFrozenEffect.h"
#include "items/worldplugins/RDWPZapEffect.h"
#include "platform/Host.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/ItemStage.h"
#include "tests/support/StageFilm.h"

namespace {

// Stages short scenes between two fighters 14 apart and judges the plugins both by their state and
// by counting pixels of a telling colour in the kept frames. The fixture builds the world and the
// plugins that the scenes share; a test then adds its own item or plugin, starts an attack and
// ticks until the effect shows. Ticking and filming go hand in hand, so a test notes film.Kept()
// just before a frame it wants and uses that number later as the frame's index.
constexpr int kW = 400, kH = 260;

// Adds up what the coin plugin pays out. The coin test compares the sum with the number of coins
// dropped, which match when each coin pays 1 and is paid once.
class Purse : public RDWPCoinDelegate {
public:
    void TakeCoin(int value) override { total += value; }
    int total = 0;
};

class PluginFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started) << stage.host->LastError();
        stage.Floor();
        // The main screen's plugins of a fighter's states, in its order.
        stage.ragdolls->AddRDWorldPlugin(dead = new RDWPDeadEffect());
        // No pointer is kept to this one, since the bleeding test looks at pixels alone; the other
        // three have state that tests read.
        stage.ragdolls->AddRDWorldPlugin(new RDWPBleedingEffect());
        stage.ragdolls->AddRDWorldPlugin(zap = new RDWPZapEffect());
        stage.ragdolls->AddRDWorldPlugin(frozen = new RDWPFrozenEffect());
        hero = stage.AddStill(-7);
        victim = stage.AddStill(7, 0, 3000);
        hero->GetSkin()->bodyColor = GameColor(0.13f, 0.27f, 0.61f, 1);
        victim->GetSkin()->bodyColor = GameColor(0.66f, 0.16f, 0.12f, 1);
        stage.Tick(30);
        stage.Camera()->zoom = 2.6f;
        stage.Camera()->position.Set(0, 6);
    }
    void Frame(bool keep) {
        film.Frame([this](GameGraphic* g) { stage.ragdolls->Draw(g); }, keep);
    }
    // Ticks (with the timers) and films every frame, keeping every `every`-th one.
    void Film(int ticks, int every) {
        for (int t = 0; t < ticks; ++t) {
            stage.TickWithActions();
            // Tick 0 is kept but the last tick often is not: Film(60, 15) keeps ticks 0, 15, 30
            // and 45, so the newest kept frame is 15 ticks old when it returns.
            Frame(t % every == 0);
        }
    }
    // The hero's right hand strikes the victim's chest; filmed until the victim is hit.
    void StrikeVictim(HitType type) {
        // Hits of this type from earlier in the test are counted first, so only a new one ends the
        // wait. A punch that lands as another type does not count, and after 80 ticks without a
        // match the helper fails.
        const size_t before = stage.HitsOn(victim, type).size();
        ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetBone()->GetBodyPartPosition(BODY_CHEST)));
        for (int t = 0; t < 80 && stage.HitsOn(victim, type).size() == before; ++t) {
            stage.TickWithActions();
            Frame(t % 4 == 0);
        }
        ASSERT_GT(stage.HitsOn(victim, type).size(), before);
    }
    void Walk(Ragdoll* r, float dx) {
        if (!r->GetBone()->IsMoving()) r->Move(dx);
    }
    int Count(size_t frame, bool (*test)(const std::uint8_t*)) const { return film.Count(frame, test); }

    // The difference of blue and red keeps the fighters' own colours out: the hero's blue, about
    // (33, 69, 156), is dark enough but differs by 123, while the victim's red, about (168, 41,
    // 31), already fails the first test.
    static bool DarkGrey(const std::uint8_t* p) { return p[0] < 140 && p[2] < 165 && p[2] - p[0] < 40; }
    static bool Green(const std::uint8_t* p) { return p[0] < 90 && p[1] > 180 && p[2] < 110; }
    static bool Gold(const std::uint8_t* p) { return p[0] > 180 && p[1] > 140 && p[2] < 90; }
    static bool Icy(const std::uint8_t* p) { return p[0] < 150 && p[1] > 190 && p[2] > 220; }

    // Must stay declared above film, which is built from it: members are initialised in the order
    // of their declaration.
    ItemStage stage{platform::Backend::Headless, kW, kH};
    StageFilm film{stage, kW, kH};
    RDWPDeadEffect* dead = nullptr;
    RDWPZapEffect* zap = nullptr;
    RDWPFrozenEffect* frozen = nullptr;
    Ragdoll* hero = nullptr;
    Ragdoll* victim = nullptr;
};

TEST_F(PluginFrames, ABeatenFighterVanishesInAPuff) {
    victim->GetBone()->SetHealth(30);
    stage.Tick(10);
    StrikeVictim(HIT_BODY);
    ASSERT_FALSE(victim->IsAlive());
    int ticks = 0;
    while (stage.ragdolls->GetAllRagdolls().size() == 2 && ticks < 60) {
        stage.Tick();
        Frame(ticks % 10 == 0);
        ++ticks;
    }
    ASSERT_EQ(stage.ragdolls->GetAllRagdolls().size(), 1u);
    // The index that the next kept frame will get. The count in the last frame is later subtracted
    // from this one's, so dark grey scenery present in both cancels out.
    const size_t puff = film.Kept();
    Frame(true);
    Film(100, 12);
    ASSERT_TRUE(dead->bursts.empty());
    ASSERT_TRUE(film.Write("vanishing_burst"));
    // The burst's grey over the sky where the fighter lay, gone once it has faded.
    EXPECT_GT(Count(puff, DarkGrey) - Count(film.Kept() - 1, DarkGrey), 150);
    EXPECT_EQ(stage.Played("gone"), 1);
}

TEST_F(PluginFrames, ASwordStabDrips) {
    hero->SetPickupItemAbility(false, true);
    auto* sword = stage.Give<RDItemSword>(hero);
    sword->uses = 1000;
    stage.Tick(10);
    StrikeVictim(HIT_ITEM);
    const size_t first = film.Kept();
    Film(60, 6);
    ASSERT_TRUE(film.Write("bleeding"));
    // Summed over the ten frames that Film(60, 6) keeps, so the bound of 150 asks for little more
    // than 15 green pixels a frame on average.
    int green = 0;
    for (size_t i = first; i < film.Kept(); ++i) green += Count(i, Green);
    EXPECT_GT(green, 150);
}

TEST_F(PluginFrames, ALightningStrikeLeavesItsVictimCrackling) {
    auto* bolt = stage.Give<RDItemLightning>(hero);
    stage.Tick(5);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition()));
    // Until the strike is over (the item then leaves the world and is deleted).
    for (int t = 0; t < 60 && !bolt->released; ++t) {
        stage.TickWithActions();
        Frame(t % 12 == 0);
    }
    // The last read of a field of bolt. Once it has left the world it is deleted, so from here on
    // only its address is used, to ask whether it is still there.
    ASSERT_TRUE(bolt->released);
    for (int t = 0; t < 100 && stage.InWorld(bolt); ++t) {
        stage.TickWithActions();
        Frame(t % 12 == 6);
    }
    ASSERT_EQ(zap->shocks.size(), 1u);
    // After the strike: the shock alone, kept in frames it shows in (its flicker timer
    // after this draw's tick is below 7).
    int crackling = 0;
    for (int k = 0; k < 120 && !zap->shocks.empty() && crackling < 6; ++k) {
        stage.TickWithActions();
        // The tick may have ended the shock, so this comes before shocks[0] is read.
        if (zap->shocks.empty()) break;
        const float timer = zap->shocks[0]->flickerTimer;
        // Read before the draw, hence a bound of 8 for a limit of 7 after it. With k a multiple of
        // 5, the 120 rounds offer 24 chances to find the six frames.
        const bool shows = timer > 0 && timer < 8 && k % 5 == 0;
        Frame(shows);
        if (!shows) continue;
        ++crackling;
        EXPECT_GT(Count(film.Kept() - 1, Gold), 40) << k;
    }
    EXPECT_EQ(crackling, 6);
    ASSERT_TRUE(film.Write("zap"));
}

TEST_F(PluginFrames, AFrozenBombsIceShattersAtTheNextPunch) {
    auto* bomb = stage.Give<RDItemBombFrozen>(hero);
    stage.Tick(40);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition() + b2Vec2(-2, -4)));
    for (int t = 0; t < 120 && !bomb->exploded; ++t) {
        stage.TickWithActions();
        Frame(t % 6 == 0);
    }
    ASSERT_TRUE(bomb->exploded);
    ASSERT_NE(frozen->GetFrozenAura(victim), nullptr);
    Film(60, 15);  // the flash is over; the crust holds
    const size_t iced = film.Kept() - 1;
    // The throw is itself a punch, so it has to be over before StrikeVictim can start the next
    // one.
    stage.TickUntilAttackEnds(hero);
    stage.Tick(20);
    StrikeVictim(HIT_BODY);
    EXPECT_EQ(frozen->GetFrozenAura(victim), nullptr);
    // Marks the first frame after the ice broke, where shards must still show; by the last frame
    // of Film(24, 6), at tick 18, no icy pixel may be left.
    const size_t broken = film.Kept();
    Frame(true);
    Film(24, 6);
    ASSERT_TRUE(film.Write("ice_crust"));
    EXPECT_GT(Count(iced, Icy), 200);
    EXPECT_EQ(Count(film.Kept() - 1, Icy), 0);
    EXPECT_GT(Count(broken, Icy), 100);
    EXPECT_EQ(stage.Played("ice_broken"), 1);
}

TEST_F(PluginFrames, CoinsFlyOutOfABeatenBotAndThePlayerWalksThemUp) {
    Purse purse;
    stage.Camera()->position.Set(3, 6);
    auto* coins = new RDWPCoin(&stage.physics, &purse);
    stage.ragdolls->AddRDWorldPlugin(coins);
    victim->SetType(RAGDOLL_BOT);
    victim->GetBone()->SetHealth(30);
    stage.Tick(10);
    StrikeVictim(HIT_BODY);
    int ticks = 0;
    b2Vec2 spot = victim->GetPosition();
    while (stage.ragdolls->GetAllRagdolls().size() == 2 && ticks < 60) {
        // Taken before each tick because the tick may remove the victim; spot then still holds its
        // last place for the coins added below.
        spot = victim->GetPosition();
        stage.TickWithActions();
        Frame(ticks % 15 == 0);
        ++ticks;
    }
    ASSERT_EQ(stage.ragdolls->GetAllRagdolls().size(), 1u);
    while (coins->coins.size() < 2) coins->SpawCoin(spot);  // the meteor mode drops its own too
    // Counted after the top-up and before the hero walks, so it covers dropped and added coins
    // alike. The pixel bounds scale with it: two coins need more than 60 gold pixels.
    const int dropped = static_cast<int>(coins->coins.size());
    Film(30, 5);
    const size_t flying = film.Kept() - 1;
    Film(60, 30);
    const size_t lying = film.Kept() - 1;
    int frames = 0;
    for (; frames < 400 && hero->GetPosition().x < 14; ++frames) {
        Walk(hero, 5);
        stage.TickWithActions();
        Frame(frames % 15 == 0);
    }
    // Keeps ticks 0, 22 and 44, so the frame checked for having no gold left comes well after the
    // walk.
    Film(45, 22);
    ASSERT_TRUE(film.Write("coins"));
    EXPECT_EQ(purse.total, dropped);
    EXPECT_TRUE(coins->coins.empty());
    EXPECT_GT(Count(flying, Gold), 30 * dropped);
    EXPECT_GT(Count(lying, Gold), 30 * dropped);
    EXPECT_EQ(Count(film.Kept() - 1, Gold), 0);
    std::printf("coin strip: %d coins dropped, %d paid, walked up in %d frames\n", dropped, purse.total, frames);
}

TEST_F(PluginFrames, AButtEatsTheFood) {
    auto* food = new RDItemFood(1, 100, 3, &stage.physics, b2Vec2(-4, 1.5f));
    food->SetAppearTime(800);
    food->SetGameSoundText(&stage.words);
    stage.ragdolls->AddItem(food);
    stage.ragdolls->AddRDWorldPlugin(new RDWPFood());
    // Leaves the meal's gain readable at the end: 450 + 100 = 550.
    hero->GetBone()->SetHealth(450);
    Film(20, 20);
    ASSERT_TRUE(hero->AttackControl(ATTACK_HEAD, food->GetPosition(), 1, false));
    int t = 0;
    for (; t < 60 && stage.InWorld(food); ++t) {
        stage.TickWithActions();
        Frame(t % 4 == 0);
    }
    ASSERT_FALSE(stage.InWorld(food));
    // Index of the frame drawn right after the food left the world, in which the green number must
    // show.
    const size_t eaten = film.Kept();
    Frame(true);
    Film(40, 8);
    ASSERT_TRUE(film.Write("eating"));
    EXPECT_EQ(hero->GetBone()->GetHealth(), 550);
    EXPECT_GT(Count(eaten, Green), 20);  // the green "+100"
}

}  // namespace
