/*
 * Builds fighters, their skins and arms, and the items and skills they use, all for one
 * PhysicWorld. The constructor reserves the collision groups and fills the colour and weapon
 * tables, which the creating methods then read. Fighters share one base build that the player and
 * enemy versions adjust afterwards, so their later settings win. Weaponize attaches plugins that
 * hold a pointer back to this factory as their item creator. Items get their power from the weapon
 * table after construction, not from their own constructors.
 */
#include "items/RagdollFactory.h"

#include <algorithm>
#include <cmath>

#include "items/abilities/RDItemAir.h"
#include "items/abilities/RDItemFire.h"
#include "items/abilities/RDItemKiBall.h"
#include "items/abilities/RDItemLightning.h"
#include "items/abilities/RDPFire.h"
#include "items/abilities/RDPMelee.h"
#include "items/abilities/RDPStrongAttack.h"
#include "items/abilities/RDSkillFire.h"
#include "items/abilities/RDSkillKi.h"
#include "items/abilities/RDSkillLightning.h"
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
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDBoneDef.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

// Starts null, so code that reaches the factory through it needs it set first.
RagdollFactory* RD_FACTORY = nullptr;

namespace {

// The helmet of each bot level 1 to 12 (level 12 wears level 7's).
const char* const HELMETS[12] = {
    "game_images/skin/stick/helmet/helmet6",  "game_images/skin/stick/helmet/helmet2",
    "game_images/skin/stick/helmet/helmet1",  "game_images/skin/stick/helmet/helmet3",
    "game_images/skin/stick/helmet/helmet10", "game_images/skin/stick/helmet/helmet8",
    "game_images/skin/stick/helmet/helmet5",  "game_images/skin/stick/helmet/helmet7",
    "game_images/skin/stick/helmet/helmet11", "game_images/skin/stick/helmet/helmet9",
    "game_images/skin/stick/helmet/helmet4",  "game_images/skin/stick/helmet/helmet5",
};
const char* const PLAIN_HEAD = "game_images/skin/stick/head/head0";

// Without a context or image manager the sprite is built on a null image, so callers still get an
// object and never null.
GameSprite* NewSprite(const char* image) {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    return new GameSprite(images ? images->GetImageByName(image) : nullptr);
}

}  // namespace

// The group numbers come from the world's running counter, so the order of these calls fixes which
// number each side gets. Without a world no group is drawn, but both tables are still filled.
RagdollFactory::RagdollFactory(PhysicWorld* physicWorld, RDWPSoundText* words) : world(physicWorld), soundText(words) {
    if (world) {
        playerGroup = world->GetNextGroupFilter();
        enemyGroup = world->GetNextGroupFilter();
        world->GetNextGroupFilter();  // taken and left unused
    }
    InitBotColor();
    InitWeaponDef();
}

void RagdollFactory::InitBotColor() {
    // A colour's position here is the id that GetRandomColorID hands out and CreateEnemy uses as
    // an index.
    botColors = {
        GameColor(0.75f, 0, 0.75f, 1),    GameColor(0.75f, 0.75f, 0, 1),    GameColor(0.5f, 0.5f, 1, 1),
        GameColor(1, 0.5f, 0.5f, 1),      GameColor(0.75f, 0, 0, 1),        GameColor(0, 0.75f, 0, 1),
        GameColor(0, 0, 0.75f, 1),        GameColor(0.39f, 0.46f, 0.3f, 1), GameColor(0.04f, 0.49f, 0.55f, 1),
        GameColor(0.59f, 0.3f, 0.47f, 1),
    };
}

