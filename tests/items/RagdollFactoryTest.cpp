// The fighter factory: its weapon table and level formulas, the bot colour cycle, the
// fighters it builds for each side, bot looks and arms by level, and the items, skills and
// plugins it makes, on a real world with the built pictures.
#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "items/RagdollFactory.h"
#include "items/abilities/RDItemAir.h"
#include "items/abilities/RDItemFire.h"
#include "items/abilities/RDItemKiBall.h"
#include "items/abilities/RDItemLightning.h"
#include "items/abilities/RDPFire.h"
#include "items/abilities/RDPMelee.h"
#include "items/abilities/RDPStrongAttack.h"
#include "items/thrown/RDItemBomb.h"
#include "items/thrown/RDItemBombBlash.h"
#include "items/thrown/RDItemBombFrozen.h"
#include "items/thrown/RDItemKunai.h"
#include "items/thrown/RDItemRock.h"
#include "items/thrown/RDItemShuriken.h"
#include "items/weapons/RDItemAxe.h"
#include "items/weapons/RDItemClaw.h"
#include "items/weapons/RDItemGlove.h"
#include "items/weapons/RDItemGun.h"
#include "items/weapons/RDItemHammer.h"
#include "items/weapons/RDItemLazer.h"
#include "items/weapons/RDItemLightsaber.h"
#include "items/weapons/RDItemSabre.h"
#include "items/weapons/RDItemSniper.h"
#include "items/weapons/RDItemSpear.h"
#include "items/weapons/RDItemSword.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "physics/control/RDControlAI.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "tests/support/ItemStage.h"

namespace {

// Pins the fighter factory to fixed numbers: what it looks up, what it builds, and what it returns
// for bad input. The fixture opens a stage with a floor, adds a sound-word plugin to it and builds
// a fresh factory on that stage's physics world for each test, so group numbers and the colour
// pool start anew. Fighters or items handed to the stage are left to it, while those kept out of
// it are deleted by the test or held in a smart pointer. Expected values are written out as
// literals, so a change to a table or formula must be repeated here.
template <class Item>
bool Is(RDItem* item) {
    return dynamic_cast<Item*>(item) != nullptr;
}

// Members are destroyed in reverse order of declaration, so the factory goes before the stage
// whose physics world it points to. Keep the factory declared after the stage.
class Factory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        stage.ragdolls->AddRDWorldPlugin(words = new RDWPSoundText());
        // Reading the next group number also uses it up, and the numbers count down. If this call
        // returns -5, firstGroup is -6, the player side gets -6 and the enemy side -7. The read
        // must therefore come just before the factory is built; any other group taken in between
        // would shift the expected values.
        firstGroup = stage.physics.GetNextGroupFilter() - 1;  // the factory's come next
        factory = std::make_unique<RagdollFactory>(&stage.physics, words);
    }
    // A fighter of the factory standing in the world.
    Ragdoll* Add(Ragdoll* r) {
        // A null fighter is passed through without touching the world, so the calling test can
        // report the failed creation itself.
        if (r) stage.ragdolls->AddRagdoll(r);
        return r;
    }
    // Gives the name of the picture on the fighter's face, or an empty string when there is no
    // face sprite or no current image, so a missing face fails the comparison instead of crashing
    // the run.
    static std::string FaceOf(Ragdoll* r) {
        GameSprite* face = r->GetSkin()->GetFaceSprite();
        return face && face->CurrentImage() ? face->CurrentImage()->name : "";
    }

    ItemStage stage;
    RDWPSoundText* words = nullptr;
    int firstGroup = 0;
    std::unique_ptr<RagdollFactory> factory;
};

