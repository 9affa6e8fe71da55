#pragma once
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "game/GameProcess.h"
#include "game/bags/WeaponBagDelegate.h"
#include "items/worldplugins/RDWPCoinDelegate.h"
#include "physics/ragdoll/RDTypes.h"
#include "shell/ActionItem.h"
#include "shell/Setting.h"

class BotPointer;
class GameActionManager;
class GameSoundManager;
class GameSprite;
class InfoDisplayer;
class PowerPotion;
class RDControlAI;
class RelaxBreak;
class RDWorldPlugin;
class RDWPCoin;
class RDWPFallingRescue;
class RDWPFood;
class RDWPRagdollMessage;
class RDWPSoundText;
class WeaponBag;

// What the single-player fighting modes (waves, extreme, shooting, meteor) share: the
// game speed and zoom with their tweens, lives, the start guard, enemies built and brought
// in by ship near the player, their strength, custom faces, the player's control and
// level values, experience and level-ups from hits, rocks and food dropped from above the
// map, ki spots and weapons left by removed enemies, the boss announcement, the relax
// break before an interstitial advert, the game-over poll, the world plugins a mode adds
// and the battle HUD (the fighters' cards, the pointers to enemies out of view, the kill
// counter, the weapon bag and the power gauge). A mode derives from it, builds its run in
// InitProcess from these pieces in its own order, and handles its own timers in
// DidFinishAction before passing the rest here.
//
// Timers and tweens: all run on the mode's own action manager (gameplay timers count
// world ticks, interface timers and tweens plain ticks); deleting the manager first in the
// destructor cancels them without callbacks.
//
// Ownership: the mode owns its action manager, its relax break, the HUD pieces it makes
// (cards, pointers, weapon bag, power gauge), the defeat-face icon and the world plugins
// it adds with AddModePlugin, which the destructor removes from the ragdoll world and
// deletes in the order they were added. The sound-word plugin is the main screen's
// (position 4). Fighters and items it makes belong to the ragdoll world. It remembers the
// enemies it made: removals of any other fighter (the previous mode's dying bots) drop
// nothing and announce nothing. Main thread only; everything that touches the world runs
// from InitProcess on, never in a physics step.
class FightingGame : public GameProcess, public ActionItemDelegate, public RDWPCoinDelegate, public WeaponBagDelegate {
public:
    static constexpr int START_LIVES = 3;
    static constexpr float START_GUARD_TICKS = 180;
    static constexpr float SPAWN_HALF_WINDOW = 45;  // enemies, rocks and food come within this of the player
    static constexpr float GROUND_MARGIN = 16;      // less the ground's width, split on both sides
    static constexpr float SPAWN_HEIGHT = 10;       // above the top of the map
    static constexpr float ENEMY_DYING_TICKS = 100;
    static constexpr float PLAYER_ENERGY = 40;
    static constexpr float SPEED_FORCE_PUSH = 100;  // impulse per unit of hit direction
    static constexpr float DROP_LIE_TICKS = 300;    // a removed enemy's weapon
    static constexpr float SUPPLY_LIE_TICKS = 500;  // rocks and food
    static constexpr int SUPPLY_MIN_TICKS = 500;
    static constexpr int SUPPLY_MAX_TICKS = 1000;
    static constexpr int EXTRA_FOOD_MIN_TICKS = 750;
    static constexpr int EXTRA_FOOD_MAX_TICKS = 1500;
    static constexpr float BOSS_DELAY_TICKS = 180;
    static constexpr float MESSAGE_GAP = 20;  // the hover stops this far below the newest message
    static constexpr float GAME_OVER_POLL_TICKS = 10;
    static constexpr float SLOW_DOWN_FROM = 0.025f;
    static constexpr float SLOW_DOWN_TICKS = 120;
    static constexpr float LEVEL_BUBBLE_TICKS = 180;
    static constexpr float STRENGTH_BUBBLE_TICKS = 240;
    static constexpr int LEVEL_GEM_STRENGTH = 50;
    static constexpr float ICON_WIDTH = 4;  // the defeat face beside the kill count

    explicit FightingGame(GameProcessDelegate* d) : GameProcess(d) {}
    // The action manager first (no callbacks), then the pointers, the cards, the mode's
    // plugins (removed from the world, in the order added), the bag, the gauge and the
    // icon.
    ~FightingGame() override;
    FightingGame(const FightingGame&) = delete;
    FightingGame& operator=(const FightingGame&) = delete;

