/*
 * Supplies the common parts of a fighting run: building it, bringing in enemies, dropping
 * supplies, scoring hits, applying gems and drawing the HUD. BeginRun comes first, as it creates
 * the action manager on which the timers and tweens run; the Create and Add methods follow, and
 * BeginFighting starts the spawn timer. Timers come back in DidFinishAction and tween values in
 * ActionStateChange, both matched by the stored tags, where 0 means none is running. The settings
 * record carries level, experience and coins beyond the run.
 */
#include "game/modes/FightingGame.h"

#include <algorithm>
#include <cstdio>

#include "game/BotPicker.h"
#include "game/GameProcessDelegate.h"
#include "game/RelaxBreak.h"
#include "game/bags/WeaponBag.h"
#include "game/hud/BotPointer.h"
#include "game/hud/InfoDisplayer.h"
#include "items/PowerPotion.h"
#include "items/RDItemFood.h"
#include "items/RagdollFactory.h"
#include "items/worldplugins/RDWPCoin.h"
#include "items/worldplugins/RDWPFallingRescue.h"
#include "items/worldplugins/RDWPFood.h"
#include "items/worldplugins/RDWPRagdollMessage.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "physics/control/RDControlAI.h"
#include "physics/control/RDControlEasy.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "scene/BattleScene.h"
#include "scene/ShipController.h"
#include "scene/space/SpaceMessages.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
const char* const FONT = "Chalkduster.ttf";
const char* const DEFEAT_ICON = "game_images/info/defeat_face";
constexpr int SOUND_TEXT_POSITION = 4;
constexpr int MOST_POINTS = 1000000;  // of one hit: a number of the world, not of the player
}  // namespace

FightingGame::~FightingGame() {
    delete actionManager;  // first: its timers and tweens end without callbacks
    actionManager = nullptr;
    delete relaxBreak;
    delete botPointer;
    delete infoDisplayer;
    // The list owns the plugins; coinPlugin, messagePlugin, foodPlugin and rescuePlugin are just
    // typed pointers to the same objects and must not be deleted again. Each one leaves the world
    // before it is deleted.
    for (RDWorldPlugin* plugin : modePlugins) {
        if (ragdollWorld) ragdollWorld->RemoveRDWorldPlugin(plugin);
        delete plugin;
    }
    delete weaponBag;
    delete powerPotion;
    delete defeatIcon;
}

Setting* FightingGame::GetSetting() const { return dynamic_cast<Setting*>(GAME_CONTEXT->setting); }

// ---------------------------------------------------------------------------------------
// Building a run

void FightingGame::BeginRun(float speed, float zoomValue) {
    Setting* setting = GetSetting();
    // A negative speed or zoom asks for the player's own setting, or 1 without a record. Zero is
    // taken as given.
    gameSpeed = speed >= 0 ? speed : (setting ? setting->gameSpeed : 1);
    zoom = zoomValue >= 0 ? zoomValue : (setting ? setting->zoom : 1);
    soundManager = GAME_CONTEXT->soundManager;
    // Deleting the old manager drops the timers of an earlier run. The tags are zeroed below to
    // match, since a leftover one could be mistaken for a tag of the new manager.
    delete actionManager;
    actionManager = new GameActionManager();
    delete relaxBreak;
    relaxBreak = new RelaxBreak(delegate);
    lives = START_LIVES;
    kills = 0;
    strengthBonus = 0;
    moreSupply = false;
    zoomTag = slowDownTag = startGuardTag = spawnTag = rockTag = foodTag = extraFoodTag = 0;
    gameOverTag = 0;
    ownEnemies.reserve(16);
}

// Starts the rock and food timers with separate random delays, so the two kinds do not fall in
// step. DidFinishAction starts each again with a fresh delay, so one call lasts the whole run.
void FightingGame::StartSupplyTimers() {
    rockTag = actionManager->WorldSchedule(
        static_cast<float>(GameUtility::RandomInt(SUPPLY_MIN_TICKS, SUPPLY_MAX_TICKS)), this);
    foodTag = actionManager->WorldSchedule(
        static_cast<float>(GameUtility::RandomInt(SUPPLY_MIN_TICKS, SUPPLY_MAX_TICKS)), this);
}