TEST_F(Factory, TheWeaponTableHasItsTwentyOneRowsAndFallsBackToTheRock) {
    // The columns are type, power, cost and tier. The order of the rows is part of the check: it
    // isn't the order of the type numbers, since row 0 holds type 13 and row 2 holds type 1.
    const int rows[21][4] = {
        {13, 50, 1, 1},    {15, 60, 3, 1},    {1, 80, 5, 1},     {24, 80, 5, 1},    {14, 100, 7, 5},   {3, 120, 9, 7},
        {2, 150, 12, 7},   {23, 180, 14, 7},  {25, 350, 22, 7},  {20, 220, 16, 10}, {17, 180, 14, 10}, {8, 220, 11, 12},
        {9, 160, 16, 15},  {10, 160, 15, 15}, {16, 250, 17, 17}, {5, 280, 18, 20},  {6, 220, 16, 20},  {7, 320, 20, 20},
        {11, 380, 23, 30}, {18, 100, 8, 0},   {19, 200, 14, 0}};
    // A wrong size must stop the test here, because the loop below indexes 21 rows without a
    // bounds check.
    ASSERT_EQ(factory->weaponDefs.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        const WeaponDef& row = factory->weaponDefs[static_cast<size_t>(i)];
        EXPECT_EQ(row.type, rows[i][0]) << "row " << i;
        EXPECT_EQ(row.power, rows[i][1]) << "row " << i;
        EXPECT_EQ(row.cost, rows[i][2]) << "row " << i;
        EXPECT_EQ(row.tier, rows[i][3]) << "row " << i;
        // The lookup goes by type number and not by row index: asking for type 13 must find row 0
        // with power 50 and cost 1.
        const WeaponDef info = factory->GetWeaponInfo(static_cast<RDItemTypeEnum>(rows[i][0]));
        EXPECT_EQ(info.power, rows[i][1]);
        EXPECT_EQ(info.cost, rows[i][2]);
    }
    // Types without a row read the rock's.
    for (int type : {0, 4, 12, 21, 22, 26, -1, 99}) {
        const WeaponDef info = factory->GetWeaponInfo(static_cast<RDItemTypeEnum>(type));
        EXPECT_EQ(info.type, RD_ITEM_ROCK) << type;
        EXPECT_EQ(info.power, 50) << type;
        EXPECT_EQ(info.cost, 1) << type;
        EXPECT_EQ(info.tier, 1) << type;
    }
    // The constructor takes (type, power, cost, tier).
    const WeaponDef made(RD_ITEM_AXE, 180, 14, 7);
    EXPECT_EQ(made.power, 180);
    EXPECT_EQ(made.cost, 14);
}

// The score is held at both ends: levels below 1 score 800 like level 1, and from level 64 on it
// stays at 100000, one step after 98437 at level 63. The extreme integers show that neither end
// overflows on the way to its limit.
TEST(LevelFormulas, ScoresHealthAndStrengthByLevel) {
    const struct {
        int level, score;
    } scores[] = {{1, 800},       {2, 1000},         {3, 1365}, {10, 6200}, {63, 98437},   {64, 100000},
                  {1000, 100000}, {INT_MAX, 100000}, {0, 800},  {-3, 800},  {INT_MIN, 800}};  // below 1 as level 1
    for (const auto& c : scores) EXPECT_EQ(RagdollFactory::GetLevelScore(c.level), c.score) << c.level;
    // Both pairs of values fit straight lines: health 500 + 20 * level, which gives 520 and 1100,
    // and strength 30 + 2 * level, which gives 32 and 90.
    EXPECT_EQ(RagdollFactory::GetHealthLevel(1), 520);
    EXPECT_EQ(RagdollFactory::GetStrengthLevel(1), 32);
    EXPECT_EQ(RagdollFactory::GetHealthLevel(30), 1100);
    EXPECT_EQ(RagdollFactory::GetStrengthLevel(30), 90);
}

TEST_F(Factory, BotColoursComeInCyclesOfTenWithoutRepeats) {
    ASSERT_EQ(factory->botColors.size(), 10u);
    EXPECT_FLOAT_EQ(factory->botColors[8].g, 0.49f);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The set is new in each cycle. Ten draws between 0 and 9 that leave ten different entries
        // mean that each colour came exactly once.
        std::set<int> seen;
        for (int i = 0; i < 10; ++i) {
            const int id = factory->GetRandomColorID();
            EXPECT_GE(id, 0);
            EXPECT_LT(id, 10);
            seen.insert(id);
        }
        EXPECT_EQ(seen.size(), 10u) << "cycle " << cycle;
        // The pool is empty right after the tenth draw, so it's refilled at the start of the next
        // draw and not at the end of this one. The counts further down rest on that: the next
        // fighter refills it to ten and takes one, leaving 9, and the one after leaves 8.
        EXPECT_TRUE(factory->unusedColorIds.empty());
    }
    // A level bot is black but still takes its colour of the cycle.
    Ragdoll* levelBot = Add(factory->CreateEnemy(RAGDOLL_LEVEL_BOT, b2Vec2(0, 6), true));
    ASSERT_NE(levelBot, nullptr);
    EXPECT_EQ(factory->unusedColorIds.size(), 9u);
    Ragdoll* bot = Add(factory->CreateEnemy(RAGDOLL_BOT, b2Vec2(10, 6), false));
    EXPECT_EQ(factory->unusedColorIds.size(), 8u);
    const GameColor body = bot->GetSkin()->bodyColor;
    // The drawn number isn't known here, so the body colour is searched for among the ten. Red,
    // green and blue must match exactly, while alpha is left out of the comparison.
    EXPECT_NE(std::find_if(factory->botColors.begin(), factory->botColors.end(),
                           [&](const GameColor& c) { return c.r == body.r && c.g == body.g && c.b == body.b; }),
              factory->botColors.end());
}