void RagdollFactory::InitWeaponDef() {
    // (type, power, cost, tier); row 0 is the fallback.
    weaponDefs = {
        WeaponDef(RD_ITEM_ROCK, 50, 1, 1),           WeaponDef(RD_ITEM_GLOVE, 60, 3, 1),
        WeaponDef(RD_ITEM_SHURIKEN, 80, 5, 1),       WeaponDef(RD_ITEM_KUNAI, 80, 5, 1),
        WeaponDef(RD_ITEM_CLAW, 100, 7, 5),          WeaponDef(RD_ITEM_SABRE, 120, 9, 7),
        WeaponDef(RD_ITEM_SWORD, 150, 12, 7),        WeaponDef(RD_ITEM_AXE, 180, 14, 7),
        WeaponDef(RD_ITEM_LIGHTSABER, 350, 22, 7),   WeaponDef(RD_ITEM_SPEAR, 220, 16, 10),
        WeaponDef(RD_ITEM_HAMMER, 180, 14, 10),      WeaponDef(RD_ITEM_BOMB, 220, 11, 12),
        WeaponDef(RD_ITEM_BOMB_FROZEN, 160, 16, 15), WeaponDef(RD_ITEM_BOMB_BLASH, 160, 15, 15),
        WeaponDef(RD_ITEM_KI_BALL, 250, 17, 17),     WeaponDef(RD_ITEM_FIRE, 280, 18, 20),
        WeaponDef(RD_ITEM_AIR, 220, 16, 20),         WeaponDef(RD_ITEM_LIGHTNING, 320, 20, 20),
        WeaponDef(RD_ITEM_LAZER, 380, 23, 30),       WeaponDef(RD_ITEM_GUN, 100, 8, 0),
        WeaponDef(RD_ITEM_SNIPER, 200, 14, 0),
    };
}

// ---------------- Fighters ----------------

Ragdoll* RagdollFactory::CreateRagdoll(b2Vec2 position, int group, float scale) {
    auto* bone = new RDBone();
    // The bone is built first because it is the part that can fail; at this point it is the only
    // thing to delete, and callers must be ready for null.
    if (!bone->CreateRagdollBone(world, position, scale, group, RDBoneDef())) {
        delete bone;
        return nullptr;
    }
    bone->SetEnergyMax(30);
    // Mana and health get 1e9, in practice no limit. A caller that wants real limits has to set
    // them on the bone afterwards.
    bone->SetManaMax(1e9f);
    bone->SetMana(1e9f);
    bone->SetHurtingTimeBase(40);
    bone->SetHealthMax(1e9f);
    bone->SetStrength(1);
    auto* ragdoll = new Ragdoll(GAME_CONTEXT);
    ragdoll->SetBone(bone);
    ragdoll->SetDyingTime(1);
    ragdoll->SetGameSoundText(soundText);
    return ragdoll;
}

Ragdoll* RagdollFactory::CreateCharacter(b2Vec2 position) {
    // All of this fighter's own values must follow this call, since the base build has already set
    // a hurting time of 40 and a dying time of 1.
    Ragdoll* ragdoll = CreateRagdoll(position, playerGroup, FIGHTER_SCALE);
    if (!ragdoll) return nullptr;
    ragdoll->GetBone()->SetHurtingTimeBase(30);
    auto* skin = new RDSkin();
    skin->bodyColor = GameColor(0.35f, 0.35f, 0.35f, 1);
    ragdoll->SetSkin(skin);
    ragdoll->SetType(RAGDOLL_PLAYER);
    ragdoll->SetGen(RD_GEN_PLAYER);
    ragdoll->SetDyingTime(1e9f);  // a fallen player stays
    ragdoll->SetPickupItemAbility(true, true);
    return ragdoll;
}