// When this timer ends, DidFinishAction turns on the rescue plugin's fallPenalty.
void FightingGame::StartGuard() { startGuardTag = actionManager->WorldSchedule(START_GUARD_TICKS, this); }

// The plugin is looked up by its position in the world's list, so this depends on the order in
// which plugins were added. If another type sits there the cast gives null. Call it before food is
// dropped, because DropFood passes the pointer on.
void FightingGame::TakeSoundText() {
    soundText =
        ragdollWorld ? dynamic_cast<RDWPSoundText*>(ragdollWorld->GetRDWorldPlugin(SOUND_TEXT_POSITION)) : nullptr;
}

// From here on the run owns the plugin: being in the list is what makes the destructor take it out
// of the world and delete it.
void FightingGame::AddModePlugin(RDWorldPlugin* plugin) {
    if (!plugin || !ragdollWorld) return;
    modePlugins.push_back(plugin);
    ragdollWorld->AddRDWorldPlugin(plugin);
}

void FightingGame::AddFightPlugins() {
    coinPlugin = new RDWPCoin(physicWorld, this);
    AddModePlugin(coinPlugin);
    messagePlugin = new RDWPRagdollMessage();
    AddModePlugin(messagePlugin);
    foodPlugin = new RDWPFood();
    AddModePlugin(foodPlugin);
    rescuePlugin = new RDWPFallingRescue(battleScene, shipController);
    AddModePlugin(rescuePlugin);
}

// Turns the player's ragdoll into the one the user plays: a new control, item pickup allowed,
// hurting stopped, energy set, and health and strength taken from the saved level (1 without a
// record).
void FightingGame::UpdateCharacterRagdoll(float energy) {
    if (!player) return;
    player->SetControl(new RDControlEasy(GAME_CONTEXT));
    player->SetPickupItemAbility(true, true);
    // A player still riding the ship must not steer yet. The new control has just replaced the old
    // one, so the lock has to be set again here.
    if (shipController && shipController->IsOnShip(player)) player->SetEnableControl(false);
    if (RDBone* bone = player->GetBone()) {
        bone->StopHurting();
        bone->SetEnergyMax(energy);
    }
    Setting* setting = GetSetting();
    UpdateRagdollLevel(player, setting ? setting->level : 1);
}

void FightingGame::CreateHud() {
    delete infoDisplayer;
    infoDisplayer = new InfoDisplayer(player);
    delete botPointer;
    botPointer = new BotPointer();
    // A member list, so that SufDrawLayer can reuse its storage from one drawing to the next; 16
    // is room made in advance, not a limit.
    fightersScratch.reserve(16);
}

void FightingGame::CreatePowerPotion() {
    delete powerPotion;
    powerPotion = new PowerPotion(player);
}

void FightingGame::CreateWeaponBag() {
    delete weaponBag;
    weaponBag = new WeaponBag(this, player);
    // Shifts the bag by the potion's size, less the bag's own margin: a size of 10 and a margin of
    // 2 give 8. CreatePowerPotion therefore has to run before this, and Refresh comes after the
    // offset is set.
    weaponBag->leftOffset = (powerPotion ? powerPotion->GetSize() : 0) - weaponBag->margin;
    weaponBag->Refresh();
}

void FightingGame::BeginFighting(float firstSpawn, float relaxDelay) {
    // The spawn timer must exist before RelaxIfNeeded, which may replace it with a longer wait.
    // The other way round, the break's tag would be overwritten and both timers would run.
    spawnTag = actionManager->WorldSchedule(firstSpawn, this);
    RelaxIfNeeded(relaxDelay);
    ZoomCamera(10, 0);
    if (delegate) delegate->ChangeGameSpeed(gameSpeed);
    if (battleScene) battleScene->StopFloating();
    PlaySound("begin");
}

// ---------------------------------------------------------------------------------------
// Enemies

