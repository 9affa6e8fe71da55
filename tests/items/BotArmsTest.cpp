// Bots as the modes build them, on the fighter factory: a level-12 bot in its helmet
// throws lightning at a player fighter; and bots of levels 1 to 12 side by side in their
// helmets with their arms, drawn with the real pictures (tests/frames/bot_levels.png
// under the build tree).
#include <algorithm>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "items/RagdollFactory.h"
#include "items/abilities/RDItemLightning.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "physics/control/RDControlAI.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/ItemStage.h"
#include "tests/support/StageFilm.h"

namespace {

// A bot of that level as a mode makes it: control, looks, arms, stats.
Ragdoll* LevelBot(RagdollFactory& factory, int level, b2Vec2 at) {
    Ragdoll* bot = factory.CreateEnemy(RAGDOLL_BOT, at, false);
    factory.ChangeSkin(bot->GetSkin(), level);
    factory.Weaponize(bot, level);
    bot->GetBone()->SetHealthMax(RagdollFactory::GetHealthLevel(level));
    bot->GetBone()->SetStrength(RagdollFactory::GetStrengthLevel(level));
    return bot;
}

std::string FaceOf(Ragdoll* r) {
    GameSprite* face = r->GetSkin()->GetFaceSprite();
    return face && face->CurrentImage() ? face->CurrentImage()->name : "";
}

TEST(BotArms, ALevelTwelveBotInItsHelmetThrowsLightningAtThePlayer) {
    ItemStage stage;
    ASSERT_TRUE(stage.started);
    stage.Floor();
    auto* words = new RDWPSoundText();
    stage.ragdolls->AddRDWorldPlugin(words);
    RagdollFactory factory(&stage.physics, words);
    Ragdoll* player = factory.CreateCharacter(b2Vec2(-12, 6));
    player->SetControl(new StillControl());  // as a mode gives it one: the bot aims only at a fighter in control
    stage.ragdolls->AddRagdoll(player);
    Ragdoll* bot = LevelBot(factory, 12, b2Vec2(12, 6));
    static_cast<RDControlAI*>(bot->GetControl())->SetAILevel(60);
    stage.ragdolls->AddRagdoll(bot);
    EXPECT_EQ(FaceOf(bot), "game_images/skin/stick/helmet/helmet5");

    std::vector<RDItem*> bolts;
    int firstHit = -1;
    for (int frame = 0; frame < 1500 && firstHit < 0; ++frame) {
        stage.TickWithActions();
        for (RDItemLightning* l : stage.ItemsOf<RDItemLightning>())
            if (std::find(bolts.begin(), bolts.end(), l) == bolts.end()) bolts.push_back(l);
        for (BodyTypeEnum hand : {BODY_LEFT_HAND_BOX, BODY_RIGHT_HAND_BOX}) {
            RDItem* held = bot->GetUsingItem(hand);
            if (held) {
                EXPECT_EQ(held->type, RD_ITEM_LIGHTNING);
            }
        }
        for (const auto& h : stage.HitsOn(player))
            if (std::find(bolts.begin(), bolts.end(), static_cast<RDItem*>(h.source)) != bolts.end()) firstHit = frame;
    }
    ASSERT_GE(firstHit, 0) << "no lightning reached the player";
    EXPECT_GE(stage.HitsOn(player)[0].damage, 320 + RagdollFactory::GetStrengthLevel(12) - 1);
    std::printf("level-12 bot: first lightning hit at frame %d, %zu bolts thrown\n", firstHit, bolts.size());
}

TEST(BotArms, BotsOfLevelsOneToTwelveSideBySide) {
    constexpr int kW = 1440, kH = 220;
    ItemStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    stage.Floor();
    RagdollFactory factory(&stage.physics, nullptr);
    std::vector<Ragdoll*> bots;
    for (int level = 1; level <= 12; ++level) {
        Ragdoll* bot = LevelBot(factory, level, b2Vec2(-55 + 10.f * static_cast<float>(level - 1), 6));
        bot->SetControl(nullptr);  // standing for the picture
        stage.ragdolls->AddRagdoll(bot);
        bots.push_back(bot);
    }
    stage.TickWithActions(40);
    StageFilm film(stage, kW, kH, 1);
    stage.Camera()->zoom = 3.3f;
    stage.Camera()->position.Set(0, 8);
    film.Frame([&](GameGraphic* g) { stage.ragdolls->Draw(g); }, true);
    for (int level = 1; level <= 12; ++level) {
        Ragdoll* bot = bots[static_cast<size_t>(level - 1)];
        EXPECT_NE(FaceOf(bot).find("helmet"), std::string::npos) << level;
        ASSERT_NE(bot->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr) << level;  // armed by its hand plugin
        EXPECT_EQ(bot->GetUsingItem(BODY_RIGHT_HAND_BOX) != nullptr, level != 7 && level != 10 && level != 11) << level;
        // Each wears something on its head: pixels that are not the sky around the head.
        const auto notSky = [](const std::uint8_t* p) { return !(p[2] > 220 && p[1] > 200 && p[0] > 170); };
        EXPECT_GT(film.CountAround(0, bot->GetBone()->GetBodyPartPosition(BODY_HEAD), 1.5f, 1.5f, notSky), 100)
            << level;
    }
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
    ASSERT_TRUE(film.Write("bot_levels"));
}

}  // namespace