Ragdoll* RagdollFactory::CreateEnemy(RagdollTypeEnum type, b2Vec2 position, bool aiming) {
    const int colour = GetRandomColorID();  // drawn whatever the type
    // The colour above is already taken from the pool, so a failed build uses one up as well.
    Ragdoll* ragdoll = CreateRagdoll(position, enemyGroup, FIGHTER_SCALE);
    if (!ragdoll) return nullptr;
    auto* skin = new RDSkin();
    // Level bots are black with red eyes and ignore the drawn colour.
    if (type == RAGDOLL_LEVEL_BOT) {
        skin->bodyColor = GameColor(0, 0, 0, 1);
        skin->eyeColor = GameColor(1, 0.27f, 0.27f, 1);
    } else {
        // Ids run from 0 to the size of botColors less 1, so the index is in range.
        skin->bodyColor = botColors[static_cast<size_t>(colour)];
    }
    ragdoll->SetSkin(skin);
    ragdoll->SetType(type);
    auto* ai = new RDControlAI(GAME_CONTEXT);
    // Every enemy starts at AI level 1, level bots included; a harder one has to be raised after
    // creation.
    ai->SetAILevel(1);
    ai->SetAimingAttack(aiming);
    ai->SetColor(1, 0.5f, 0.5f, 1);
    ragdoll->SetControl(ai);
    return ragdoll;
}

int RagdollFactory::GetRandomColorID() {
    // Colours are drawn without replacement: with ten colours, ten calls from a full pool give ten
    // different ids. The pool is refilled only once empty, so the eleventh can repeat the tenth.
    if (unusedColorIds.empty())
        for (int i = 0; i < static_cast<int>(botColors.size()); ++i) unusedColorIds.push_back(i);
    const int n = static_cast<int>(unusedColorIds.size());
    // The clamp keeps k a valid position even if the random call returns a value outside the
    // range, since both the read and the erase below depend on it.
    const int k = std::clamp(GameUtility::RandomInt(0, n - 1), 0, n - 1);
    const int id = unusedColorIds[static_cast<size_t>(k)];
    unusedColorIds.erase(unusedColorIds.begin() + k);
    return id;
}

void RagdollFactory::ChangeSkin(RDSkin* skin, int level) {
    // Level 0 and below leave the skin as it is.
    if (!skin || level <= 0) return;
    if (level <= 12) {
        // Levels count from 1 and the array from 0: level 1 takes entry 0, helmet6, and level 12
        // takes entry 11, helmet5. The face colour is left alone, unlike for the plain head.
        skin->SetFace(NewSprite(HELMETS[level - 1]), false);
        return;
    }
    // From level 13 on there is no helmet; the plain head is coloured black.
    skin->SetFace(NewSprite(PLAIN_HEAD), false);
    skin->faceColor = GameColor(0, 0, 0, 1);
}

void RagdollFactory::Weaponize(Ragdoll* ragdoll, int level) {
    // Checked before anything is attached, so a level outside 0 to 12 leaves the fighter without
    // new plugins. It also means the default case below can only be level 12.
    if (!ragdoll || level < 0 || level > 12) return;
    struct Arms {
        RDPluginTypeEnum kind;
        RDItemTypeEnum item;
        bool bothHands;
    };
    Arms arms;
    switch (level) {
        case 0:
            arms = {RD_PLUGIN_MELEE, RD_ITEM_GLOVE, true};
            break;
        case 1:
            arms = {RD_PLUGIN_FIRE, RD_ITEM_BOMB, true};
            break;
        case 2:
            arms = {RD_PLUGIN_MELEE, RD_ITEM_CLAW, true};
            break;
        case 3:  // one draw for both hands
            arms = {RD_PLUGIN_FIRE, GameUtility::RandomInt(0, 1) == 0 ? RD_ITEM_SHURIKEN : RD_ITEM_KUNAI, true};
            break;
        case 4:
            arms = {RD_PLUGIN_MELEE, RD_ITEM_SABRE, true};
            break;
        case 5:
            arms = {RD_PLUGIN_FIRE, RD_ITEM_BOMB_FROZEN, true};
            break;
        case 6:
            arms = {RD_PLUGIN_FIRE, RD_ITEM_BOMB_BLASH, true};
            break;
        case 7:
            arms = {RD_PLUGIN_MELEE, RD_ITEM_HAMMER, false};
            break;
        case 8:
            arms = {RD_PLUGIN_FIRE, RD_ITEM_AIR, true};
            break;
        case 9:
            arms = {RD_PLUGIN_FIRE, RD_ITEM_FIRE, true};
            break;
        case 10:
            // The random choice happens once per call, so two bots of level 10 can carry different
            // weapons.
            arms = {RD_PLUGIN_MELEE, GameUtility::RandomInt(0, 1) == 0 ? RD_ITEM_SWORD : RD_ITEM_AXE, false};
            break;
        case 11:
            arms = {RD_PLUGIN_MELEE, RD_ITEM_SPEAR, false};
            break;
        default:  // 12
            arms = {RD_PLUGIN_FIRE, RD_ITEM_LIGHTNING, true};
            break;
    }
    // The left hand is always armed. Level 7 gets just this one hammer plugin, while level 3 gets
    // two plugins with the same item, one for each hand. The table above uses only fire and melee
    // kinds, so neither call yields null.
    ragdoll->AddPlugin(CreateRDPlugin(arms.kind, BODY_LEFT_HAND_BOX, arms.item));
    if (arms.bothHands) ragdoll->AddPlugin(CreateRDPlugin(arms.kind, BODY_RIGHT_HAND_BOX, arms.item));
}

