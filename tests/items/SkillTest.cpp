// The fire, lightning and ki skills on real fighters: the shots a punch hands out, the
// aura-only form, the fading after the skill stops, the flames' numbers and the powered-up
// body; made by the factory with their table powers.
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "items/RagdollFactory.h"
#include "items/abilities/RDItemFire.h"
#include "items/abilities/RDItemLightning.h"
#include "items/abilities/RDSkillFire.h"
#include "items/abilities/RDSkillKi.h"
#include "items/abilities/RDSkillLightning.h"
#include "shell/GameGlobals.h"
#include "tests/support/ItemStage.h"

namespace {

// A shot skill's punch is a ranged attack: the victim stands well beyond the fist's reach.
constexpr float VICTIM_X = 28;

// Each test gets a fresh fixture with one fighter at 0 and one victim at VICTIM_X. Tests install a
// skill, advance the world with Tick or the auras with DrawFrame, then read shots, hits and draw
// counts back from the stage.
class Skills : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        factory = std::make_unique<RagdollFactory>(&stage.physics, nullptr);
        fighter = stage.AddFighter(0);
        victim = stage.AddStill(VICTIM_X, 0, 1e6f, true);
        stage.Tick(20);
    }
    template <class Skill>
    Skill* Give(SkillTypeEnum kind) {
        // The cast is unchecked, so kind must be the value that belongs to Skill. The skill is
        // handed over but not started; tests that need it active call StartSkill or BendingControl
        // themselves.
        auto* skill = static_cast<Skill*>(factory->CreateRDSkill(kind));
        fighter->SetSkill(skill);
        return skill;
    }
    // The shots that appear in the world over that many frames, in order.
    template <class Item>
    std::vector<Item*> Watch(int frames, const std::function<void()>& each = {}) {
        // Each item is listed once, by address, and one already in the world before the watch
        // counts too. An entry may have left the world by the time this returns, so callers count
        // or compare the pointers without reading through them.
        std::vector<Item*> seen;
        for (int i = 0; i < frames; ++i) {
            // Runs before the tick, so whatever it sets is what that tick works with. The default
            // empty function tests false and is skipped.
            if (each) each();
            stage.Tick();
            for (Item* item : stage.ItemsOf<Item>())
                if (std::find(seen.begin(), seen.end(), item) == seen.end()) seen.push_back(item);
        }
        return seen;
    }
    // A punch of that hand at the victim (put back in its place), watched for 80 frames.
    template <class Item>
    std::vector<Item*> PunchThrough(AttackTypeEnum hand = ATTACK_RIGHT_HAND) {
        // An earlier shot may have hurt and pushed the victim; resetting it gives every punch the
        // same distance to cover.
        victim->GetBone()->StopHurting();
        victim->GetBone()->Teleport(b2Vec2(VICTIM_X, victim->GetPosition().y));
        stage.Tick(5);
        // EXPECT, not ASSERT: a fatal assertion returns void and would not compile in a function
        // that returns a vector.
        EXPECT_TRUE(stage.Punch(fighter, hand, victim->GetBone()->GetBodyPartPosition(BODY_CHEST)));
        return Watch<Item>(80);
    }

    // Declared before the factory, which holds a pointer to its physics: members are destroyed in
    // reverse order, so the stage outlives the factory.
    ItemStage stage;
    std::unique_ptr<RagdollFactory> factory;
    Ragdoll* fighter = nullptr;
    Ragdoll* victim = nullptr;
};

TEST_F(Skills, TheFactoryMakesEachSkillWithItsPower) {
    const struct {
        SkillTypeEnum kind;
        float power;
        bool shot;
    } cases[] = {{SKILL_FIRE, 280, true}, {SKILL_LIGHTNING, 320, true}, {SKILL_KI, 200, false}};
    for (const auto& c : cases) {
        // No fighter receives these skills, so the test owns and deletes them.
        std::unique_ptr<RDSkill> skill(factory->CreateRDSkill(c.kind));
        ASSERT_NE(skill, nullptr) << c.kind;
        EXPECT_EQ(skill->type, c.kind);
        EXPECT_EQ(skill->power, c.power);
        EXPECT_EQ(skill->IsShotSkill(), c.shot);
        EXPECT_FALSE(skill->IsActive());
        skill->StopSkill();   // an idle skill: nothing
        skill->StartSkill();  // without a fighter: nothing
        EXPECT_FALSE(skill->IsActive());
    }
}

