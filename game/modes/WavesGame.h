#pragma once
#include <vector>

#include "game/modes/FightingGame.h"

class Ragdoll;

// The waves mode (PROCESS_WAVES): endless waves of enemies against the player's fighter.
// A wave is a queue of enemy tiers (ten of the lower tier groups mixed with plain bots,
// ten of the wave's own group, then one to three bosses); at most three enemies fight at
// once, each brought in by ship near the player, with health and strength that grow with
// the wave. When only bosses are left and the last regular enemy leaves, the bosses are
// announced and arrive together 180 world ticks later, with helpers arriving while they
// fight; the wave is cleared when its queue is empty and no enemy is alive. The player has
// three lives, gains experience and levels from every hit dealt, and the best wave reached
// is stored in the settings.
//
// Tiers: -1 a plain bot, 0..12 levelled bots of five groups ({0, 1}, {2, 3}, {4, 5, 6},
// {7, 8, 9}, {10, 11, 12}; wave w uses group (w - 1) mod 5), 13 a boss.
//
// Ownership and threads: as FightingGame; the queues hold numbers, the living-boss list
// fighters of the ragdoll world (only compared, dropped when they leave).
class WavesGame : public FightingGame {
public:
    static constexpr int TIER_PLAIN = -1;
    static constexpr int TIER_BOSS = 13;
    static constexpr int GROUP_COUNT = 5;
    static constexpr int ENEMIES_AT_ONCE = 3;
    static constexpr int QUEUE_PART = 10;  // entries of each half of a wave's queue
    static constexpr float FIRST_SPAWN_TICKS = 180;
    static constexpr float NEW_WAVE_TICKS = 300;
    static constexpr float BOSS_WAIT_TICKS = 60;
    static constexpr float SPAWN_MIN_TICKS = 60;
    static constexpr float SPAWN_MAX_TICKS = 300;
    static constexpr float SKIP_TICKS = 35;  // plain ticks from a skip to the new wave
    static constexpr float SKIP_SPACING = 12;

    explicit WavesGame(GameProcessDelegate* d) : FightingGame(d) {}
    static GameProcess* Create(GameProcessDelegate* d) { return new WavesGame(d); }

    // --- GameProcess ---
    // Skip (by video, below the best wave), +50 strength (80), more supply (120), speed
    // (50), custom faces (free), each while it can still do something.
    std::vector<GemInfo> GetGems() override;
    // Lives - 1; the player's level values again (the main screen revives it).
    void DoRevenge() override;
    void UseGem(GemType gem) override;
    void InitProcess() override;
    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    // Only the mode's own enemies drop ki spots and weapons and may announce the bosses.
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;

    // --- FightingGame ---
    void DidFinishAction(int tag) override;
    void SpawnTimerFired() override;
    // The wave label near the bottom, then the kills with the defeat face near the top.
    void DrawKillCounter(GameGraphic* graphic) override;

    // --- The waves ---
    // The queues of the current wave; the living-boss list is emptied.
    void GenerateBots();
    // The next wave: the best wave saved when beaten, the AI level, the queues, its
    // message, the spawn timer and the relax check.
    void NewWave();
    // The front of the enemy queue, else of the boss-phase queue, brought in; nothing
    // when both are empty.
    void SpawEnemyRagdoll();
    // Looks, weapons, plugins and the wave's health and strength of a tier.
    void SetRagdollAbility(Ragdoll* ragdoll, int tier);
    // The first living boss's weapons by the wave's group.
    void EnhanceBossSkill(Ragdoll* ragdoll);
    // Jumps n waves ahead: every other fighter vanishes, the new wave starts 35 plain
    // ticks later. n below 1 does nothing.
    void SkipNWave(int n);
    // The front of the enemy queue is a boss.
    bool IsBossTime() const;

    // --- The numbers ---
    static int AILevelOfWave(int wave);
    // A tier's base health and strength (before the wave's scaling).
    static float BaseHealth(int tier);
    static float BaseStrength(int tier);
    // Health: the first 500 scaled (0.4 + 0.1 w up to wave 5, then 1 + 0.2 x ((w - 1) / 5
    // - 1)), the rest as it is; strength x (1 + 0.2 x ((w - 1) / 5)).
    static int ScaledHealth(float health, int wave);
    static int ScaledStrength(float strength, int wave);
    static int BossCountOfWave(int wave);

    int aiLevel = 50;
    int wave = 1;
    int waveSkipTag = 0;
    std::vector<int> enemyQueue;      // tiers, taken from the front
    std::vector<int> bossPhaseQueue;  // helpers while the bosses fight
    std::vector<Ragdoll*> livingBosses;

private:
    static const std::vector<int>& Group(int index);
    // count entries taken from the list cyclically.
    static std::vector<int> TakeCyclic(const std::vector<int>& list, int count);
    bool RemoveLivingBoss(Ragdoll* ragdoll);
    bool IsOnlyPlayerAlive() const;
    void ShowWaveMessage(float yOffset, bool clear);
};