Ragdoll* FightingGame::CreateModeEnemy(RagdollTypeEnum type) {
    if (!RD_FACTORY || !ragdollWorld) return nullptr;
    // The position is a placeholder; BringIn hands the enemy to a ship near the player. Between
    // the two calls a mode can still set its health, strength or skin.
    Ragdoll* enemy = RD_FACTORY->CreateEnemy(type, b2Vec2(0, 0), true);
    if (!enemy) return nullptr;
    enemy->SetDyingTime(ENEMY_DYING_TICKS);
    ragdollWorld->AddRagdoll(enemy);
    // Enemies without a computer control have no use for paths and limits and are left as they
    // are.
    if (RDControlAI* ai = AIOf(enemy)) {
        if (battleScene) {
            ai->SetAIPaths(battleScene->GetAIPaths());
            battleScene->GetAIBoxLimit(ai->boxMin, ai->boxMax);
        }
    }
    ownEnemies.push_back(enemy);
    return enemy;
}

void FightingGame::BringIn(Ragdoll* enemy) {
    if (!enemy) return;
    if (shipController && player) shipController->AddShip(enemy, player->GetPosition(), 0);
    if (infoDisplayer) infoDisplayer->AddRagdoll(enemy);
}

RDControlAI* FightingGame::AIOf(Ragdoll* ragdoll) {
    return ragdoll ? dynamic_cast<RDControlAI*>(ragdoll->GetControl()) : nullptr;
}

// Drops the fractions, so 152.9 health becomes 152.
void FightingGame::UpdateRagdollState(Ragdoll* ragdoll, float health, float strength) {
    RDBone* bone = ragdoll ? ragdoll->GetBone() : nullptr;
    if (!bone) return;
    bone->SetHealthMax(static_cast<float>(static_cast<int>(health)));
    bone->SetStrength(static_cast<float>(static_cast<int>(strength)));
}

// Overwrites health and strength from the level tables, losing earlier changes to them. The gem's
// bonus survives because it is added again here, for whichever ragdoll is passed.
void FightingGame::UpdateRagdollLevel(Ragdoll* ragdoll, int level) {
    RDBone* bone = ragdoll ? ragdoll->GetBone() : nullptr;
    if (!bone) return;
    bone->SetHealthMax(RagdollFactory::GetHealthLevel(level));
    bone->SetStrength(RagdollFactory::GetStrengthLevel(level) + static_cast<float>(strengthBonus));
}

void FightingGame::ApplyCustomSkin(Ragdoll* ragdoll) {
    // The list must not be empty, as the random index below runs from 0 to its size less one.
    if (customBots.empty() || !ragdoll || !ragdoll->GetSkin()) return;
    const CustomBot& bot =
        customBots[static_cast<std::size_t>(GameUtility::RandomInt(0, static_cast<int>(customBots.size()) - 1))];
    GameSprite* face = BotPicker::GetSkin(bot.skinType, bot.skinCode);
    // Without a picture the ragdoll keeps the face it has.
    if (!face) return;
    RDSkin* skin = ragdoll->GetSkin();
    skin->SetFace(face, true);
    // Gives the head the body's colour so the new face matches the rest of the figure.
    skin->faceColor = skin->bodyColor;
}

// Compares addresses without looking into the listed ragdolls.
bool FightingGame::IsOwnEnemy(Ragdoll* ragdoll) const {
    return ragdoll && std::find(ownEnemies.begin(), ownEnemies.end(), ragdoll) != ownEnemies.end();
}

// ---------------------------------------------------------------------------------------
// Places and supplies

b2Vec2 FightingGame::GetSpawLocation(float factor) const {
    const float x = player ? player->GetPosition().x : 0;
    const float h = battleScene ? (battleScene->groundWidth - GROUND_MARGIN) / 2 : 0;
    const float half = SPAWN_HALF_WINDOW * factor;
    float left = x - half;
    float right = x + half;
    if (left < -h) {
        right += -h - left;
        left = -h;
    }
    if (right > h) {
        left -= right - h;
        right = h;
    }
    // A window wider than the ground overshoots on the other side after the second shift, so the
    // left end is cut back. With a negative h the ends would then cross, say 5 and -5, which the
    // next line turns into 5 and 5.
    if (left < -h) left = -h;
    if (right < left) right = left;  // a ground narrower than the margin
    const float y = battleScene ? battleScene->mapHeight / 2 + SPAWN_HEIGHT : SPAWN_HEIGHT;
    return b2Vec2(GameUtility::RandomFloat(left, right), y);
}

