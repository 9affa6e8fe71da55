// Bots fighting: a quick bot beats a slow one's damage against the same sparring partner,
// and two equal bots fight until one of them is removed from the world.
#include <gtest/gtest.h>

#include "physics/control/AIPath.h"
#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "tests/support/FightStage.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/WorldSteps.h"

namespace {

// Stands its ground and throws a right punch at its opponent every 90 ticks.
class SparringControl : public RDControl {
public:
    explicit SparringControl(Ragdoll* other) : opponent(other) {}
    void Update(GameContext*) override {
        if (++tick % 90 != 0 || !opponent) return;
        delegate->AttackControl(ATTACK_RIGHT_HAND, opponent->GetPosition() + b2Vec2(0, 2), 1.0f, true);
    }
    void GoodbyeRagdoll(Ragdoll* r) override {
        if (r == opponent) opponent = nullptr;
    }
    Ragdoll* opponent;
    int tick = 0;
};

// The damage a bot of that level deals in 1200 ticks against a partner that stands still
// or spars.
float DamageDealt(int level, bool sparring) {
    FightStage stage;
    EXPECT_TRUE(stage.started);
    stage.Floor();
    RDControlAI* bot = stage.AddBot(-8, 0, level, {}, 1e6f);
    Ragdoll* partner = stage.AddFighter(8, 0, 1e6f);
    if (sparring)
        partner->SetControl(new SparringControl(FightStage::FighterOf(bot)));
    else
        partner->SetControl(new StillControl());
    stage.Tick(1200);
    return 1e6f - partner->GetBone()->GetHealth();
}

TEST(BotFight, TheQuickestLevelDealsFarMoreDamageThanTheSlowest) {
    for (bool sparring : {false, true}) {
        const float slow = DamageDealt(0, sparring), quick = DamageDealt(100, sparring);
        EXPECT_GT(quick, 2 * slow) << "level 0: " << slow << ", level 100: " << quick << ", sparring " << sparring;
        EXPECT_GT(quick, 0);
        if (!sparring) {
            EXPECT_GT(slow, 0);  // the slowest still strikes a still target
        }
    }
}

TEST(BotFight, TwoEqualBotsFightUntilOneIsRemoved) {
    FightStage stage;
    ASSERT_TRUE(stage.started);
    stage.Floor();
    stage.Platform(12, -20, 20, true);
    const std::vector<AIPath> paths = {FlatPath(0, -300, 300), FlatPath(12, -20, 20)};
    Ragdoll* left = FightStage::FighterOf(stage.AddBot(-25, 0, 50, paths, 400));
    Ragdoll* right = FightStage::FighterOf(stage.AddBot(25, 0, 50, paths, 400));
    PictureStrip strip(4);
    int t = 0;
    for (; t < 12000 && stage.ragdolls->GetAllRagdolls().size() == 2; ++t) {
        if (t % 300 == 0) stage.SketchAll(strip);
        stage.Tick();
    }
    stage.SketchAll(strip);
    EXPECT_TRUE(strip.Write(PictureStrip::FramePath("bots_fight")));
    ASSERT_EQ(stage.ragdolls->GetAllRagdolls().size(), 1u) << "still fighting after " << t << " ticks";
    EXPECT_EQ(stage.screen.goodbyes.size(), 1u);
    Ragdoll* survivor = stage.ragdolls->GetAllRagdolls()[0];
    EXPECT_TRUE(survivor->IsAlive());
    // The loser took its whole health in hits.
    Ragdoll* loser = survivor == left ? right : left;
    float taken = 0;
    for (const auto& hit : stage.screen.hits)
        if (hit.ragdoll == loser) taken += hit.damage;
    EXPECT_GE(taken, 400);
    // With its opponent gone the winner has no target and idles.
    stage.Tick(5);
    auto* ai = static_cast<RDControlAI*>(survivor->GetControl());
    EXPECT_EQ(ai->target, nullptr);
    EXPECT_EQ(ai->state, AI_IDLE);
}

}  // namespace