TEST_F(Factory, EachSideHasItsOwnGroupAndLooks) {
    EXPECT_EQ(factory->playerGroup, firstGroup);
    EXPECT_EQ(factory->enemyGroup, firstGroup - 1);
    // This call takes a number too. The factory used firstGroup, firstGroup - 1 and firstGroup -
    // 2, so the next one handed out is firstGroup - 3.
    EXPECT_EQ(stage.physics.GetNextGroupFilter(), firstGroup - 3);  // the third was taken too
    EXPECT_EQ(factory->GetWorld(), &stage.physics);
    EXPECT_EQ(factory->GetSoundText(), words);

    Ragdoll* player = Add(factory->CreateCharacter(b2Vec2(-10, 6)));
    ASSERT_NE(player, nullptr);
    RDBone* body = player->GetBone();
    EXPECT_EQ(body->GetPhysicGroup(), factory->playerGroup);
    EXPECT_EQ(body->GetScale(), 2);
    // One thousand million can be held exactly in a float, so plain equality works here and for
    // the dying time below.
    EXPECT_EQ(body->GetHealth(), 1e9f);
    EXPECT_EQ(body->GetMana(), 1e9f);
    EXPECT_EQ(body->GetEnergyMax(), 30);
    EXPECT_EQ(body->GetStrength(), 1);
    EXPECT_EQ(player->GetType(), RAGDOLL_PLAYER);
    EXPECT_EQ(player->GetGen(), RD_GEN_PLAYER);
    // The factory gives a player-side fighter no control at all, whereas the enemy below comes
    // with an AI control already attached. Whoever creates a player has to set one.
    EXPECT_EQ(player->GetControl(), nullptr);
    EXPECT_EQ(player->GetDyingTime(), 1e9f);
    EXPECT_TRUE(player->leftPickup && player->rightPickup);
    EXPECT_EQ(player->GetGameSoundText(), static_cast<SoundText*>(words));
    EXPECT_FLOAT_EQ(player->GetSkin()->bodyColor.r, 0.35f);

    Ragdoll* levelBot = Add(factory->CreateEnemy(RAGDOLL_LEVEL_BOT, b2Vec2(10, 6), true));
    EXPECT_EQ(levelBot->GetBone()->GetPhysicGroup(), factory->enemyGroup);
    EXPECT_EQ(levelBot->GetType(), RAGDOLL_LEVEL_BOT);
    EXPECT_EQ(levelBot->GetDyingTime(), 1);
    EXPECT_EQ(levelBot->GetSkin()->bodyColor.r, 0);
    EXPECT_FLOAT_EQ(levelBot->GetSkin()->eyeColor.g, 0.27f);
    // The cast isn't checked at run time. It relies on the factory giving enemies an RDControlAI;
    // a null control stays null through the cast and is caught by the next line.
    auto* ai = static_cast<RDControlAI*>(levelBot->GetControl());
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->controlType, RDControl::CONTROL_TYPE_BOT);
    EXPECT_EQ(ai->GetLevel(), 1);
    EXPECT_TRUE(ai->aimingAttack);
    EXPECT_FLOAT_EQ(ai->aimColor.g, 0.5f);
    EXPECT_TRUE(levelBot->IsControlling());

    // Two fighters of one side never collide; the two sides do.
    Ragdoll* mate = Add(factory->CreateCharacter(b2Vec2(-10, 14)));
    stage.Tick(60);
    EXPECT_EQ(mate->GetBone()->GetPhysicGroup(), body->GetPhysicGroup());
    EXPECT_LT(mate->GetPosition().y, player->GetBone()->GetBodyPartPosition(BODY_HEAD).y) << "it stands on its mate";

    // A position that isn't a number must give null and not a broken body in the physics world.
    EXPECT_EQ(factory->CreateRagdoll(b2Vec2(NAN, 0), factory->playerGroup, 2), nullptr);
    // Building a factory without a physics world is allowed; only its create calls then fail, by
    // returning null for both sides.
    RagdollFactory nowhere(nullptr, nullptr);
    EXPECT_EQ(nowhere.CreateCharacter(b2Vec2(0, 0)), nullptr);
    EXPECT_EQ(nowhere.CreateEnemy(RAGDOLL_BOT, b2Vec2(0, 0), false), nullptr);
}