void FightingGame::SpawItem() {
    if (!RD_FACTORY || !ragdollWorld) return;
    RDItem* rock = RD_FACTORY->CreateRDItem(RD_ITEM_ROCK, GetSpawLocation());
    if (!rock) return;
    rock->SetAppearTime(SUPPLY_LIE_TICKS);
    ragdollWorld->AddItem(rock);
}

void FightingGame::SpawFood() {
    // Both ends of the range can come up, so the bigger meal, healing 80 instead of 50, falls
    // about one time in three.
    if (GameUtility::RandomInt(0, 2) == 2)
        DropFood(1, 80, 3.0f);
    else
        DropFood(0, 50, 3.7f);
}

// The extra food heals more than the ordinary kind: of six equally likely rolls three give 100,
// two give 150 and one gives 200.
void FightingGame::SpawMoreFood() {
    const int roll = GameUtility::RandomInt(1, 6);
    if (roll <= 3)
        DropFood(2, 100, 3.7f);
    else if (roll <= 5)
        DropFood(3, 150, 4.5f);
    else
        DropFood(4, 200, 4.2f);
}

void FightingGame::DropFood(int look, int heal, float size) {
    if (!ragdollWorld || !physicWorld) return;
    auto* food = new RDItemFood(look, heal, size, physicWorld, GetSpawLocation());
    food->SetGameSoundText(soundText);
    food->SetAppearTime(SUPPLY_LIE_TICKS);
    ragdollWorld->AddItem(food);
}

// ---------------------------------------------------------------------------------------
// Hits and removals

void FightingGame::PushInSpeedForce(Ragdoll* ragdoll, b2Body* body, const b2Vec2& direction, HitType type) {
    if (type != HIT_BODY || ragdoll == player || !body || !ragdoll || !ragdoll->GetBone() || !IsInOtherWorld()) return;
    ragdoll->GetBone()->ApplyLinearImpulse(SPEED_FORCE_PUSH * direction, body->GetPosition());
}

void FightingGame::AddDamageScore(float damage) {
    if (!(damage >= 1)) return;  // none, a fraction, or not a number
    // The cap is applied while the value is still a float, since converting one beyond the range
    // of int is undefined. 37.8 damage gives 37 points.
    AddScore(static_cast<int>(std::min(damage, static_cast<float>(MOST_POINTS))));
}

void FightingGame::AddScore(int points) {
    Setting* setting = GetSetting();
    if (points < 1 || !setting) return;
    // Added to the record in memory; Save runs only when a level is reached.
    setting->experience += std::min(points, MOST_POINTS);
    if (setting->experience < setting->nextLevelScore) return;
    // One level per call: the rest of the experience waits for the next hit.
    setting->level += 1;
    // Takes off the old threshold before it is replaced. With 90 experience, a threshold of 100
    // and 250 points, 340 - 100 leaves 240.
    setting->experience -= setting->nextLevelScore;
    // The level was raised above, so this is the score for the level after the new one: on
    // reaching 4 it asks for 5.
    setting->nextLevelScore = RagdollFactory::GetLevelScore(setting->level + 1);
    setting->Save();
    // Modes that set the player's stats themselves leave levelRaisesStats off; the level still
    // counts in the record.
    if (levelRaisesStats) UpdateRagdollLevel(player, setting->level);
    ShowBubble("我到达" + std::to_string(setting->level) + "级了", LEVEL_BUBBLE_TICKS);
    PlaySound("level_up");
}

