/*
 * Runs an endless series of waves, each a queue of tier numbers consumed one entry per spawn, with
 * the bosses at its end. The spawn timer brings in queued fighters while the field has room, waits
 * for an empty field before the bosses, then feeds helpers from a second queue while they live. A
 * killing hit that leaves only the player alive with the main queue empty starts the next wave,
 * which refills both queues and restarts the timer. The wave number drives the queue mix, AI
 * level, health and strength, so it must be set before queues are built or fighters made.
 */
#include "game/modes/WavesGame.h"

#include <algorithm>
#include <string>

#include "game/GameProcessDelegate.h"
#include "game/hud/InfoDisplayer.h"
#include "items/RagdollFactory.h"
#include "items/abilities/RDSkillKi.h"
#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "scene/BattleScene.h"
#include "scene/ShipController.h"
#include "scene/space/SpaceFireworks.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameUtility.h"

namespace {
const char* const FONT = "Chalkduster.ttf";
const GameColor WAVE_MESSAGE_COLOUR(0, 0, 0.5f, 1);
constexpr float WAVE_MESSAGE_SIZE = 7;
constexpr float NEW_WAVE_MESSAGE_OFFSET = 10;
}  // namespace

// ---------------------------------------------------------------------------------------
// The numbers

int WavesGame::AILevelOfWave(int w) { return w <= 1 ? 50 : 4 * w + 45; }

// Every tier above 12 falls through to 1200 and every negative one gets 200, so no tier is
// rejected. The result is still scaled by ScaledHealth before it reaches a fighter.
float WavesGame::BaseHealth(int tier) {
    if (tier < 0) return 200;
    if (tier <= 1) return 300;
    if (tier <= 3) return 400;
    if (tier <= 6) return 500;
    if (tier <= 9) return 600;
    if (tier <= 12) return 700;
    return 1200;
}

float WavesGame::BaseStrength(int tier) { return tier < 0 ? 50 : 100; }

// In doubles, and a hair over before the whole part is taken: 300 x 0.9 is 270, not 269.
int WavesGame::ScaledHealth(float health, int w) {
    // Only the first 500 points scale with the wave; the rest is added unchanged. A base of 1200
    // on wave 1 gives 700 + 500 x 0.5 = 950, while a base of 300 gives 150.
    const double c = std::min(static_cast<double>(health), 500.0);
    const double rest = std::max(0.0, static_cast<double>(health) - c);
    const int step = (std::max(w, 1) - 1) / 5;  // whole steps of five waves
    // Waves 1 to 5 climb from 0.5 to 0.9, waves 6 to 10 stay at 1, then each five waves add 0.2:
    // wave 11 has step 2 and scale 1.2.
    const double scale = w <= 5 ? 0.4 + 0.1 * w : 1 + 0.2 * (step - 1);
    return static_cast<int>(rest + c * scale + 1e-6);
}

// Strength has no weak start as health does: waves 1 to 5 use the base, wave 6 gives 100 x 1.2 =
// 120 and wave 11 gives 140.
int WavesGame::ScaledStrength(float strength, int w) {
    const int step = (std::max(w, 1) - 1) / 5;
    return static_cast<int>(static_cast<double>(strength) * (1 + 0.2 * step) + 1e-6);
}

int WavesGame::BossCountOfWave(int w) { return w <= 10 ? 1 : (w <= 20 ? 2 : 3); }