    // --- GameProcess ---
    int GetLifeCount() override { return lives; }
    // Saves the weapon stock and starts the game-over poll.
    void GameOver() override;
    // The loadout may have changed: the weapon bag again.
    void Refresh() override;
    // Stores the speed: the end of the slow-down tween.
    void SetGameSpeed(float speed) override { gameSpeed = speed; }
    // Stores the zoom, sets it on the scene and frames the player again. A zoom that is
    // not a positive number is refused.
    void SetGameZoom(float zoom) override;
    // The pointers, the bag and the gauge while the game runs; the cards always (they
    // stand still while paused).
    void Update() override;
    void PreDrawLayer(GameGraphic*) override {}
    // The cards, the pointers, the kill counter (DrawKillCounter), the bag and the gauge.
    void SufDrawLayer(GameGraphic* graphic) override;

    // --- ActionItemDelegate ---
    // The shared timers (spawn, rock, food, extra food, start guard, game-over poll) and
    // tweens; other tags are ignored.
    void DidFinishAction(int tag) override;
    // The zoom tween's steps go to SetGameZoom, the slow-down's to ChangeGameSpeed.
    void ActionStateChange(int tag, float value) override;
    using ActionItemDelegate::ActionStateChange;

    // --- RDWPCoinDelegate ---
    void TakeCoin(int value) override;

    // ---------------- Building a run (from InitProcess) ----------------
    // Speed and zoom (negative: the settings' values), the sound manager, a fresh action
    // manager, START_LIVES lives, no strength bonus, every tag 0.
    void BeginRun(float speed = -1, float zoom = -1);
    // Rock and food timers, RandomInt(500, 1000) world ticks each.
    void StartSupplyTimers();
    // START_GUARD_TICKS world ticks without ki spots or fall penalty.
    void StartGuard();
    // The sound-word plugin from position 4 of the plugin list; null when it is not there.
    void TakeSoundText();
    // Appends the plugin to the ragdoll world; the mode owns it from now on. Null is
    // refused.
    void AddModePlugin(RDWorldPlugin* plugin);
    // The coin (this mode paid), speech-bubble, food and falling-rescue plugins, in this
    // order.
    void AddFightPlugins();
    // The player gets a new touch control, picks up items with both hands, stands still
    // while it is on a ship, stops hurting, has that much energy (full) and the level
    // values of Setting::level.
    void UpdateCharacterRagdoll(float energy = PLAYER_ENERGY);
    // The player's panel and the enemy cards, and the pointers to enemies out of view.
    void CreateHud();
    // The power gauge for the player.
    void CreatePowerPotion();
    // The weapon bag, its row starting right of the power gauge.
    void CreateWeaponBag();
    // The first spawn after that many world ticks, the relax check, the zoom easing in over
    // 10 plain ticks, the world speed, the flight stopped and the sound "begin".
    void BeginFighting(float firstSpawn, float relaxDelay);

    // ---------------- Enemies ----------------
    // A new enemy of the factory (RAGDOLL_BOT or RAGDOLL_LEVEL_BOT, aiming attacks), dying
    // for ENEMY_DYING_TICKS, in the world, with the map's walk paths and roaming box; it is
    // remembered as the mode's. Null without a factory or when it cannot be built.
    Ragdoll* CreateModeEnemy(RagdollTypeEnum type);
    // A ship brings the enemy down near the player; it gets its card.
    void BringIn(Ragdoll* enemy);
    static RDControlAI* AIOf(Ragdoll* ragdoll);
    // Maximum health (filled) and strength, both cut to whole numbers.
    static void UpdateRagdollState(Ragdoll* ragdoll, float health, float strength);
    // The player-side health and strength of the level (+ the strength bonus).
    void UpdateRagdollLevel(Ragdoll* ragdoll, int level);
    // A random face of the custom-bot list drawn alone, its face colour the body colour;
    // nothing while the list is empty.
    void ApplyCustomSkin(Ragdoll* ragdoll);
    bool IsOwnEnemy(Ragdoll* ragdoll) const;

    // ---------------- Places and supplies ----------------
    // A point above the map within a window 90 x factor wide around the player, kept
    // within the ground less 8 on each side.
    b2Vec2 GetSpawLocation(float factor = 1) const;
    // A rock (lying 500 ticks) at the spawn point.
    void SpawItem();
    // Food of look 1 healing 80 (one in three) or of look 0 healing 50.
    void SpawFood();
    // Bigger food: looks 2 (healing 100), 3 (150) or 4 (200).
    void SpawMoreFood();
    // Food of that look, heal and size at the spawn point, lying 500 ticks.
    void DropFood(int look, int heal, float size);