TEST_F(Factory, BotsWearTheHelmetOfTheirLevel) {
    // The index is the level. Entry 0 is a placeholder that the loop, starting at 1, never reads.
    // Levels 7 and 12 share helmet5, so the picture alone doesn't identify a level.
    const char* helmets[13] = {nullptr,   "helmet6", "helmet2",  "helmet1", "helmet3", "helmet10", "helmet8",
                               "helmet5", "helmet7", "helmet11", "helmet9", "helmet4", "helmet5"};
    for (int level = 1; level <= 12; ++level) {
        Ragdoll* bot = Add(factory->CreateEnemy(RAGDOLL_BOT, b2Vec2(level * 6.f, 6), false));
        factory->ChangeSkin(bot->GetSkin(), level);
        EXPECT_EQ(FaceOf(bot), std::string("game_images/skin/stick/helmet/") + helmets[level]) << level;
        EXPECT_FALSE(bot->GetSkin()->IsOnlyFace());
        EXPECT_EQ(bot->GetSkin()->faceColor.r, 1) << level;
    }
    Ragdoll* boss = Add(factory->CreateEnemy(RAGDOLL_LEVEL_BOT, b2Vec2(-6, 6), false));
    // Level 40 lies past the helmet table and gets the plain head, tinted black and opaque, where
    // the helmets keep a red share of 1.
    factory->ChangeSkin(boss->GetSkin(), 40);
    EXPECT_EQ(FaceOf(boss), "game_images/skin/stick/head/head0");
    EXPECT_EQ(boss->GetSkin()->faceColor.r, 0);
    EXPECT_EQ(boss->GetSkin()->faceColor.a, 1);
    for (int level : {0, -3}) {
        // Comparing sprite pointers shows that a level below 1 leaves the old face in place,
        // rather than building a new one with the same picture.
        GameSprite* before = boss->GetSkin()->GetFaceSprite();
        factory->ChangeSkin(boss->GetSkin(), level);
        EXPECT_EQ(boss->GetSkin()->GetFaceSprite(), before) << level;
    }
    // There is nothing to compare for a null skin; the check is that the call returns without a
    // crash.
    factory->ChangeSkin(nullptr, 3);
}