// The index is clamped, so one out of range yields the first or last group instead of reading past
// the array. The reference stays valid because the table is static.
const std::vector<int>& WavesGame::Group(int index) {
    static const std::vector<int> groups[GROUP_COUNT] = {{0, 1}, {2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    return groups[std::min(std::max(index, 0), GROUP_COUNT - 1)];
}

// Repeats the list from its start until count entries are out: {0, 1} with 6 gives 0, 1, 0, 1, 0,
// 1. An empty list gives an empty result whatever the count. The count must not be negative, since
// the cast would turn it into a huge reserve.
std::vector<int> WavesGame::TakeCyclic(const std::vector<int>& list, int count) {
    std::vector<int> out;
    if (list.empty()) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(list[static_cast<std::size_t>(i) % list.size()]);
    return out;
}

// ---------------------------------------------------------------------------------------
// Start

void WavesGame::InitProcess() {
    // Must come first: it makes the action manager that the timers below are scheduled on, and it
    // resets every tag.
    BeginRun();
    aiLevel = AILevelOfWave(1);
    CreateHud();
    StartSupplyTimers();
    StartGuard();
    TakeSoundText();
    AddFightPlugins();
    UpdateCharacterRagdoll();
    kills = 0;
    CreatePowerPotion();
    CreateWeaponBag();
    // GenerateBots and ShowWaveMessage both read the wave, so it is set before them.
    wave = 1;
    GenerateBots();
    ShowWaveMessage(0, true);
    BeginFighting(FIRST_SPAWN_TICKS, 45);
}

void WavesGame::ShowWaveMessage(float yOffset, bool clear) {
    if (!battleScene) return;
    const std::string text = "第" + std::to_string(wave) + "波";
    battleScene->AddCenterMessage(text.c_str(), WAVE_MESSAGE_SIZE, WAVE_MESSAGE_COLOUR, yOffset, clear);
}

// ---------------------------------------------------------------------------------------
// The waves

void WavesGame::GenerateBots() {
    enemyQueue.clear();
    bossPhaseQueue.clear();
    // Forgetting the old bosses here matters when their death started this wave: a later removal
    // of one finds nothing and leaves the new helper queue alone.
    livingBosses.clear();
    // The groups repeat every five waves: wave 1 and wave 6 both give 0, wave 7 gives 1.
    const int g = (std::max(wave, 1) - 1) % GROUP_COUNT;

    // The wave's own group: six of it with four plain bots spread among them.
    std::vector<int> current = Group(g);
    GameUtility::Shuffle(current);
    current = TakeCyclic(current, 6);
    // Breaks up the repeating pattern TakeCyclic leaves; each tier still appears equally often,
    // three times in a group of two and twice in a group of three.
    GameUtility::Shuffle(current);
    GameUtility::NormalFill(current, QUEUE_PART - 6, TIER_PLAIN);

    // The groups below, the one just below twice: five of them with five plain bots; none
    // below the first group, so ten plain bots.
    std::vector<int> lower;
    for (int k = g - 1; k >= 0; --k) {
        const std::vector<int>& group = Group(k);
        for (int times = k == g - 1 ? 2 : 1; times > 0; --times)
            lower.insert(lower.end(), group.rbegin(), group.rend());
    }
    // This shuffle decides which five are taken. For the last group the pool holds 13 entries, 7,
    // 8 and 9 twice and 0 to 6 once, so the nearest tiers are likelier.
    GameUtility::Shuffle(lower);
    if (!lower.empty()) {
        lower = TakeCyclic(lower, 5);
        GameUtility::Shuffle(lower);
    }
    GameUtility::NormalFill(lower, QUEUE_PART - static_cast<int>(lower.size()), TIER_PLAIN);

    enemyQueue = lower;
    enemyQueue.insert(enemyQueue.end(), current.begin(), current.end());
    // Bosses must stay last: IsBossTime looks only at the front, and an empty queue is what tells
    // RagdollBeAttacked that they have all been sent.
    enemyQueue.insert(enemyQueue.end(), static_cast<std::size_t>(BossCountOfWave(wave)), TIER_BOSS);

    // Helpers come only after the bosses have left the main queue. The later groups widen the
    // list: g = 1 gives 0, 1, 2, 3, 0, 1, and g = 3 gives 0, 1, 2, 3, 4, 7 once each.
    std::vector<int> helpers{0, 1};
    if (g > 0) helpers.insert(helpers.end(), {2, 3});
    if (g > 1) helpers.push_back(4);
    if (g > 2) helpers.push_back(7);
    bossPhaseQueue = TakeCyclic(helpers, 6);
    GameUtility::Shuffle(bossPhaseQueue);
    GameUtility::NormalFill(bossPhaseQueue, QUEUE_PART - 6, TIER_PLAIN);
}

void WavesGame::NewWave() {
    wave += 1;
    Setting* setting = GetSetting();
    if (setting && wave > setting->bestWave) {
        setting->bestWave = wave;
        setting->Save();
    }
    aiLevel = AILevelOfWave(wave);
    GenerateBots();
    ShowWaveMessage(NEW_WAVE_MESSAGE_OFFSET, false);
    if (battleScene) battleScene->StopFloating();
    // The pending spawn is cancelled before its tag is overwritten; otherwise two spawn timers
    // would run and the older could no longer be found by tag.
    if (spawnTag) actionManager->RemoveActionWithTag(spawnTag);
    spawnTag = actionManager->WorldSchedule(NEW_WAVE_TICKS, this);
    // Comes after the spawn timer is set, because a due break puts the next spawn off to 180 + 300
    // = 480 world ticks and scheduling afterwards would undo that.
    RelaxIfNeeded(180);
}

// True only while bosses wait at the front; once they are spawned it is false again, even though
// they are alive.
bool WavesGame::IsBossTime() const { return !enemyQueue.empty() && enemyQueue.front() == TIER_BOSS; }

void WavesGame::SpawnTimerFired() {
    const int counted = ragdollWorld ? ragdollWorld->GetEnemyCount() : 0;
    if (IsBossTime()) {
        // All bosses enter together, and only on an empty field. The loop ends even if a fighter
        // cannot be built, since SpawEnemyRagdoll removes the entry first.
        if (counted == 0)
            while (!enemyQueue.empty()) SpawEnemyRagdoll();
        // Both paths must schedule again, as each timer fires once and spawning would otherwise
        // stop.
        spawnTag = actionManager->WorldSchedule(BOSS_WAIT_TICKS, this);
        return;
    }
    if (counted < ENEMIES_AT_ONCE) SpawEnemyRagdoll();
    spawnTag = actionManager->WorldSchedule(GameUtility::RandomFloat(SPAWN_MIN_TICKS, SPAWN_MAX_TICKS), this);
}

void WavesGame::SpawEnemyRagdoll() {
    // A reference, so the erase below shortens the real queue. Helpers are used only when the main
    // queue is empty.
    std::vector<int>& queue = !enemyQueue.empty() ? enemyQueue : bossPhaseQueue;
    if (queue.empty()) return;
    const int tier = queue.front();
    queue.erase(queue.begin());

    Ragdoll* enemy = CreateModeEnemy(tier == TIER_PLAIN ? RAGDOLL_BOT : RAGDOLL_LEVEL_BOT);
    if (!enemy) return;
    // With aiLevel 50 on wave 1, plain bots get 0 to 30, tiered ones 30 to 50 and the first boss
    // 50 to 60. Further bosses keep the tiered range and get no extra weapons.
    int low = aiLevel - 20;
    int high = aiLevel;
    if (tier == TIER_PLAIN) {
        low = aiLevel - 50;
        high = aiLevel - 20;
    } else if (tier == TIER_BOSS) {
        livingBosses.push_back(enemy);
        if (livingBosses.size() == 1) {  // the first boss alive
            EnhanceBossSkill(enemy);
            low = aiLevel;
            high = aiLevel + 10;
        }
    }
    if (RDControlAI* ai = AIOf(enemy)) ai->SetAILevel(low, high);
    SetRagdollAbility(enemy, tier);
    // After SetRagdollAbility, whose ChangeSkin would otherwise replace the custom face with the
    // tier's.
    ApplyCustomSkin(enemy);
    BringIn(enemy);
}

void WavesGame::SetRagdollAbility(Ragdoll* ragdoll, int tier) {
    if (!ragdoll) return;
    if (RD_FACTORY) {
        RD_FACTORY->ChangeSkin(ragdoll->GetSkin(), tier);
        RD_FACTORY->Weaponize(ragdoll, tier);
    }
    if (tier == TIER_PLAIN) {
        ragdoll->SetPickupItemAbility(true, true);
    } else if (tier == TIER_BOSS && RD_FACTORY) {
        ragdoll->AddPlugin(RD_FACTORY->CreateRDPlugin(RD_PLUGIN_STRONG_ATTACK));
        RDSkill* skill = RD_FACTORY->CreateRDSkill(SKILL_KI);
        if (auto* ki = dynamic_cast<RDSkillKi*>(skill)) ki->SetColor(GameColor(0.5f, 0.3f, 0.5f, 1));
        if (skill) {
            ragdoll->SetSkill(skill);
            ragdoll->BendingControl();
        }
    }
    // Example: tier 5 on wave 3 has base health 500 x 0.7 = 350 and strength 100, as strength has
    // not stepped up yet.
    UpdateRagdollState(ragdoll, static_cast<float>(ScaledHealth(BaseHealth(tier), wave)),
                       static_cast<float>(ScaledStrength(BaseStrength(tier), wave)));
}

// Arms the first boss by the wave's place in the cycle of five. Wave 2 gives two claws and wave 17
// two sabres; wave 3 gives a sword and wave 18 adds fire. The first wave of each cycle adds
// nothing.
void WavesGame::EnhanceBossSkill(Ragdoll* ragdoll) {
    if (!ragdoll || !RD_FACTORY) return;
    const bool late = wave >= 16;
    auto melee = [&](BodyTypeEnum hand, RDItemTypeEnum item) {
        ragdoll->AddPlugin(RD_FACTORY->CreateRDPlugin(RD_PLUGIN_MELEE, hand, item));
    };
    auto thrown = [&](RDItemTypeEnum item) {
        if (late) ragdoll->AddPlugin(RD_FACTORY->CreateRDPlugin(RD_PLUGIN_FIRE, BODY_RIGHT_HAND_BOX, item));
    };
    switch ((std::max(wave, 1) - 1) % GROUP_COUNT) {
        case 1:
            melee(BODY_LEFT_HAND_BOX, late ? RD_ITEM_SABRE : RD_ITEM_CLAW);
            melee(BODY_RIGHT_HAND_BOX, late ? RD_ITEM_SABRE : RD_ITEM_CLAW);
            break;
        case 2:
            melee(BODY_LEFT_HAND_BOX, RD_ITEM_SWORD);
            thrown(RD_ITEM_FIRE);
            break;
        case 3:
            melee(BODY_LEFT_HAND_BOX, RD_ITEM_HAMMER);
            thrown(RD_ITEM_LIGHTNING);
            break;
        case 4:
            melee(BODY_LEFT_HAND_BOX, RD_ITEM_SPEAR);
            thrown(RD_ITEM_AIR);
            break;
        default:
            break;
    }
}

// Moves the wave number at once, clears the field, and leaves the new queues to the timer handled
// in DidFinishAction. A second call before it fires replaces that timer.
void WavesGame::SkipNWave(int n) {
    if (n < 1) return;
    wave += n;
    if (battleScene) {
        battleScene->StopFloating();
        battleScene->SpeedUp(4, 60);
    }
    if (waveSkipTag) actionManager->RemoveActionWithTag(waveSkipTag);
    waveSkipTag = actionManager->Schedule(SKIP_TICKS, this);
    // The cards stay until their fighters leave: the HUD takes a fighter's face only once
    // the fighter no longer draws it.
    if (ragdollWorld) {
        // Taken as a copy, so the loop does not depend on the world's list while fighters are
        // being let go.
        const std::vector<Ragdoll*> fighters = ragdollWorld->GetRagdollList();
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            Ragdoll* r = fighters[i];
            if (r == player) continue;
            // Off its ship first: the ship lets its fighter go with the control on.
            if (shipController) shipController->JumpOutShip(r);
            r->SetEnableControl(false);
            // The value grows with the place in the list to stagger the deaths; the max keeps the
            // first ones from going below 0.
            r->ForceDead(std::max(0.0f, SKIP_SPACING * static_cast<float>(i) - 2));
        }
    }
    // With both queues empty, a spawn timer that fires before the new wave finds nothing to send.
    enemyQueue.clear();
    bossPhaseQueue.clear();
    livingBosses.clear();
}

// ---------------------------------------------------------------------------------------
// Hits and removals

bool WavesGame::RemoveLivingBoss(Ragdoll* ragdoll) {
    auto it = std::find(livingBosses.begin(), livingBosses.end(), ragdoll);
    if (it == livingBosses.end()) return false;
    livingBosses.erase(it);
    return true;
}

bool WavesGame::IsOnlyPlayerAlive() const {
    if (!ragdollWorld) return true;
    for (Ragdoll* r : ragdollWorld->GetRagdollList())
        if (r != player && r->IsAlive()) return false;
    return true;
}

void WavesGame::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                  void* source) {
    if (!ragdoll) return;
    // Before the damage test, so a hit without damage still pushes.
    PushInSpeedForce(ragdoll, body, direction, type);
    if (GameUtility::Equal(damage, 0)) return;
    if (ragdoll != player) AddDamageScore(damage);
    if (!ragdoll->IsDying()) return;
    if (ragdoll == player) {
        if (delegate) delegate->GameEnd();
    } else {
        kills += 1;
        if (Setting* setting = GetSetting()) setting->killCount += 1;
        // Helpers still waiting in bossPhaseQueue do not hold the wave back; only fighters alive
        // in the world do.
        if (enemyQueue.empty() && IsOnlyPlayerAlive()) {
            if (battleScene && battleScene->fireworks) battleScene->fireworks->SpawFirework();
            if (!IsInOtherWorld()) SlowDownWorld();
            // Refills both queues and empties livingBosses, so the boss check below finds nothing
            // and does not wipe the new wave's helpers.
            NewWave();
        }
    }
    // No more helpers once the last boss is down.
    if (RemoveLivingBoss(ragdoll) && livingBosses.empty()) bossPhaseQueue.clear();
}