// Leaves mana where the ragdoll is, two spots instead of one with the supply gem, and a copy of
// the item it holds. The left hand is looked at first, so a ragdoll with both hands full leaves
// the left item.
void FightingGame::DropSupplies(Ragdoll* ragdoll) {
    if (!ragdoll) return;
    const b2Vec2 where = ragdoll->GetPosition();
    if (IsReadyForFighting() && powerPotion) powerPotion->AddManaSpot(where, moreSupply ? 2 : 1);
    RDItem* held = ragdoll->GetUsingItem(BODY_LEFT_HAND_BOX);
    if (!held) held = ragdoll->GetUsingItem(BODY_RIGHT_HAND_BOX);
    if (!held || !RD_FACTORY || !ragdollWorld) return;
    // Makes a new item of the same type instead of taking the held one, which stays with its
    // ragdoll.
    RDItem* copy = RD_FACTORY->CreateRDItem(held->type, where);
    if (!copy) return;
    copy->SetAppearTime(DROP_LIE_TICKS);
    ragdollWorld->AddItem(copy);
}

void FightingGame::AnnounceBoss() {
    // The ordinary spawn must be cancelled, or it would still run beside the boss timer under a
    // tag that nothing recognises.
    if (spawnTag) actionManager->RemoveActionWithTag(spawnTag);
    spawnTag = actionManager->WorldSchedule(BOSS_DELAY_TICKS, this);
    if (!battleScene) return;
    battleScene->AddCenterMessage("BOSS来啦！", 6, GameColor(0.5f, 0, 0, 1), 0, true);
    // Follows AddCenterMessage, because it floats to the last message in the list.
    FloatToNewestMessage();
}

void FightingGame::FloatToNewestMessage() {
    if (!battleScene || !battleScene->messages || battleScene->messages->messages.empty()) return;
    battleScene->Floating(battleScene->messages->messages.back()->GetBottom() - MESSAGE_GAP, -1);
}

// ---------------------------------------------------------------------------------------
// Gems

void FightingGame::UseLevelUpGem() {
    // Kept apart from the bone so that later UpdateRagdollLevel calls, which recompute strength
    // from the level, add it again. It is stored even when there is no bone to strengthen now.
    strengthBonus = LEVEL_GEM_STRENGTH;
    RDBone* bone = player ? player->GetBone() : nullptr;
    if (!bone) return;
    bone->SetStrength(bone->GetStrength() + static_cast<float>(LEVEL_GEM_STRENGTH));
    char number[32];
    // Prints whole strengths without decimals, 120 rather than 120.000000.
    std::snprintf(number, sizeof number, "%g", static_cast<double>(bone->GetStrength()));
    ShowBubble(std::string("哇！！我的力量已经达到") + number + "了", STRENGTH_BUBBLE_TICKS);
    PlaySound("level_up");
}

void FightingGame::UseMoreSupplyGem() {
    // A second use starts the wait anew instead of running two extra food timers.
    if (extraFoodTag) actionManager->RemoveActionWithTag(extraFoodTag);
    extraFoodTag = actionManager->WorldSchedule(
        static_cast<float>(GameUtility::RandomInt(EXTRA_FOOD_MIN_TICKS, EXTRA_FOOD_MAX_TICKS)), this);
    moreSupply = true;
}

// Copies the enabled bots from the settings, last one first, for ApplyCustomSkin to draw from.
// Clearing first avoids duplicates on a second use and leaves the list empty, thus without effect,
// when there is no record.
void FightingGame::UseCustomGem() {
    customBots.clear();
    Setting* setting = GetSetting();
    if (!setting) return;
    for (auto it = setting->customBots.rbegin(); it != setting->customBots.rend(); ++it)
        if (it->enabled) customBots.push_back(*it);
}

// ---------------------------------------------------------------------------------------
// Tweens, breaks, questions

void FightingGame::ZoomCamera(float duration, float delay) {
    if (zoomTag) actionManager->RemoveActionWithTag(zoomTag);
    // The goal is read from zoom here, before the first step, because ActionStateChange sends each
    // step through SetGameZoom, which overwrites zoom.
    ActionItemDef def = ActionItemDef::PlainTween(EASE_LINEAR, battleScene ? battleScene->zoom : zoom, zoom, duration);
    def.delay = delay;
    zoomTag = actionManager->InterpolateValue(def, this);
}

