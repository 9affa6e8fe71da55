/*
 * Keeps an unscored fight going by itself: InitProcess sets up the player with a computer control
 * and sends in an opponent, and Update sends another once the world counts no enemies. Two tweens
 * started in InitProcess settle the view, one for the zoom and one for the follow margin, with
 * their values arriving in ActionStateChange. SetGameZoom cuts the zoom tween short. The world,
 * scene, ship controller and player must be set before InitProcess.
 */
#include "game/modes/AutoGame.h"

#include <algorithm>

#include "game/GameProcessDelegate.h"
#include "items/RagdollFactory.h"
#include "items/worldplugins/RDWPFallingRescue.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "scene/BattleScene.h"
#include "scene/ShipController.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameUtility.h"
#include "shell/Setting.h"

namespace {

// The map's walk paths and its box for a computer control.
void GiveTheMap(RDControlAI* control, BattleScene* scene, int low, int high) {
    control->SetUnlimitLevel(low, high);
    control->SetAIPaths(scene->GetAIPaths());
    scene->GetAIBoxLimit(control->boxMin, control->boxMax);
}

}  // namespace

AutoGame::~AutoGame() {
    delete actionManager;  // its tweens stop
    // The world must let go of the plugin before it is deleted, or it would keep a dangling
    // pointer.
    if (rescue && ragdollWorld) ragdollWorld->RemoveRDWorldPlugin(rescue);
    delete rescue;
}

void AutoGame::InitProcess() {
    const auto* setting = dynamic_cast<const Setting*>(GAME_CONTEXT->setting);
    gameSpeed = setting ? setting->gameSpeed : 1;
    zoom = setting ? setting->zoom : 1;
    soundManager = GAME_CONTEXT->soundManager;
    actionManager = new GameActionManager();
    soundText = dynamic_cast<RDWPSoundText*>(ragdollWorld->GetRDWorldPlugin(4));
    rescue = new RDWPFallingRescue(battleScene, shipController);
    ragdollWorld->AddRDWorldPlugin(rescue);
    // Comes before the first opponent, whose spawn point and ship both use the player's position.
    SetUpPlayer();
    SpawEnemyRagdoll();
    zoomTag = actionManager->InterpolateValue(
        ActionItemDef::PlainTween(EASE_LINEAR, battleScene->zoom, zoom, SETTLE_TICKS), this);
    // Remembers the margin before any zoom step changes it; the camera tween then runs from 0 to 1
    // as the share of the way from here.
    cameraStart = battleScene->followMargin;
    cameraTag = actionManager->InterpolateValue(ActionItemDef::PlainTween(EASE_LINEAR, 0, 1, SETTLE_TICKS), this);
    delegate->ChangeGameSpeed(gameSpeed);
}

void AutoGame::SetUpPlayer() {
    auto* control = new RDControlAI(GAME_CONTEXT);
    control->SetAimingAttack(false);
    player->SetControl(control);
    GiveTheMap(control, battleScene, AI_LEVEL_LOW, AI_LEVEL_HIGH);
    player->SetPickupItemAbility(false, false);
    if (shipController->IsOnShip(player)) player->SetEnableControl(false);  // the ship gives it back
    RDBone* bone = player->GetBone();
    bone->SetHealthMax(1e9f);
    bone->SetStrength(0);
}

// Slides the window back onto the ground instead of cutting it. With half = 100 and the player at
// 80, 35..125 becomes 10..100, still 90 wide.
b2Vec2 AutoGame::GetSpawnPoint() const {
    const float px = player->GetPosition().x;
    const float half = (battleScene->groundWidth - GROUND_MARGIN) / 2;
    float left = px - SPAWN_HALF_WINDOW;
    float right = px + SPAWN_HALF_WINDOW;
    if (left < -half) {  // the window keeps its width inside the ground
        right += -half - left;
        left = -half;
    }
    if (right > half) {
        left -= right - half;
        right = half;
    }
    // On ground narrower than the window the shifts overshoot: with half = 30 and px = 0 they give
    // -60..30, cut here to -30..30. If nothing is left, x falls back to 0.
    const float lo = std::max(-half, left);
    const float hi = std::min(half, right);
    const float x = lo < hi ? GameUtility::RandomFloat(lo, hi) : 0;
    return b2Vec2(x, SPAWN_HEIGHT + battleScene->mapHeight / 2);
}

void AutoGame::SpawEnemyRagdoll() {
    Ragdoll* enemy = RD_FACTORY->CreateEnemy(RAGDOLL_BOT, GetSpawnPoint(), false);
    // The world still holds no enemy then, so the next Update tries again.
    if (!enemy) return;
    enemy->GetBone()->SetStrength(0);
    enemy->SetPickupItemAbility(false, false);
    ragdollWorld->AddRagdoll(enemy);
    if (auto* control = dynamic_cast<RDControlAI*>(enemy->GetControl()))
        GiveTheMap(control, battleScene, AI_LEVEL_LOW, AI_LEVEL_HIGH);
    shipController->AddShip(enemy, player->GetPosition(), 0);
}

void AutoGame::Update() {
    if (ragdollWorld->GetEnemyCount() == 0) SpawEnemyRagdoll();
}

void AutoGame::SetGameZoom(float z) {
    if (zoomTag) {
        actionManager->RemoveActionWithTag(zoomTag);
        // Tag 0 stands for no tween, so a stopped one must not leave its tag behind.
        zoomTag = 0;
    }
    ApplyZoom(z);
}

void AutoGame::ApplyZoom(float z) {
    zoom = z;
    battleScene->SetZoom(z);
}

// Zoom values go straight to the scene; camera values are shares of the way to the margin. From a
// start of 10 toward 20, a value of 0.25 gives 12.5. The camera is then updated from the player's
// bounds so that the new margin shows.
void AutoGame::ActionStateChange(int tag, float value) {
    if (tag == zoomTag) {
        ApplyZoom(value);
    } else if (tag == cameraTag) {
        // SetZoom has just reset the margin to the zoom's own; ease toward it from the start
        battleScene->followMargin = cameraStart + value * (battleScene->followMargin - cameraStart);
        b2Vec2 lower, upper;
        player->GetBone()->GetBound(lower, upper);
        battleScene->UpdateCameraPosition(lower, upper);
    }
}

void AutoGame::DidFinishAction(int tag) {
    if (tag == zoomTag) zoomTag = 0;
}
