// The main screen's menu actions, timers, the end of a fight and rewards.
#include <cstring>

#include "game/GameProcess.h"
#include "game/ProcessModeTable.h"
#include "game/ScreenMain.h"
#include "game/SettingRanges.h"
#include "game/SlowMotion.h"
#include "game/gems/GemMenu.h"
#include "physics/ragdoll/Ragdoll.h"
#include "scene/BattleScene.h"
#include "scene/ShipController.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSoundManager.h"
#include "shell/NativeUtils.h"
#include "shell/Setting.h"
#include "shell/ToastMessage.h"

namespace {
const char* const REWARD_NOTIFICATION = "RECEIVE_QELVIX_REWARD_NOTIFICATION";
const char* const BACKGROUND_NOTIFICATION = "ENTER_BACKGROUND_NOTIFICATION";
}  // namespace

// ---------------------------------------------------------------------------------------
// Timers

void ScreenMain::DidFinishAction(int tag) {
    if (tag == playPeriodTag) {
        playPeriodTag = 0;
        setting->playPeriods += 1;
        setting->Save();
    } else if (tag == revengeTag) {
        revengeTag = 0;
        const int lives = gameProcess ? gameProcess->GetLifeCount() : 0;
        if (lives < 1)
            GiveUpAction();
        else
            Pause();
    } else if (tag == gameOverTag) {  // the tag keeps its value
        BlurOn();
    } else if (tag == pauseButtonTag) {
        pauseButtonTag = 0;
    } else if (tag == rewardTag) {
        rewardTag = 0;
        TakeReward();
    }
}

void ScreenMain::NotificationCallback(const char* name, void* data) {
    if (!name) return;
    if (std::strcmp(name, REWARD_NOTIFICATION) == 0) {
        rewardTag = pausedActionManager->Schedule(1, this);  // paid inside a frame, also while paused
        if (TOAST_MESSAGE) TOAST_MESSAGE->ClearAllMessage();
    } else if (std::strcmp(name, BACKGROUND_NOTIFICATION) == 0) {
        // The system may end a game in the background without another word.
        setting->Save();
    }
}

// ---------------------------------------------------------------------------------------
// The end of a fight, adverts and rewards

void ScreenMain::GameEnd() {
    setting->Save();
    if (player && player->IsAlive()) {
        if (gameProcess) gameProcess->WinTheGame();
        return;
    }
    slowMotion->DoSlowMotion();
    revengeTag = actionManager->Schedule(REVENGE_TICKS, this);
}

bool ScreenMain::IsRelaxTime() {
    return playTime >= relaxPeriod && processMode != PROCESS_MULTIPLAYER && NativeUtils::IsInterstitialAvailable();
}

void ScreenMain::ShowInterstitial() {
    NativeUtils::ShowInterstitial();
    playTime = 0;
}

void ScreenMain::RequestAds() {
    if (NativeUtils::IsRewardedVideoAvailable()) {
        NativeUtils::ShowRewardedVideo();
        return;
    }
    if (TOAST_MESSAGE) TOAST_MESSAGE->ShowMessage("视频还未准备好，请稍后再尝试~", 3.5f, b2Vec2(0, 0), 180, 0, true);
    rewardKind = REWARD_NONE;
}

void ScreenMain::TakeReward() {
    switch (rewardKind) {
        case REWARD_REVENGE:
            DoRevenge();
            break;
        case REWARD_FREE_COIN:
            TakeFreeCoin();
            break;
        case REWARD_GEM:
            UseGem();
            break;
        default:
            break;
    }
    rewardKind = REWARD_NONE;
    playTime = 0;
}

void ScreenMain::DoRevenge() {
    slowMotion->Action(REVENGE_PAUSE_BUTTON_TICKS);
    pauseButtonTag = actionManager->Schedule(REVENGE_PAUSE_BUTTON_TICKS, this);
    if (gameProcess) gameProcess->DoRevenge();
    Resume();
}

void ScreenMain::TakeFreeCoin() {
    setting->coins += 200;
    setting->Save();
}

void ScreenMain::UseGem() {
    switch (pendingGem) {
        case GEM_SPEED:
            battleScene->StopEffect(0, false);
            gemMenu->Hide();
            slowMotion->Action(SPEED_GEM_PAUSE_BUTTON_TICKS);
            pauseButtonTag = actionManager->Schedule(SPEED_GEM_PAUSE_BUTTON_TICKS, this);
            if (gameProcess) gameProcess->UseGem(GEM_SPEED);
            Resume();
            break;
        case GEM_CUSTOM:  // the bot picker's Done (there is no picker panel yet: at once)
            gemMenu->Slide(b2Vec2(0, 0), false);
            gemMenu->visible = false;
            BlurOff();
            if (gameProcess) gameProcess->UseGem(GEM_CUSTOM);
            Resume();
            break;
        default:
            if (gameProcess) gameProcess->UseGem(pendingGem);
            ResumeGemAction();
            break;
    }
}