void WavesGame::GoodbyeRagdoll(Ragdoll* ragdoll) {
    // Told about every fighter, also those this mode did not make, before the ownership test
    // returns.
    if (infoDisplayer) infoDisplayer->GoodbyeRagdoll(ragdoll);
    if (!IsOwnEnemy(ragdoll)) return;
    DropSupplies(ragdoll);
    // The count of 1 is taken to be the fighter now leaving, so the field is about to be empty and
    // the bosses can be announced.
    if (IsBossTime() && ragdollWorld && ragdollWorld->GetEnemyCount() == 1) AnnounceBoss();
    // IsOwnEnemy has just confirmed the entry; erasing without that check would be undefined when
    // find returns the end.
    ownEnemies.erase(std::find(ownEnemies.begin(), ownEnemies.end(), ragdoll));
    if (RemoveLivingBoss(ragdoll) && livingBosses.empty()) bossPhaseQueue.clear();
}

// ---------------------------------------------------------------------------------------
// Lives and gems

void WavesGame::DoRevenge() {
    lives -= 1;
    Setting* setting = GetSetting();
    // Gives the player the health and strength of the saved level again, or of level 1 without
    // settings.
    UpdateRagdollLevel(player, setting ? setting->level : 1);
}

std::vector<GemInfo> WavesGame::GetGems() {
    std::vector<GemInfo> gems;
    Setting* setting = GetSetting();
    // Offered only below the best wave, which keeps the count passed to SkipNWave at 1 or more.
    if (setting && wave < setting->bestWave) gems.emplace_back(GEM_SKIP, -1);
    // The bonus stays for the run once taken, so this gem is not offered twice.
    if (strengthBonus == 0) gems.emplace_back(GEM_LEVELUP, 80);
    if (extraFoodTag == 0 && !moreSupply) gems.emplace_back(GEM_MORE_SUPPLY, 120);
    gems.emplace_back(GEM_SPEED, 50);
    gems.emplace_back(GEM_CUSTOM, 0);
    return gems;
}