void FightingGame::SlowDownWorld() {
    // A slow-down already running is left to finish, so several calls in a row do not restart it.
    if (slowDownTag) return;
    ActionItemDef def = ActionItemDef::PlainTween(EASE_SPEED_UP, SLOW_DOWN_FROM, gameSpeed, SLOW_DOWN_TICKS);
    def.power = 2;
    slowDownTag = actionManager->InterpolateValue(def, this);
}

// Offers a break and, if it is accepted with a wait above 0, puts the next spawn off by that wait.
// Otherwise the spawn timer already set stays as it is.
void FightingGame::RelaxIfNeeded(float t) {
    const float wait = relaxBreak ? relaxBreak->Offer(t, messagePlugin, player) : 0;
    if (!(wait > 0)) return;
    if (spawnTag) actionManager->RemoveActionWithTag(spawnTag);
    spawnTag = actionManager->WorldSchedule(wait, this);
}

bool FightingGame::IsInOtherWorld() const {
    return player && player->GetBone() && player->GetBone()->GetWorld() != physicWorld;
}

void FightingGame::ShowBubble(const std::string& text, float ticks) {
    if (messagePlugin && player) messagePlugin->ShowRagdollMessage(player, text.c_str(), ticks);
}

void FightingGame::PlaySound(const char* name) {
    if (soundManager) soundManager->PlaySound(name);
}

// ---------------------------------------------------------------------------------------
// GameProcess

void FightingGame::GameOver() {
    if (weaponBag) weaponBag->SaveStock();
    if (gameOverTag) actionManager->RemoveActionWithTag(gameOverTag);
    gameOverTag = actionManager->WorldSchedule(GAME_OVER_POLL_TICKS, this);
}

void FightingGame::SetGameZoom(float value) {
    // Written this way round so that it turns away a value that is not a number, along with zero
    // and negatives.
    if (!(value > 0)) return;
    zoom = value;
    if (!battleScene) return;
    battleScene->SetZoom(value);
    // The zoom changes how much of the world is seen, so the camera is placed again around the
    // player's bounds.
    if (RDBone* bone = player ? player->GetBone() : nullptr) {
        b2Vec2 lower, upper;
        bone->GetBound(lower, upper);
        battleScene->UpdateCameraPosition(lower, upper);
    }
}

void FightingGame::Refresh() {
    if (weaponBag) weaponBag->Refresh();
}

void FightingGame::Update() {
    // The pointer, bag and potion stand still during a pause, while the info display goes on.
    if (!GAME_CONTEXT->paused) {
        if (botPointer) botPointer->Update();
        if (weaponBag) weaponBag->Update();
        if (powerPotion) powerPotion->Update();
    }
    if (infoDisplayer) infoDisplayer->Update();
}

void FightingGame::SufDrawLayer(GameGraphic* graphic) {
    if (infoDisplayer) infoDisplayer->Draw(graphic);
    if (botPointer && ragdollWorld) {
        // Filled afresh for each drawing, so the pointer works from the fighters present now.
        ragdollWorld->FillRagdollList(fightersScratch);
        botPointer->Draw(graphic, fightersScratch);
    }
    DrawKillCounter(graphic);
    if (weaponBag) weaponBag->Draw(graphic);
    if (powerPotion) powerPotion->Draw(graphic);
}

void FightingGame::TakeCoin(int value) {
    // Changes the record in memory and does not save it.
    if (Setting* setting = GetSetting()) setting->coins += value;
}

// ---------------------------------------------------------------------------------------
// Timers and tweens

