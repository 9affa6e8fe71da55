#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "items/WeaponDef.h"
#include "physics/ragdoll/RDItemCreator.h"
#include "physics/ragdoll/RDPlugin.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDTypes.h"
#include "shell/GameColor.h"

class PhysicWorld;
class Ragdoll;
class RDSkin;
class RDWPSoundText;

// Builds every fighter of a fight (the player's side and the bots), dresses and arms bots
// by their level, makes skills, fighter plugins and items, and holds the weapon table and
// the level formulas. Fighters of one side share a negative collision group, so they never
// collide with each other. It is the game's item creator: the hand plugins and the weapon
// bags make their items through it.
//
// Ownership: everything it returns is new and the caller's (fighters and items go to the
// ragdoll world, skills and plugins to a fighter). It owns its lists only; not the physics
// world, not the sound-word plugin, which both outlive it. The main screen keeps one in
// RD_FACTORY while the battle screen exists; the character page makes its own. Main
// thread only; fighters need GAME_CONTEXT.
class RagdollFactory final : public RDItemCreator {
public:
    // Takes three fresh collision groups of the world: the player side's, the bots', and
    // one unused. A null sound-word plugin gives fighters and items no sink.
    RagdollFactory(PhysicWorld* world, RDWPSoundText* soundText);
    ~RagdollFactory() = default;
    RagdollFactory(const RagdollFactory&) = delete;
    RagdollFactory& operator=(const RagdollFactory&) = delete;

    // ---------------- Fighters ----------------
    // A bare fighter with its hip at the position: no skin, no control, stats without
    // limits (health and mana 1e9, strength 1). Null when the body cannot be built (no
    // world, a position that is not finite).
    Ragdoll* CreateRagdoll(b2Vec2 position, int group, float scale);
    // A player-side fighter: grey skin, may pick items up with both hands, lies where it
    // fell; the mode gives it its control.
    Ragdoll* CreateCharacter(b2Vec2 position);
    // A bot (RAGDOLL_BOT in the next colour of the cycle, or RAGDOLL_LEVEL_BOT, black with
    // red eyes) with a bot control at level 1. Every call takes a colour of the cycle.
    Ragdoll* CreateEnemy(RagdollTypeEnum type, b2Vec2 position, bool aiming);
    // An index into botColors, none repeated before all have been handed out.
    int GetRandomColorID();
    // The face of a bot of that level (a helmet for 1 to 12, the plain black head from
    // 13); a null skin and levels of 0 or below change nothing.
    void ChangeSkin(RDSkin* skin, int level);
    // The hand plugins of a bot of that level (0 to 12); other levels and a null fighter
    // add nothing.
    void Weaponize(Ragdoll* ragdoll, int level);

    // ---------------- Skills, plugins, items ----------------
    // A new skill of that kind with its power; null for any other kind.
    RDSkill* CreateRDSkill(SkillTypeEnum kind);
    // The strong-attack plugin; null for any other kind.
    RDPlugin* CreateRDPlugin(RDPluginTypeEnum kind);
    // A melee or throwing hand for that hand box and item type, making its items here;
    // null for any other kind.
    RDPlugin* CreateRDPlugin(RDPluginTypeEnum kind, BodyTypeEnum hand, RDItemTypeEnum item);
    // A new item lying at the position with its table power, the sound-word sink and an
    // appear time of 800 ticks; a type without an item class becomes a rock.
    RDItem* CreateRDItem(RDItemTypeEnum type, const b2Vec2& position) override;

    // ---------------- The table and the levels ----------------
    // A copy of the type's row (searched from the end); row 0, the rock, for a type
    // without one.
    WeaponDef GetWeaponInfo(RDItemTypeEnum type) const;
    // Experience needed for a level: min(100000, 800 + (l - 1)^1.5 x 200); levels below 1
    // count as 1.
    static int GetLevelScore(int level);
    static float GetHealthLevel(int level);    // 500 + 20 l
    static float GetStrengthLevel(int level);  // 30 + 2 l

    PhysicWorld* GetWorld() const { return world; }
    RDWPSoundText* GetSoundText() const { return soundText; }

    static constexpr float FIGHTER_SCALE = 2;
    static constexpr float ITEM_APPEAR_TICKS = 800;
    static constexpr float KI_POWER = 200;
    static constexpr float STRONG_EXTRA_DAMAGE = 100;

    int playerGroup = 0;
    int enemyGroup = 0;
    PhysicWorld* world = nullptr;
    RDWPSoundText* soundText = nullptr;
    std::vector<GameColor> botColors;
    std::vector<int> unusedColorIds;
    std::vector<WeaponDef> weaponDefs;

private:
    void InitBotColor();
    void InitWeaponDef();
    // The item class of the type, at the position; a rock for types without one.
    RDItem* NewItem(RDItemTypeEnum type, const b2Vec2& position);
};

// The battle screen's factory; null while there is none.
extern RagdollFactory* RD_FACTORY;