    // ---------------- What hits and removals do ----------------
    // A body hit on an enemy while the player fights in the speed force also pushes it.
    void PushInSpeedForce(Ragdoll* ragdoll, b2Body* body, const b2Vec2& direction, HitType type);
    // A hit's experience: its damage cut to a whole number (nothing for none or NaN).
    void AddDamageScore(float damage);
    // Experience; one level at most per call (saved, stats when levelRaisesStats, the
    // bubble, "level_up"), the rest waits for the next call. Points below 1 do nothing.
    void AddScore(int points);
    // Ki spots (2 with more supply, once the start guard is over) and a copy of the weapon
    // in hand box 12, else 13, lying 300 ticks, where one of the mode's enemies leaves.
    void DropSupplies(Ragdoll* ragdoll);
    // The bosses come BOSS_DELAY_TICKS after the last fighter of the queue: the spawn
    // timer restarts, "BOSS来啦！" and the flight to below the message.
    void AnnounceBoss();
    // The scene floats up to MESSAGE_GAP below the newest scene message.
    void FloatToNewestMessage();

    // ---------------- Gems ----------------
    // +50 strength now and at every level change, with a bubble.
    void UseLevelUpGem();
    // The extra-food timer and the doubled ki spots.
    void UseMoreSupplyGem();
    // The custom-bot faces from the enabled entries of Setting::customBots, last first.
    void UseCustomGem();

    // ---------------- Tweens, breaks, questions ----------------
    // The zoom from the scene's to the mode's over duration plain ticks after delay.
    void ZoomCamera(float duration, float delay);
    // The world speed from 0.025 back to the game speed over 120 plain ticks, unless that
    // tween already runs.
    void SlowDownWorld();
    // A natural break: when the main screen says a relax break is due, the bubble after t
    // plain ticks (then the interstitial 150 later) and the next spawn put off to t + 300
    // world ticks.
    void RelaxIfNeeded(float t);
    // The player's body is in another physics world (the speed force of slow motion).
    bool IsInOtherWorld() const;
    bool IsReadyForFighting() const { return startGuardTag == 0; }
    // A speech bubble over the player.
    void ShowBubble(const std::string& text, float ticks);
    void PlaySound(const char* name);
    Setting* GetSetting() const;

    // ---------------- Drawing ----------------
    // The mode's counter in screen-fixed coordinates; the base draws the kills with the
    // defeat face.
    virtual void DrawKillCounter(GameGraphic* graphic);
    // The kill count, "x" and the defeat face, centred below the top edge.
    void DrawDefeatCounter(GameGraphic* graphic, int count);

    // ---------------- Hooks of the mode ----------------
    // The spawn timer fired (its tag is already 0): the mode spawns and restarts it.
    virtual void SpawnTimerFired() {}

    // ---------------- Members ----------------
    GameActionManager* actionManager = nullptr;  // owned
    GameSoundManager* soundManager = nullptr;    // the context's
    float gameSpeed = 1;
    float zoom = 1;
    int zoomTag = 0;
    int slowDownTag = 0;
    int lives = START_LIVES;
    int kills = 0;
    int strengthBonus = 0;
    bool moreSupply = false;
    bool levelRaisesStats = true;  // a level-up gives the player the level's health and strength
    int startGuardTag = 0;
    int spawnTag = 0;
    int rockTag = 0;
    int foodTag = 0;
    int extraFoodTag = 0;
    int gameOverTag = 0;
    RelaxBreak* relaxBreak = nullptr;  // owned
    std::vector<CustomBot> customBots;
    std::vector<Ragdoll*> ownEnemies;        // made by this mode and not yet removed; only compared
    InfoDisplayer* infoDisplayer = nullptr;  // owned, as the pieces below; null until made
    BotPointer* botPointer = nullptr;
    WeaponBag* weaponBag = nullptr;
    PowerPotion* powerPotion = nullptr;
    GameSprite* defeatIcon = nullptr;    // owned, made on first use
    RDWPSoundText* soundText = nullptr;  // the main screen's
    RDWPCoin* coinPlugin = nullptr;      // the plugins of AddFightPlugins, in modePlugins
    RDWPRagdollMessage* messagePlugin = nullptr;
    RDWPFood* foodPlugin = nullptr;
    RDWPFallingRescue* rescuePlugin = nullptr;
    std::vector<RDWorldPlugin*> modePlugins;  // owned, in the order added
    std::vector<Ragdoll*> fightersScratch;    // the world's fighters of one drawing
};