TEST_F(Skills, AFirePunchThatReachesItsTargetThrowsAFireball) {
    auto* fire = Give<RDSkillFire>(SKILL_FIRE);
    EXPECT_FALSE(fire->IsActive());  // it shoots before it is ever started
    const auto fireballs = PunchThrough<RDItemFire>();
    ASSERT_EQ(fireballs.size(), 1u);
    EXPECT_EQ(fighter->GetUsingItem(BODY_RIGHT_HAND_BOX), nullptr) << "thrown from the hand";
    const auto hits = stage.HitsOn(victim);
    ASSERT_EQ(hits.size(), 1u) << "the fireball flew to the victim";
    EXPECT_EQ(hits[0].source, static_cast<RDItem*>(fireballs[0]));
    // The damage is the skill's table power, 280, plus the thrower's strength.
    EXPECT_EQ(hits[0].damage, 280 + fighter->GetBone()->GetStrength());
    EXPECT_TRUE(stage.HitsOn(victim, HIT_BODY).empty()) << "the fist itself does no damage";

    // Never started, it has faded with that punch; started, the other hand throws its own.
    EXPECT_LE(fire->color.a, 0);
    // With its alpha used up the skill hands out nothing, although the punch itself still starts.
    // StartSkill sets the alpha back to 1, which makes it shoot again.
    EXPECT_TRUE(PunchThrough<RDItemFire>().empty());
    fire->StartSkill();
    EXPECT_EQ(fire->color.a, 1);
    EXPECT_EQ(PunchThrough<RDItemFire>(ATTACK_LEFT_HAND).size(), 1u);
    // Hits add up over the whole test: one from the first punch, none from the faded one, one from
    // the left hand.
    EXPECT_EQ(stage.HitsOn(victim).size(), 2u);
}

TEST_F(Skills, APunchStoppedShortShootsNothingAHeldOneOnce) {
    Give<RDSkillFire>(SKILL_FIRE)->StartSkill();
    ASSERT_TRUE(stage.Punch(fighter, ATTACK_RIGHT_HAND, victim->GetBone()->GetBodyPartPosition(BODY_CHEST)));
    stage.Tick(2);
    // Two ticks in, the punch has not yet thrown. Stopping it must also leave no fireball waiting
    // in the hand.
    fighter->GetBone()->StopAttacking();
    EXPECT_TRUE(Watch<RDItemFire>(60).empty());
    EXPECT_EQ(fighter->GetUsingItem(BODY_RIGHT_HAND_BOX), nullptr);

    // Held long past its reach, a punch throws once; the next punch throws again.
    ASSERT_TRUE(stage.Punch(fighter, ATTACK_RIGHT_HAND, victim->GetBone()->GetBodyPartPosition(BODY_CHEST)));
    RDBone* bone = fighter->GetBone();
    // Setting recoveryTime back to 30 before each tick keeps the punch from running out, so all 90
    // frames belong to a single attack.
    EXPECT_EQ(Watch<RDItemFire>(90, [bone] { bone->recoveryTime = 30; }).size(), 1u);
    ASSERT_TRUE(bone->IsAttacking()) << "still holding";
    bone->StopAttacking();
    EXPECT_EQ(PunchThrough<RDItemFire>().size(), 1u);
}