// ---------------- Skills, plugins, items ----------------

RDSkill* RagdollFactory::CreateRDSkill(SkillTypeEnum kind) {
    // Stays null for a kind not listed below, so the caller has to check the result.
    RDSkill* skill = nullptr;
    switch (kind) {
        case SKILL_FIRE:
            skill = new RDSkillFire(world);
            // Read from the weapon table, so changing the fire row (280) changes both the skill
            // and the item; lightning works the same way with 320.
            skill->power = static_cast<float>(GetWeaponInfo(RD_ITEM_FIRE).power);
            break;
        case SKILL_LIGHTNING:
            skill = new RDSkillLightning(world);
            skill->power = static_cast<float>(GetWeaponInfo(RD_ITEM_LIGHTNING).power);
            break;
        case SKILL_KI:
            skill = new RDSkillKi();
            // Ki takes a constant instead, so editing the RD_ITEM_KI_BALL row does not affect this
            // skill.
            skill->power = KI_POWER;
            break;
        default:
            break;
    }
    return skill;
}

RDPlugin* RagdollFactory::CreateRDPlugin(RDPluginTypeEnum kind) {
    // This overload makes only the strong attack, which needs no hand or item. Fire and melee
    // kinds give null here and must go through the overload with three arguments.
    if (kind != RD_PLUGIN_STRONG_ATTACK) return nullptr;
    auto* plugin = new RDPStrongAttack(world);
    plugin->extraDamage = STRONG_EXTRA_DAMAGE;
    return plugin;
}

RDPlugin* RagdollFactory::CreateRDPlugin(RDPluginTypeEnum kind, BodyTypeEnum hand, RDItemTypeEnum item) {
    if (kind == RD_PLUGIN_FIRE) {
        auto* plugin = new RDPFire(world, hand, item);
        // The plugin keeps a plain pointer to this factory, so the factory must exist for as long
        // as the plugin may ask it for items.
        plugin->itemCreator = this;
        return plugin;
    }
    if (kind == RD_PLUGIN_MELEE) {
        auto* plugin = new RDPMelee(world, hand, item);
        plugin->itemCreator = this;
        return plugin;
    }
    // Strong attack ends here too, since it is made by the overload without a hand.
    return nullptr;
}