TEST_F(Factory, WeaponizeGivesTheHandPluginsOfEachLevel) {
    // One row per level from 0 to 12. Levels 3 and 10 list two items because the factory picks one
    // of them at random, and bothHands tells whether two plugins are expected or just one.
    struct Case {
        int level;
        RDPluginTypeEnum kind;
        std::vector<RDItemTypeEnum> items;  // either of these
        bool bothHands;
    } cases[] = {
        {0, RD_PLUGIN_MELEE, {RD_ITEM_GLOVE}, true},
        {1, RD_PLUGIN_FIRE, {RD_ITEM_BOMB}, true},
        {2, RD_PLUGIN_MELEE, {RD_ITEM_CLAW}, true},
        {3, RD_PLUGIN_FIRE, {RD_ITEM_SHURIKEN, RD_ITEM_KUNAI}, true},
        {4, RD_PLUGIN_MELEE, {RD_ITEM_SABRE}, true},
        {5, RD_PLUGIN_FIRE, {RD_ITEM_BOMB_FROZEN}, true},
        {6, RD_PLUGIN_FIRE, {RD_ITEM_BOMB_BLASH}, true},
        {7, RD_PLUGIN_MELEE, {RD_ITEM_HAMMER}, false},
        {8, RD_PLUGIN_FIRE, {RD_ITEM_AIR}, true},
        {9, RD_PLUGIN_FIRE, {RD_ITEM_FIRE}, true},
        {10, RD_PLUGIN_MELEE, {RD_ITEM_SWORD, RD_ITEM_AXE}, false},
        {11, RD_PLUGIN_MELEE, {RD_ITEM_SPEAR}, false},
        {12, RD_PLUGIN_FIRE, {RD_ITEM_LIGHTNING}, true},
    };
    for (const Case& c : cases) {
        Ragdoll* bot = factory->CreateEnemy(RAGDOLL_BOT, b2Vec2(0, 6), false);
        factory->Weaponize(bot, c.level);
        const std::vector<RDPlugin*> plugins = bot->GetPluginList();
        // The exact count also shows that a new bot carries no plugins before it is armed. The
        // left hand comes first in the list, and a one-handed weapon goes to the left.
        ASSERT_EQ(plugins.size(), c.bothHands ? 2u : 1u) << c.level;
        RDItemTypeEnum first = RD_ITEM_NONE;
        for (size_t i = 0; i < plugins.size(); ++i) {
            EXPECT_EQ(plugins[i]->type, c.kind) << c.level;
            const BodyTypeEnum hand = i == 0 ? BODY_LEFT_HAND_BOX : BODY_RIGHT_HAND_BOX;
            RDItemTypeEnum item;
            // The hand, item type and creator are read through the concrete plugin class, so the
            // expected kind decides the cast. The type check above only records a failure and
            // doesn't stop the test before the cast.
            if (c.kind == RD_PLUGIN_FIRE) {
                auto* fire = static_cast<RDPFire*>(plugins[i]);
                EXPECT_EQ(fire->hand, hand);
                EXPECT_EQ(fire->itemCreator, factory.get());
                item = fire->itemType;
            } else {
                auto* melee = static_cast<RDPMelee*>(plugins[i]);
                EXPECT_EQ(melee->hand, hand);
                EXPECT_EQ(melee->itemCreator, factory.get());
                item = melee->itemType;
            }
            EXPECT_NE(std::find(c.items.begin(), c.items.end(), item), c.items.end()) << c.level;
            // The first hand's item is kept so the second can be compared with it. At level 3,
            // shuriken in both hands or kunai in both passes, but one of each fails even though
            // both are in the list.
            if (i == 0) first = item;
            EXPECT_EQ(item, first) << "both hands take one draw";
        }
        // This bot never entered the stage, so the test still owns it and has to delete it.
        delete bot;
    }
    Ragdoll* bot = factory->CreateEnemy(RAGDOLL_BOT, b2Vec2(0, 6), false);
    // The same bot goes through all three levels, so a plugin added by any of the calls would
    // remain in the list and show up.
    for (int level : {13, -1, 40}) {
        factory->Weaponize(bot, level);
        EXPECT_TRUE(bot->GetPluginList().empty()) << level;
    }
    factory->Weaponize(nullptr, 3);
    delete bot;
}

// The two forms of plugin creation split the kinds between them. The short form makes the strong
// attack and returns null for melee and fire, which need a hand and an item; the long form returns
// null for the strong attack, even with a valid hand and weapon.
TEST_F(Factory, PluginsAndSkillsByKind) {
    std::unique_ptr<RDPlugin> strong(factory->CreateRDPlugin(RD_PLUGIN_STRONG_ATTACK));
    ASSERT_NE(strong, nullptr);
    EXPECT_EQ(strong->type, RD_PLUGIN_STRONG_ATTACK);
    EXPECT_EQ(strong->extraDamage, 100);
    EXPECT_EQ(static_cast<RDPStrongAttack*>(strong.get())->world, &stage.physics);
    for (RDPluginTypeEnum kind : {RD_PLUGIN_NONE, RD_PLUGIN_MELEE, RD_PLUGIN_FIRE})
        EXPECT_EQ(factory->CreateRDPlugin(kind), nullptr) << kind;
    for (RDPluginTypeEnum kind : {RD_PLUGIN_NONE, RD_PLUGIN_STRONG_ATTACK})
        EXPECT_EQ(factory->CreateRDPlugin(kind, BODY_LEFT_HAND_BOX, RD_ITEM_SWORD), nullptr) << kind;
    for (SkillTypeEnum kind : {SKILL_NONE, static_cast<SkillTypeEnum>(1), static_cast<SkillTypeEnum>(9)})
        EXPECT_EQ(factory->CreateRDSkill(kind), nullptr) << kind;
}

