#include <gtest/gtest.h>

#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDItemCreator.h"
#include "physics/ragdoll/RDItemDelegate.h"
#include "physics/ragdoll/RDPlugin.h"
#include "physics/ragdoll/RDPluginDelegate.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDSkillDelegate.h"
#include "physics/ragdoll/RDWPDelegate.h"
#include "physics/ragdoll/RDWorldPlugin.h"
#include "physics/ragdoll/RagdollDelegate.h"
#include "physics/ragdoll/SoundText.h"

namespace {

// Fighters are only compared by address here.
int fighterStorage[2];
Ragdoll* const fighterA = reinterpret_cast<Ragdoll*>(&fighterStorage[0]);
Ragdoll* const fighterB = reinterpret_cast<Ragdoll*>(&fighterStorage[1]);

TEST(RDItemBase, IdsRunOnePerItem) {
    RDItem first;
    RDItem second;
    EXPECT_EQ(second.id, first.id + 1);
    EXPECT_EQ(RDItem_ID, second.id + 1);
}

TEST(RDItemBase, DefaultsAndUsability) {
    RDItem item;
    EXPECT_EQ(item.delegate, nullptr);
    EXPECT_EQ(item.type, RD_ITEM_NONE);
    EXPECT_EQ(item.appearTime, 0);
    EXPECT_EQ(item.power, 0);
    EXPECT_EQ(item.uses, 1);
    EXPECT_TRUE(item.alive);
    EXPECT_TRUE(item.IsWeapon());
    EXPECT_FALSE(item.IsThrowItem());
    EXPECT_FALSE(item.IsStabItem());
    EXPECT_EQ(item.GetMeleeDistance(), 0);
    EXPECT_EQ(item.GetGravityOffset(30), 0);
    EXPECT_EQ(item.GetPosition(), b2Vec2(0, 0));
    EXPECT_FALSE(item.IsBodyBelongToItem(nullptr));
    EXPECT_FALSE(item.QueryAABB(b2Vec2(0, 0), b2Vec2(100, 100)));
    item.SetGameSoundText(nullptr);
    item.SetOwner(fighterA);  // the base keeps nothing
    item.SetControlData(1, nullptr);
    item.Update(nullptr);
    item.Draw(nullptr);
    EXPECT_TRUE(item.IsUsable());
    item.owner = fighterA;
    EXPECT_FALSE(item.IsUsable());
    item.SetAppearTime(800);
    EXPECT_EQ(item.appearTime, 800);
    EXPECT_EQ(RD_ITEM_FOOD, 26);
    EXPECT_EQ(RD_ITEM_ROCK, 13);
}

TEST(RDItemBase, GoodbyeForgetsOnlyThatOwner) {
    RDItem thrown;
    thrown.owner = fighterA;
    thrown.GoodbyeRagdoll(fighterB);
    EXPECT_EQ(thrown.owner, fighterA);
    thrown.GoodbyeRagdoll(fighterA);
    EXPECT_EQ(thrown.owner, nullptr);
}

struct World final : RDItemDelegate {
    std::vector<Ragdoll*> GetRagdollList() override { return {fighterA}; }
};

struct Knife final : RDItem {
    explicit Knife(bool* deleted) : gone(deleted) { type = RD_ITEM_KUNAI; }
    ~Knife() override { *gone = true; }
    bool IsThrowItem() override { return true; }
    void GoodbyeRagdoll(Ragdoll*) override {}  // keeps its thrower
    bool* gone;
};

TEST(RDItemBase, SubclassesOverrideAndAreDeletedWhole) {
    bool gone = false;
    RDItem* item = new Knife(&gone);
    World world;
    item->SetDelegate(&world);
    EXPECT_EQ(item->delegate->GetRagdollList().size(), 1u);
    item->owner = fighterA;
    item->GoodbyeRagdoll(fighterA);
    EXPECT_EQ(item->owner, fighterA);
    EXPECT_TRUE(item->IsThrowItem());
    delete item;
    EXPECT_TRUE(gone);
}

TEST(Interfaces, DefaultsAnswerNothing) {
    struct Creator final : RDItemCreator {
    } creator;
    EXPECT_EQ(creator.CreateRDItem(RD_ITEM_SWORD, b2Vec2(0, 0)), nullptr);
    struct Fighters final : RagdollDelegate {
    } world;
    EXPECT_EQ(world.GetTargetRagdoll(fighterA), nullptr);
    EXPECT_TRUE(world.GetTargetRagdolls(fighterA).empty());
    EXPECT_EQ(world.GetNearestItem(b2Vec2(0, 0)), nullptr);
    world.AddSummnonRagdoll(fighterA, fighterB);
    world.RemoveSummnonRagdoll(fighterA, fighterB);
    world.RagdollBeAttacked(fighterA, nullptr, 10, b2Vec2(1, 0), HIT_PUSH, nullptr);
    EXPECT_EQ(world.GetHittestItem(b2Vec2(0, 0), b2Vec2(1, 1)), nullptr);
    EXPECT_TRUE(world.GetItemList().empty());
    EXPECT_TRUE(world.GetRagdollList().empty());
    world.AddWorldDelegateForItem(nullptr);
    EXPECT_FALSE(world.CanTakeItem(nullptr, b2Vec2(0, 0), b2Vec2(1, 1)));
    world.TakeItemOutWorld(nullptr);
    world.ReturnItemToWorld(nullptr);
    struct PluginsView final : RDWPDelegate {
    } wp;
    EXPECT_TRUE(wp.GetRagdollList().empty());
    struct SkillView final : RDSkillDelegate {
    } skillView;
    EXPECT_EQ(skillView.GetBone(), nullptr);
    skillView.TakeItem(nullptr, BODY_RIGHT_HAND_BOX);
    struct PluginView final : RDPluginDelegate {
    } pluginView;
    EXPECT_EQ(pluginView.GetBone(), nullptr);
    EXPECT_EQ(pluginView.GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
    EXPECT_EQ(pluginView.GetControl(), nullptr);
    pluginView.TakeItem(nullptr, BODY_LEFT_HAND_BOX);
    SoundText sink;
    sink.AddSoundText(SOUND_TEXT_BOP, b2Vec2(0, 0));
    sink.AddSoundText(SOUND_TEXT_EATING, b2Vec2(0, 0), 3);
    EXPECT_EQ(SOUND_TEXT_EATING, 14);
}

TEST(Interfaces, PluginThatOverridesNothingTakesEveryEvent) {
    struct Plugins final : RDWPDelegate {
    } world;
    RDWorldPlugin* plugin = new RDWorldPlugin();
    EXPECT_EQ(plugin->delegate, nullptr);
    plugin->SetDelegate(&world);
    EXPECT_EQ(plugin->delegate, &world);
    plugin->HelloRagdoll(fighterA);
    plugin->RagdollBeAttacked(fighterA, nullptr, 5, b2Vec2(0, 1), HIT_STRONG, nullptr);
    plugin->GoodbyeRagdoll(fighterA);
    plugin->Update(nullptr);
    plugin->Draw(nullptr);
    delete plugin;
}

TEST(Interfaces, SkillAndFighterPluginDefaults) {
    struct Fighter final : RDSkillDelegate, RDPluginDelegate {
    } fighter;
    RDSkill skill;
    EXPECT_EQ(skill.type, SKILL_NONE);  // a fighter without a skill answers 0
    EXPECT_EQ(skill.power, 0);
    EXPECT_FALSE(skill.IsShotSkill());
    EXPECT_FALSE(skill.IsActive());
    skill.SetDelegate(&fighter);
    EXPECT_EQ(skill.delegate, &fighter);
    skill.SetGameSoundText(nullptr);
    skill.StartSkill();
    EXPECT_FALSE(skill.IsActive());
    skill.StopSkill();
    skill.Update(nullptr);
    skill.Draw(nullptr);
    EXPECT_EQ(SKILL_FIRE, 2);
    EXPECT_EQ(SKILL_KI, 4);

    RDPlugin plugin;
    EXPECT_EQ(plugin.type, RD_PLUGIN_NONE);
    EXPECT_EQ(plugin.extraDamage, 0);
    plugin.SetDelegate(&fighter);
    EXPECT_EQ(plugin.delegate, &fighter);
    plugin.SetGameSoundText(nullptr);
    plugin.Update(nullptr);
    plugin.Draw(nullptr);
    EXPECT_EQ(RD_PLUGIN_STRONG_ATTACK, 4);
}

}  // namespace