void FightingGame::DidFinishAction(int tag) {
    // An idle timer's tag is also 0, so without this line a 0 would match the first idle one and
    // spawn an enemy.
    if (tag == 0) return;
    if (tag == spawnTag) {
        // Cleared before the call, so that a new timer started in SpawnTimerFired keeps its tag.
        spawnTag = 0;
        SpawnTimerFired();
    } else if (tag == rockTag) {
        SpawItem();
        rockTag = actionManager->WorldSchedule(
            static_cast<float>(GameUtility::RandomInt(SUPPLY_MIN_TICKS, SUPPLY_MAX_TICKS)), this);
    } else if (tag == foodTag) {
        SpawFood();
        foodTag = actionManager->WorldSchedule(
            static_cast<float>(GameUtility::RandomInt(SUPPLY_MIN_TICKS, SUPPLY_MAX_TICKS)), this);
    } else if (tag == extraFoodTag) {
        SpawMoreFood();
        extraFoodTag = actionManager->WorldSchedule(
            static_cast<float>(GameUtility::RandomInt(EXTRA_FOOD_MIN_TICKS, EXTRA_FOOD_MAX_TICKS)), this);
    } else if (tag == startGuardTag) {
        startGuardTag = 0;
        if (rescuePlugin) rescuePlugin->fallPenalty = true;
    } else if (tag == zoomTag) {
        zoomTag = 0;
    } else if (tag == slowDownTag) {
        slowDownTag = 0;
    } else if (tag == gameOverTag) {
        gameOverTag = 0;
        // The player is still moving, so look again after another poll interval; the message and
        // the delegate's GameOver wait until the bone is idle.
        if (player && player->GetBone() && !player->GetBone()->IsIdle()) {
            gameOverTag = actionManager->WorldSchedule(GAME_OVER_POLL_TICKS, this);
            return;
        }
        if (battleScene) {
            battleScene->AddMessage("游戏失败", battleScene->cameraPosition.x, 0, false);
            FloatToNewestMessage();
        }
        if (delegate) delegate->GameOver();
    }
}

void FightingGame::ActionStateChange(int tag, float value) {
    if (tag == 0) return;
    if (tag == zoomTag)
        SetGameZoom(value);
    else if (tag == slowDownTag && delegate)
        delegate->ChangeGameSpeed(value);
}

// ---------------------------------------------------------------------------------------
// Drawing

void FightingGame::DrawKillCounter(GameGraphic* graphic) { DrawDefeatCounter(graphic, kills); }

// Draws the count, a small x and the icon side by side at the top of the screen, in units that do
// not move with the scene. The count is a parameter, so a number other than kills can be shown the
// same way.
void FightingGame::DrawDefeatCounter(GameGraphic* graphic, int count) {
    GameCamera* camera = GAME_CONTEXT->camera;
    if (!graphic || !camera) return;
    // The icon is made at the first drawing and kept for the run; its height follows the picture's
    // proportions, or equals the width if the picture has none.
    if (!defeatIcon) {
        defeatIcon = new GameSprite(GAME_CONTEXT->imageManager->GetImageByName(DEFEAT_ICON));
        const float ratio = defeatIcon->baseWidth > 0 ? defeatIcon->baseHeight / defeatIcon->baseWidth : 1;
        defeatIcon->width = ICON_WIDTH;
        defeatIcon->height = ICON_WIDTH * ratio;
    }
    camera->BackupCamera();
    // The scene's camera is backed up first and restored at the end, or whatever is drawn next
    // would use this one.
    camera->ResetCamera();
    graphic->BackupColor();
    const float v = camera->viewWorldHeight;
    const b2Vec2 p(-defeatIcon->width / 2 - 0.2f, v / 2 - defeatIcon->height / 2 - 0.2f);
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    graphic->SetColor(0.3f, 0.7f, 0.3f, 1);
    graphic->SetFont(FONT, 4);
    graphic->DrawString(text, p, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    // Must be read before the x is drawn, as it gives the width of the latest text.
    const float w = graphic->GetLatestTextWidth();
    graphic->SetFont(FONT, 2);
    graphic->DrawString("x", p + b2Vec2(1 + w / 2, 0), 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    graphic->SetColor(1, 1, 1, 1);
    // Leaves 2 units between number and icon, with the x in the middle. For an icon 4 wide and w =
    // 6, p.x is -2.2, the number ends at 0.8, the x is at 1.8 and the icon starts at 2.8.
    defeatIcon->position = p + b2Vec2(2 + w / 2 + defeatIcon->width / 2, 0);
    defeatIcon->Draw(graphic);
    graphic->RestoreColor();
    camera->RestoreCamera();
}