TEST_F(Skills, AStoppedShotSkillShootsUntilItHasFadedOverTwentyPunchingTicks) {
    for (SkillTypeEnum kind : {SKILL_FIRE, SKILL_LIGHTNING}) {
        RDSkill* skill = factory->CreateRDSkill(kind);
        fighter->SetSkill(skill);
        fighter->GetBone()->SetMana(100);
        fighter->BendingControl();
        ASSERT_TRUE(fighter->IsBending()) << kind;
        fighter->StopBending();
        EXPECT_FALSE(skill->IsActive());
        // A reference, so the loop below sees the live value. The colour is reached through the
        // concrete classes, hence the cast by kind.
        const float& alpha = kind == SKILL_FIRE ? static_cast<RDSkillFire*>(skill)->color.a
                                                : static_cast<RDSkillLightning*>(skill)->color.a;
        // Counts the shots in the world at this moment, not all those ever thrown.
        const auto shots = [&] { return stage.ItemsOf<RDItemFire>().size() + stage.ItemsOf<RDItemLightning>().size(); };
        stage.Tick(100);  // no punch: no fade
        EXPECT_EQ(alpha, 1) << kind;
        int fadingTicks = 0;
        const size_t before = shots();
        // The fade advances only while punching, so a new punch starts whenever the last has
        // ended. The 400 ticks bound the loop should the alpha never reach 0.
        for (int n = 0; n < 400 && alpha > 0; ++n) {
            if (!fighter->GetBone()->IsAttacking()) {
                ASSERT_TRUE(
                    stage.Punch(fighter, ATTACK_RIGHT_HAND, victim->GetBone()->GetBodyPartPosition(BODY_CHEST)));
            }
            const float was = alpha;
            stage.Tick();
            // Adds 1 only on ticks where the alpha fell, which leaves out the gaps between
            // punches. About 20 falls from 1 to 0 make 0.05 a tick.
            fadingTicks += alpha < was;
        }
        EXPECT_NEAR(fadingTicks, 20, 1) << kind;
        EXPECT_GT(shots(), before) << kind << ": it shot while fading";
        stage.TickUntilAttackEnds(fighter);
        // Older shots must be gone before the count is taken, or their vanishing could hide a new
        // one.
        stage.Tick(200);  // the shots end
        const size_t after = shots();
        stage.Punch(fighter, ATTACK_RIGHT_HAND, victim->GetBone()->GetBodyPartPosition(BODY_CHEST));
        stage.TickUntilAttackEnds(fighter);
        stage.Tick(2);
        EXPECT_EQ(shots(), after) << kind << ": faded, it shoots no more";
    }
}

TEST_F(Skills, AnAuraOnlyFireSkillShowsItsFlamesAndHandsOutNothing) {
    auto* fire = Give<RDSkillFire>(SKILL_FIRE);
    fire->auraOnly = true;
    fire->StartSkill();
    ASSERT_TRUE(fire->IsActive());
    for (int i = 0; i < 30; ++i) {
        stage.Tick();
        stage.DrawFrame();
    }
    EXPECT_EQ(fire->aura->particleCount, 30) << "30 flames after 30 ticks";
    // The count covers the last frame alone: with one more flame each frame, all 30 frames
    // together would give 465.
    EXPECT_EQ(stage.DrawsOf("game_images/rdworld/fire_aura"), 30);
    EXPECT_TRUE(PunchThrough<RDItemFire>().empty());
    EXPECT_EQ(fighter->GetUsingItem(BODY_RIGHT_HAND_BOX), nullptr);

    // Lightning the same.
    auto* lightning = Give<RDSkillLightning>(SKILL_LIGHTNING);
    lightning->auraOnly = true;
    lightning->StartSkill();
    stage.Tick();
    stage.DrawFrame();
    EXPECT_GE(stage.DrawsOf("game_images/rdworld/lightning_aura"), 4);  // two chains of two bolts
    EXPECT_TRUE(PunchThrough<RDItemLightning>().empty());
}

TEST_F(Skills, TheFireAuraRelightsItsThirtyFlamesAndFadesAfterStopping) {
    auto* fire = Give<RDSkillFire>(SKILL_FIRE);
    fire->StartSkill();
    // A global that outlives this test, so it is set back to 1 below. At half speed 30 frames make
    // 15 world ticks, hence 15 flames.
    WORLD_SPEED_RATIO = 0.5f;
    for (int i = 0; i < 30; ++i) stage.DrawFrame();
    EXPECT_EQ(fire->aura->particleCount, 15) << "one flame a world tick";
    WORLD_SPEED_RATIO = 1;
    for (int i = 0; i < 200; ++i) stage.DrawFrame();
    EXPECT_EQ(fire->aura->particleCount, 30);
    int live = 0;
    for (const auto& p : fire->aura->particles) live += p.life > 0.1f;
    EXPECT_EQ(live, 30) << "burnt-out flames are lit again";
    fire->StopSkill();
    for (int i = 0; i < 19; ++i) stage.DrawFrame();
    EXPECT_GT(stage.DrawsOf("game_images/rdworld/fire_aura"), 0);
    // The 20th frame ends the fade; the 21st is the one whose draws are counted. No punch is
    // needed for the flames to fade.
    stage.DrawFrame();
    stage.DrawFrame();
    EXPECT_EQ(stage.DrawsOf("game_images/rdworld/fire_aura"), 0) << "faded over 20 frames";
}