void WavesGame::UseGem(GemType gem) {
    switch (gem) {
        case GEM_SKIP:
            if (Setting* setting = GetSetting()) SkipNWave(setting->bestWave - wave);
            break;
        case GEM_LEVELUP:
            UseLevelUpGem();
            break;
        case GEM_MORE_SUPPLY:
            UseMoreSupplyGem();
            break;
        case GEM_CUSTOM:
            UseCustomGem();
            break;
        default:  // the speed gem is the main screen's
            break;
    }
}

// ---------------------------------------------------------------------------------------
// Timers and drawing

void WavesGame::DidFinishAction(int tag) {
    // Tag 0 means no timer, and an idle waveSkipTag is also 0, so it must not match.
    if (tag != 0 && tag == waveSkipTag) {
        waveSkipTag = 0;
        // NewWave adds one, so this step back lands on the wave SkipNWave chose: from wave 3 with
        // best 8 the number becomes 8, then 7, then 8 with its queues built.
        wave -= 1;
        NewWave();
        return;
    }
    FightingGame::DidFinishAction(tag);
}

void WavesGame::DrawKillCounter(GameGraphic* graphic) {
    GameCamera* camera = GAME_CONTEXT->camera;
    if (graphic && camera) {
        // The saved camera and colour must be restored below, or whatever is drawn next would use
        // the screen-fixed view.
        camera->BackupCamera();
        camera->ResetCamera();
        graphic->BackupColor();
        const std::string text = "第" + std::to_string(wave) + "波";
        graphic->SetColor(0.6f, 0.6f, 1, 0.8f);
        graphic->SetFont(FONT, 2.5f);
        graphic->DrawString(text.c_str(), b2Vec2(0, -camera->viewWorldHeight / 2 + 2.2f), 0, TEXT_HALIGN_CENTER,
                            TEXT_VALIGN_CENTER);
        graphic->RestoreColor();
        camera->RestoreCamera();
    }
    DrawDefeatCounter(graphic, kills);
}