TEST_F(Factory, EveryItemTypeMakesItsClass) {
    struct Case {
        RDItemTypeEnum type;
        // A pointer to one instance of the class check above, so a single loop can test 21
        // classes. The check also accepts subclasses, which is why the loop compares the item's
        // own type number as well.
        bool (*is)(RDItem*);
        float power;
    };
    const Case cases[] = {
        {RD_ITEM_SHURIKEN, Is<RDItemShuriken>, 80},
        {RD_ITEM_KUNAI, Is<RDItemKunai>, 80},
        {RD_ITEM_ROCK, Is<RDItemRock>, 50},
        {RD_ITEM_BOMB, Is<RDItemBomb>, 220},
        {RD_ITEM_BOMB_FROZEN, Is<RDItemBombFrozen>, 160},
        {RD_ITEM_BOMB_BLASH, Is<RDItemBombBlash>, 160},
        {RD_ITEM_CLAW, Is<RDItemClaw>, 100},
        {RD_ITEM_GLOVE, Is<RDItemGlove>, 60},
        {RD_ITEM_SWORD, Is<RDItemSword>, 150},
        {RD_ITEM_SABRE, Is<RDItemSabre>, 120},
        {RD_ITEM_HAMMER, Is<RDItemHammer>, 180},
        {RD_ITEM_SPEAR, Is<RDItemSpear>, 220},
        {RD_ITEM_AXE, Is<RDItemAxe>, 180},
        {RD_ITEM_LIGHTSABER, Is<RDItemLightsaber>, 350},
        {RD_ITEM_FIRE, Is<RDItemFire>, 280},
        {RD_ITEM_AIR, Is<RDItemAir>, 220},
        {RD_ITEM_LIGHTNING, Is<RDItemLightning>, 320},
        {RD_ITEM_KI_BALL, Is<RDItemKiBall>, 250},
        {RD_ITEM_LAZER, Is<RDItemLazer>, 380},
        {RD_ITEM_GUN, Is<RDItemGun>, 100},
        {RD_ITEM_SNIPER, Is<RDItemSniper>, 200},
    };
    for (const Case& c : cases) {
        // The item isn't added to the stage, so the smart pointer deletes it at the end of each
        // round.
        std::unique_ptr<RDItem> item(factory->CreateRDItem(c.type, b2Vec2(2, 3)));
        ASSERT_NE(item, nullptr) << c.type;
        EXPECT_TRUE(c.is(item.get())) << c.type;
        EXPECT_EQ(item->type, c.type);
        EXPECT_EQ(item->uses, 1) << c.type;
        EXPECT_EQ(item->power, c.power) << c.type;
        EXPECT_EQ(item->appearTime, 800) << c.type;
        // The cast is unchecked and needs each of these classes to derive from RDBodyItem. A new
        // item class outside that family would make this line invalid.
        EXPECT_EQ(static_cast<RDBodyItem*>(item.get())->soundText, static_cast<SoundText*>(words)) << c.type;
    }
    // Types without an item class are rocks with the rock's power: food, the bullets, the
    // empty slot, the two numbers no item has, and numbers out of range.
    for (int type : {0, 4, 12, 21, 22, 26, -1, 27, 1000}) {
        std::unique_ptr<RDItem> item(factory->CreateRDItem(static_cast<RDItemTypeEnum>(type), b2Vec2(2, 3)));
        ASSERT_TRUE(Is<RDItemRock>(item.get())) << type;
        // The item carries the rock's type number and not the one asked for, so a request for type
        // 1000 can't be recognised on the result afterwards.
        EXPECT_EQ(item->type, RD_ITEM_ROCK) << type;
        EXPECT_EQ(item->power, 50) << type;
        EXPECT_EQ(item->appearTime, 800) << type;
    }
}

TEST_F(Factory, ItemsLieWithTheirTablePowerSinkAndAppearTime) {
    RDItem* sword = factory->CreateRDItem(RD_ITEM_SWORD, b2Vec2(3, 2));
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->type, RD_ITEM_SWORD);
    EXPECT_EQ(sword->power, 150);
    EXPECT_EQ(sword->appearTime, 800);
    EXPECT_EQ(sword->uses, 1);
    EXPECT_EQ(static_cast<RDItemSword*>(sword)->soundText, static_cast<SoundText*>(words));
    EXPECT_NEAR(sword->GetPosition().x, 3, 0.01);
    // From here on the stage has the sword, so unlike the items held in smart pointers it isn't
    // deleted by the test.
    stage.ragdolls->AddItem(sword);
    stage.Tick(30);
    EXPECT_TRUE(stage.InWorld(sword));
    // A factory without a sound-word plugin gives no sink.
    RagdollFactory silent(&stage.physics, nullptr);
    std::unique_ptr<RDItem> quiet(silent.CreateRDItem(RD_ITEM_AXE, b2Vec2(0, 2)));
    EXPECT_EQ(static_cast<RDBodyItem*>(quiet.get())->soundText, nullptr);
    EXPECT_EQ(quiet->power, 180);
}

}  // namespace