TEST_F(Skills, TheLightningAuraPicksNewBodiesEvery30Ticks) {
    auto* lightning = Give<RDSkillLightning>(SKILL_LIGHTNING);
    lightning->StartSkill();
    int changes = 0;
    auto last = lightning->order;
    for (int i = 0; i < 300; ++i) {
        stage.Tick();
        // Sorted in a copy, because std::unique finds only neighbouring duplicates and the real
        // order is still needed to spot a reshuffle.
        std::array<int, 6> sorted = lightning->order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_TRUE(std::unique(sorted.begin(), sorted.end()) == sorted.end()) << "six different bodies";
        changes += lightning->order != last;
        last = lightning->order;
    }
    EXPECT_GE(changes, 7);  // ten reshuffles, a few may draw the same order
    EXPECT_LE(changes, 10);
}

TEST_F(Skills, TheKiSkillPowersTheBodyUpAndItsAuraFadesOverTwentyFrames) {
    auto* ki = Give<RDSkillKi>(SKILL_KI);
    fighter->GetBone()->SetMana(100);
    fighter->BendingControl();
    ASSERT_TRUE(ki->IsActive());
    EXPECT_TRUE(fighter->GetBone()->IsPowerRising());
    for (int i = 0; i < 120; ++i) stage.DrawFrame();
    const auto live = [&] {
        return std::count_if(ki->particles.begin(), ki->particles.end(),
                             [](const RDSkillKi::KiParticle& p) { return p.alpha > 0; });
    };
    EXPECT_GT(live(), 10);
    // The size includes burnt-out slots, so it shows reuse where live() could not.
    EXPECT_LT(ki->particles.size(), 80u) << "dead flames are reused";
    EXPECT_GT(stage.DrawsOf("game_images/rdworld/ki_aura"), 10);
    for (const auto& p : ki->particles) {
        if (p.alpha <= 0) continue;
        EXPECT_GE(p.brightness, 0.5f);
        EXPECT_LE(p.alpha, 1);
    }

    fighter->StopBending();
    EXPECT_FALSE(fighter->GetBone()->IsPowerRising());
    for (int i = 0; i < 19; ++i) stage.DrawFrame();
    EXPECT_GT(live(), 0);
    EXPECT_GT(ki->color.a, 0);
    stage.DrawFrame();
    EXPECT_EQ(live(), 0) << "the flames vanish with the aura";
    stage.DrawFrame();
    EXPECT_EQ(stage.DrawsOf("game_images/rdworld/ki_aura"), 0);
}

TEST_F(Skills, KiFlamesOfARunningFighterFlareAndDieSooner) {
    // The frames one flame lives, still and when its fighter moves 5 units a frame.
    int lives[2];
    for (int run = 0; run < 2; ++run) {
        // A local skill that is never passed to SetSkill; it only borrows the fighter and is
        // stopped before it goes out of scope.
        RDSkillKi ki;
        ki.SetDelegate(fighter);
        ki.StartSkill();
        ki.AuraUpdate();       // the first flames
        // Without new spawns the flame's slot is not relit and the list does not grow, so the
        // reference taken next stays good.
        ki.spawnTimer = 1e9f;  // no more
        RDSkillKi::KiParticle& flame = ki.particles[0];
        int n = 0;
        const b2Vec2 home = fighter->GetPosition();
        while (flame.alpha > 0 && n < 200) {
            // Odd frames stand 5 units to the side and even ones at home, so from the second frame
            // on each update sees a 5-unit move.
            if (run) fighter->GetBone()->Teleport(home + b2Vec2(n % 2 ? 5.f : 0.f, 0));
            ki.AuraUpdate();
            ++n;
        }
        lives[run] = n;
        fighter->GetBone()->Teleport(home);
        ki.StopSkill();
    }
    EXPECT_GT(lives[0], 40);  // 20 ticks up, 25 down
    // Integer division: if a still flame lives 45 frames, the moving one must be dead in fewer
    // than 22.
    EXPECT_LT(lives[1], lives[0] / 2);
}

}  // namespace