// ---------------------------------------------------------------------------------------
// Menu actions

void ScreenMain::GameMenuAction() {
    battleScene->StopFloating();
    Resume();
    Main();
}

void ScreenMain::RestartAction() {
    BlurOff();
    Resume();
    switchPending = true;  // the same mode again
}

void ScreenMain::ResumeAction() {
    BlurOff();
    Resume();
}

void ScreenMain::PauseAction() {
    setting->Save();
    BlurOn();
    if (gameProcess && gameProcess->IsPausable()) Pause();
}

void ScreenMain::GiveUpAction() {
    if (gameProcess) gameProcess->GameOver();
    slowMotion->Stop();
    Resume();
    gameOverTag = actionManager->Schedule(GAME_OVER_TICKS, this);
}

void ScreenMain::RevengeAction() {
    rewardKind = REWARD_REVENGE;
    RequestAds();
}

void ScreenMain::GemMenuAction() {
    BlurOn();
    if (gameProcess) gemMenu->SetGems(gameProcess->GetGems());
    gemMenu->Show();
    Pause();
}

void ScreenMain::DidSelectMap(SceneMapEnum map) {
    if (map == battleScene->requestedMap) return;  // asked for already: the arena stays
    ClearShip();
    shipController->JumpOutShip(player);
    battleScene->ChangeMap(map, true);
}

ProcessMode ScreenMain::GetCardMode(GamePlayMode card) const {
    switch (card) {
        case PLAY_TRAIN:
            return PROCESS_PRACTICE;
        case PLAY_VS99:
            return PROCESS_EXTREME;
        case PLAY_VS_INFINITE:
            return PROCESS_WAVES;
        case PLAY_GUNFIRE:
            return PROCESS_SHOOTING;
        case PLAY_PROTECTOR:
            return PROCESS_METEOR;
        case PLAY_COOP:
            return PROCESS_MULTIPLAYER;
        case PLAY_DEMO:
            return PROCESS_DEMO;
    }
    return processMode;  // the current mode restarts
}

void ScreenMain::PlayAction(GamePlayMode card) {
    if (battleScene->IsChangingMap()) return;
    const ProcessMode mode = GetCardMode(card);
    if (!ProcessModeTable::IsBuilt(mode)) return;  // a card whose mode is not built does nothing
    switchPending = true;
    processMode = mode;
    BlurOff();
    Resume();
}

void ScreenMain::SettingAction(void* opener) {}

void ScreenMain::InfoAction(void* opener) {
    if (!characterInfo) return;
    characterInfo->SetOpener(opener);
    characterInfo->Slide(b2Vec2(-WORLD_WIDTH, 0), false);
    characterInfo->Slide(b2Vec2(0, 0), true);
}

void ScreenMain::DoneUpdateInfo() {
    if (characterInfo) characterInfo->Slide(b2Vec2(-WORLD_WIDTH, 0), true);
    ChangeSkin();
    if (gameProcess) gameProcess->Refresh();
}

void ScreenMain::RateAction() { NativeUtils::Rate(); }

void ScreenMain::SoundAction() {
    setting->soundOn = !setting->soundOn;
    soundManager->TurnSoundOn(setting->soundOn);
}

void ScreenMain::MusicAction() {
    setting->musicOn = !setting->musicOn;
    soundManager->TurnMusicOn(setting->musicOn);
    SwitchMusic();
}

void ScreenMain::ChangeSpeedAction(float speed) {
    speed = SettingRanges::ClampGameSpeed(speed);
    gameSpeed = speed;
    if (gameProcess) gameProcess->SetGameSpeed(speed);
    ChangeGameSpeed(speed);
    setting->gameSpeed = speed;
}

void ScreenMain::ChangeZoomAction(float zoom) {
    zoom = SettingRanges::ClampZoom(zoom);
    if (gameProcess) gameProcess->SetGameZoom(zoom);
    setting->zoom = zoom;
}

void ScreenMain::ChangeBackgroundAction(int index) {
    if (index < 0 || index >= BattleScene::BACKGROUND_COUNT) return;
    setting->background = index;
    battleScene->RefreshBackground(index);
}

void ScreenMain::DoneSettingAction() { setting->Save(); }

void ScreenMain::ResumeGemAction() {
    BlurOff();
    gemMenu->Hide();
    Resume();
}

void ScreenMain::GemAction(GemType gem, bool now) {
    pendingGem = gem;
    if (now) {
        UseGem();
        return;
    }
    rewardKind = REWARD_GEM;
    RequestAds();
}