// Returns a bare item, never null: power, sound words and appear time are still unset by the
// factory. CreateRDItem adds them, so it is the one to call for a finished item.
RDItem* RagdollFactory::NewItem(RDItemTypeEnum type, const b2Vec2& p) {
    switch (type) {
        case RD_ITEM_SHURIKEN:
            return new RDItemShuriken(world, p);
        case RD_ITEM_KUNAI:
            return new RDItemKunai(world, p);
        case RD_ITEM_BOMB:
            return new RDItemBomb(world, p);
        case RD_ITEM_BOMB_FROZEN:
            return new RDItemBombFrozen(world, p);
        case RD_ITEM_BOMB_BLASH:
            return new RDItemBombBlash(world, p);
        case RD_ITEM_CLAW:
            return new RDItemClaw(world, p);
        case RD_ITEM_GLOVE:
            return new RDItemGlove(world, p);
        case RD_ITEM_SWORD:
            return new RDItemSword(world, p);
        case RD_ITEM_SABRE:
            return new RDItemSabre(world, p);
        case RD_ITEM_HAMMER:
            return new RDItemHammer(world, p);
        case RD_ITEM_SPEAR:
            return new RDItemSpear(world, p);
        case RD_ITEM_AXE:
            return new RDItemAxe(world, p);
        case RD_ITEM_LIGHTSABER:
            return new RDItemLightsaber(world, p);
        case RD_ITEM_FIRE:
            return new RDItemFire(world, p);
        case RD_ITEM_AIR:
            return new RDItemAir(world, p);
        case RD_ITEM_LIGHTNING:
            return new RDItemLightning(world, p);
        case RD_ITEM_KI_BALL:
            return new RDItemKiBall(world, p);
        case RD_ITEM_LAZER:
            return new RDItemLazer(world, p);
        case RD_ITEM_GUN:
            return new RDItemGun(world, p);
        case RD_ITEM_SNIPER:
            return new RDItemSniper(world, p);
        default:  // the rock, and every type without an item class (food and bullets too)
            return new RDItemRock(world, p);
    }
}

RDItem* RagdollFactory::CreateRDItem(RDItemTypeEnum type, const b2Vec2& position) {
    RDItem* item = NewItem(type, position);
    // The lookup uses the requested type, not the class that was built. For a type with neither a
    // class nor a row, such as food, both fall back to the rock, so object and power still agree.
    item->power = static_cast<float>(GetWeaponInfo(type).power);
    item->SetGameSoundText(soundText);
    // Without an appear time, an item that follows RDBodyItem's lying step would begin to fade on
    // its first update.
    item->SetAppearTime(ITEM_APPEAR_TICKS);
    return item;
}

// ---------------- The table and the levels ----------------

WeaponDef RagdollFactory::GetWeaponInfo(RDItemTypeEnum type) const {
    // The index is tested before it is lowered, so the body sees size - 1 down to 0 and an empty
    // table does not wrap the unsigned value. Searching from the end means that of two rows with
    // the same type the later one wins.
    for (size_t i = weaponDefs.size(); i-- > 0;)
        if (weaponDefs[i].type == type) return weaponDefs[i];
    // An empty table gives a default WeaponDef, as there is no row 0 to read.
    return weaponDefs.empty() ? WeaponDef() : weaponDefs[0];
}

int RagdollFactory::GetLevelScore(int level) {
    const double steps = level > 1 ? level - 1 : 0;  // below level 1 as level 1
    // Level 1 gives 800. Level 5 has 4 steps, 4 to the power 1.5 is 8, and 800 + 8 * 200 = 2400.
    const double score = 800 + std::pow(steps, 1.5) * 200;
    // The cap is compared as a double before the cast, so a huge level cannot overflow the int.
    // Level 63 still gives about 98438; level 64 is the first to be capped.
    return score >= 100000 ? 100000 : static_cast<int>(score);
}

// Linear and not clamped: level 0 gives 500, level 10 gives 700, and a negative level goes below
// 500.
float RagdollFactory::GetHealthLevel(int level) { return static_cast<float>(500 + 20 * level); }

// Level 10 gives 50. This is not clamped either, so level -15 would already reach 0.
float RagdollFactory::GetStrengthLevel(int level) { return static_cast<float>(30 + 2 * level); }
