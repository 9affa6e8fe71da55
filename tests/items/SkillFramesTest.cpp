// Three fighters with their skills on, drawn with the real pictures through the headless GL
// backend: the fire flames on the body lines with a fireball thrown, the lightning bolts,
// the ki aura. The strip goes to tests/frames/skills.png under the build tree.
#include <gtest/gtest.h>

#include "items/RagdollFactory.h"
#include "items/abilities/RDItemFire.h"
#include "items/abilities/RDSkillKi.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameImageManager.h"
#include "tests/support/ItemStage.h"
#include "tests/support/StageFilm.h"

namespace {

constexpr int kW = 480, kH = 270;

TEST(SkillFrames, FireLightningAndKiAurasOnTheirFighters) {
    ItemStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    stage.Floor();
    RagdollFactory factory(&stage.physics, nullptr);
    const SkillTypeEnum kinds[3] = {SKILL_FIRE, SKILL_LIGHTNING, SKILL_KI};
    Ragdoll* fighters[3];
    for (int i = 0; i < 3; ++i) {
        fighters[i] = stage.AddFighter(-12.f + 12.f * i);
        fighters[i]->GetSkin()->bodyColor = GameColor(0.2f, 0.25f, 0.45f, 1);
        fighters[i]->SetSkill(factory.CreateRDSkill(kinds[i]));
        fighters[i]->BendingControl();
        ASSERT_TRUE(fighters[i]->IsBending());
    }
    StageFilm film(stage, kW, kH, 3);
    stage.Camera()->zoom = 2.2f;
    stage.Camera()->position.Set(0, 7);
    const auto draw = [&](GameGraphic* g) { stage.ragdolls->Draw(g); };
    int fireballs = 0;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 30) stage.Punch(fighters[0], ATTACK_LEFT_HAND, fighters[0]->GetPosition() + b2Vec2(-20, 4));
        stage.Tick();
        GameActionManager::Process();
        fireballs = std::max(fireballs, static_cast<int>(stage.ItemsOf<RDItemFire>().size()));
        film.Frame(draw, frame == 29 || frame == 50 || frame == 89);
    }
    EXPECT_EQ(fireballs, 1);
    // The ki aura tints the sky yellow around its fighter, and not far above it.
    const auto tinted = [](const std::uint8_t* p) { return p[2] + 15 < p[1] && p[2] + 15 < p[0]; };
    const b2Vec2 ki = fighters[2]->GetPosition();
    EXPECT_GT(film.CountAround(0, ki + b2Vec2(0, 1), 5, 6, tinted), 300);
    EXPECT_EQ(film.CountAround(0, ki + b2Vec2(0, 14), 5, 2, tinted), 0);
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
    ASSERT_TRUE(film.Write("skills"));
}

}  // namespace
