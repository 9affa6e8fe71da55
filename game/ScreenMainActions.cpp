// The main screen's menu actions, timers, the end of a fight and rewards.
#include <cstring>

#include "game/CoinBag.h"
#include "game/GameProcess.h"
#include "game/ProcessModeTable.h"
#include "game/ScreenMain.h"
#include "game/SettingRanges.h"
#include "game/SlowMotion.h"
#include "game/gems/GemMenu.h"
#include "game/menus/GameMenu.h"
#include "game/menus/MainActionMenu.h"
#include "game/menus/RevengeMenu.h"
#include "game/menus/SettingMenu.h"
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

// ---------------------------------------------------------------------------------------
// Timers

void ScreenMain::DidFinishAction(int tag) {
    // Timers are told apart by the tag that Schedule returned. A tag is cleared before its work
    // runs, except the game-over one, because that work can schedule the next step: a revenge
    // timer with no lives left goes through GiveUpAction, which sets gameOverTag.
    if (tag == playPeriodTag) {
        playPeriodTag = 0;
        setting->playPeriods += 1;
        setting->Save();
    } else if (tag == revengeTag) {
        revengeTag = 0;
        // No running mode counts as zero lives, so the fight is given up without an offer. With
        // one life or more the world is paused behind the revenge panel, and DoRevenge or
        // GiveUpAction lifts that pause.
        const int lives = gameProcess ? gameProcess->GetLifeCount() : 0;
        if (lives < 1) {
            GiveUpAction();
        } else {
            Pause();
            revengeMenu->Show(lives);
        }
    } else if (tag == gameOverTag) {  // the tag keeps its value
        // the pause menu, now the end of the fight: empty space does nothing
        mainActionMenu->tapResumes = false;
        BlurOn();
        mainActionMenu->Show();
    } else if (tag == pauseButtonTag) {
        // Revenge and the speed gem share this tag. Scheduling again overwrites it, so an older
        // timer no longer matches here and the button waits for the newer one.
        pauseButtonTag = 0;
        mainActionMenu->ShowPauseButton();
    } else if (tag == rewardTag) {
        rewardTag = 0;
        TakeReward();
    }
}

void ScreenMain::NotificationCallback(const char* name, void* data) {
    if (!name) return;
    if (std::strcmp(name, REWARD_NOTIFICATION) == 0) {
        // A revenge or gem video is asked for from a panel that has paused the game, so this timer
        // goes to the manager that runs while paused; TakeReward then follows one tick later.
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
    // A living player means the fight was won, and the mode finishes it alone. A dead or absent
    // player takes the losing path below, where 90 ticks of slow motion pass before
    // DidFinishAction looks at the remaining lives.
    if (player && player->IsAlive()) {
        if (gameProcess) gameProcess->WinTheGame();
        return;
    }
    slowMotion->DoSlowMotion();
    mainActionMenu->HidePauseButton();
    revengeTag = actionManager->Schedule(REVENGE_TICKS, this);
}

bool ScreenMain::IsRelaxTime() {
    // With the starting period of 18000, a playTime of 17999 gives false and 18000 can give true.
    // Availability is asked last, so the native call is skipped while the period is still running
    // or in multiplayer.
    return playTime >= relaxPeriod && processMode != PROCESS_MULTIPLAYER && NativeUtils::IsInterstitialAvailable();
}

void ScreenMain::ShowInterstitial() {
    NativeUtils::ShowInterstitial();
    playTime = 0;
}

void ScreenMain::RequestAds() {
    if (NativeUtils::IsRewardedVideoAvailable()) {
        // The reward pays this request, whatever is asked for while the video shows.
        askedReward = rewardKind;
        // Gem and mode serial are copied along with the kind, because GemAction can change
        // pendingGem and a switch can change modeSerial before the reward arrives.
        askedGem = pendingGem;
        askedSerial = modeSerial;
        NativeUtils::ShowRewardedVideo();
        return;
    }
    // The toast says that the video is not ready yet and to try again later. The asked fields stay
    // untouched on this path, since no new video was started.
    if (TOAST_MESSAGE) TOAST_MESSAGE->ShowMessage("视频还未准备好，请稍后再尝试~", 3.5f, b2Vec2(0, 0), 180, 0, true);
    rewardKind = REWARD_NONE;
}

void ScreenMain::TakeReward() {
    // A reward pays the video it was shown for; one that nobody asked for pays nothing, and
    // a revenge or a gem only in the mode that asked (a revenge only while it is offered).
    const int kind = askedReward;
    // Cleared before paying, so a second notification for the same video finds REWARD_NONE and
    // pays nothing.
    askedReward = REWARD_NONE;
    // Asked at serial 4 and rewarded at serial 5, a gem or revenge is dropped, while free coins
    // are still paid because they do not depend on the mode.
    const bool sameMode = askedSerial == modeSerial;
    switch (kind) {
        case REWARD_REVENGE:
            if (sameMode && revengeMenu->IsShown()) DoRevenge();
            break;
        case REWARD_FREE_COIN:
            TakeFreeCoin();
            break;
        case REWARD_GEM:
            if (sameMode) {
                // UseGem reads pendingGem, so the gem the video was shown for is put back in case
                // another one was picked meanwhile.
                pendingGem = askedGem;
                UseGem();
            }
            break;
        default:
            break;
    }
    rewardKind = REWARD_NONE;
    playTime = 0;
}

void ScreenMain::DoRevenge() {
    revengeMenu->Hide();
    // The same 500 ticks go to the slow motion and to the pause button's timer, so keep the two
    // calls on one constant. The mode handles its revenge while the world is still paused; Resume
    // comes last.
    slowMotion->Action(REVENGE_PAUSE_BUTTON_TICKS);
    pauseButtonTag = actionManager->Schedule(REVENGE_PAUSE_BUTTON_TICKS, this);
    if (gameProcess) gameProcess->DoRevenge();
    Resume();
}

void ScreenMain::TakeFreeCoin() { COIN_BAG->TakeRewardCoin(); }

void ScreenMain::RequestFreeCoin() {
    rewardKind = REWARD_FREE_COIN;
    RequestAds();
}

void ScreenMain::UseGem() {
    // Reached directly from GemAction or later through TakeReward. GemMenuAction paused the game
    // and hid the pause button, so each case has to close the panel, resume, and bring the button
    // back, at once or by timer.
    switch (pendingGem) {
        case GEM_SPEED:
            battleScene->StopEffect(0, false);
            gemMenu->Hide();
            slowMotion->Action(SPEED_GEM_PAUSE_BUTTON_TICKS);
            // Unlike the other gems, this one leaves the pause button hidden for 900 ticks more,
            // until DidFinishAction handles the tag.
            pauseButtonTag = actionManager->Schedule(SPEED_GEM_PAUSE_BUTTON_TICKS, this);
            if (gameProcess) gameProcess->UseGem(GEM_SPEED);
            Resume();
            break;
        case GEM_CUSTOM:  // the bot picker's Done (there is no picker panel yet: at once)
            gemMenu->Slide(b2Vec2(0, 0), false);
            gemMenu->visible = false;
            mainActionMenu->ShowPauseButton();
            BlurOff();
            if (gameProcess) gameProcess->UseGem(GEM_CUSTOM);
            Resume();
            break;
        default:
            if (gameProcess) gameProcess->UseGem(pendingGem);
            // The mode applies the gem while still paused; closing the panel is then the same work
            // as leaving it without a choice.
            ResumeGemAction();
            break;
    }
    // a mode may drop a gem from its list once it was used
    if (gameProcess) mainActionMenu->gemEnabled = !gameProcess->GetGems().empty();
}

// ---------------------------------------------------------------------------------------
// Menu actions

void ScreenMain::GameMenuAction() {
    // The first call sets the menu's starting place one screen width to the side, the second moves
    // it in from there, while the action menu leaves on the opposite side.
    gameMenu->Slide(b2Vec2(WORLD_WIDTH, 0), false);
    gameMenu->Slide(b2Vec2(0, 0), true);
    mainActionMenu->Hide();
    mainActionMenu->Slide(b2Vec2(-WORLD_WIDTH, 0), true);
    battleScene->StopFloating();
    Resume();
    Main();
}

void ScreenMain::RestartAction() {
    BlurOff();
    mainActionMenu->Hide();
    mainActionMenu->ShowPauseButton();
    Resume();
    // This is just a request: SwitchProcess does the rebuilding later, and processMode is left
    // alone so that it builds the same mode.
    switchPending = true;  // the same mode again
}

void ScreenMain::ResumeAction() {
    BlurOff();
    mainActionMenu->ShowPauseButton();
    mainActionMenu->Hide();
    Resume();
}

void ScreenMain::PauseAction() {
    setting->Save();
    BlurOn();
    mainActionMenu->HidePauseButton();
    mainActionMenu->Show();
    // The menu and blur appear in any case; a mode that is not pausable keeps running behind them.
    if (gameProcess && gameProcess->IsPausable()) Pause();
}

void ScreenMain::GiveUpAction() {
    if (gameProcess) gameProcess->GameOver();
    slowMotion->Stop();
    revengeMenu->Hide();
    // Coming from the revenge panel the world is paused, and the game-over timer below sits on the
    // ordinary manager rather than the one for paused time, so the pause has to be lifted for it.
    Resume();
    gameOverTag = actionManager->Schedule(GAME_OVER_TICKS, this);
}

void ScreenMain::RevengeAction() {
    rewardKind = REWARD_REVENGE;
    RequestAds();
}

void ScreenMain::GemMenuAction() {
    BlurOn();
    mainActionMenu->HidePauseButton();
    // The list is read afresh at each opening, since a mode may drop a gem after its use.
    if (gameProcess) gemMenu->SetGems(gameProcess->GetGems());
    gemMenu->Show();
    Pause();
}

void ScreenMain::DidSelectMap(SceneMapEnum map) {
    if (map == battleScene->requestedMap) return;  // asked for already: the arena stays
    // The arena is emptied before the map changes. The player is the one fighter ClearShip spares,
    // so it can still be handed to the ship controller; DidFinishChangeMap later starts the idle
    // fight.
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
    // The end of a map change starts the idle fight, which would replace a mode chosen now.
    if (battleScene->IsChangingMap()) return;
    const ProcessMode mode = GetCardMode(card);
    if (!ProcessModeTable::IsBuilt(mode)) return;  // a card whose mode is not built does nothing
    switchPending = true;
    // From here until SwitchProcess runs, processMode names the coming mode while gameProcess is
    // still the old one, so do not assume that they agree.
    processMode = mode;
    BlurOff();
    gameMenu->Hide(true);
    mainActionMenu->Slide(b2Vec2(0, 0), false);
    mainActionMenu->ShowPauseButton();
    Resume();
}

void ScreenMain::SettingAction(void* opener) {
    // The opener is kept as a bare address and compared with the two menus; DoneSettingAction
    // reads it again to decide which one comes back.
    settingMenu->opener = opener;
    if (opener == gameMenu) {
        gameMenu->Slide(b2Vec2(0, WORLD_HEIGHT), true);
    } else if (opener == mainActionMenu) {
        mainActionMenu->Hide();
        mainActionMenu->Slide(b2Vec2(0, WORLD_HEIGHT), true);
    }
    settingMenu->Slide(b2Vec2(0, -WORLD_HEIGHT), false);
    settingMenu->Slide(b2Vec2(0, 0), true);
    settingMenu->SetFixedZoom(gameProcess ? gameProcess->GetFixedZoom() : -1);
    settingMenu->SetFixedSpeed(gameProcess ? gameProcess->GetFixedSpeed() : -1);
}

void ScreenMain::InfoAction(void* opener) {
    if (!characterInfo) return;
    characterInfo->SetOpener(opener);
    if (opener == gameMenu) {
        gameMenu->Slide(b2Vec2(WORLD_WIDTH, 0), true);
        // Paused just for the start menu, and DoneUpdateInfo resumes in its matching branch.
        // Opened from the action menu, the page leaves the pause state as it found it; keep both
        // methods in step.
        Pause();
    } else if (opener == mainActionMenu) {
        mainActionMenu->Slide(b2Vec2(WORLD_WIDTH, 0), true);
    }
    characterInfo->Slide(b2Vec2(-WORLD_WIDTH, 0), false);
    characterInfo->Slide(b2Vec2(0, 0), true);
}

void ScreenMain::DoneUpdateInfo() {
    void* opener = characterInfo ? characterInfo->GetOpener() : nullptr;
    if (opener == gameMenu) {
        gameMenu->Slide(b2Vec2(0, 0), true);
        Resume();
    } else if (opener == mainActionMenu) {
        mainActionMenu->Slide(b2Vec2(0, 0), true);
    }
    if (characterInfo) characterInfo->Slide(b2Vec2(-WORLD_WIDTH, 0), true);
    // The player's looks change before Refresh, so the mode refreshes with the new skin in place.
    ChangeSkin();
    if (gameProcess) gameProcess->Refresh();
}

void ScreenMain::RateAction() { NativeUtils::Rate(); }

void ScreenMain::SoundAction() {
    // The toggle changes the record in memory; it reaches storage at the next save point, such as
    // Done in the settings.
    setting->soundOn = !setting->soundOn;
    soundManager->TurnSoundOn(setting->soundOn);
}

void ScreenMain::MusicAction() {
    setting->musicOn = !setting->musicOn;
    // The manager learns the new state before SwitchMusic starts the background track or stops the
    // tracks.
    soundManager->TurnMusicOn(setting->musicOn);
    SwitchMusic();
}

void ScreenMain::ChangeSpeedAction(float speed) {
    // Clamped before anything else, so the screen, the mode, the running speed and the record all
    // receive the same value.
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
    // An index outside 0 to BACKGROUND_COUNT - 1 is ignored, not clamped, and the record keeps its
    // previous background.
    if (index < 0 || index >= BattleScene::BACKGROUND_COUNT) return;
    setting->background = index;
    battleScene->RefreshBackground(index);
}

void ScreenMain::DoneSettingAction() {
    setting->Save();
    if (settingMenu->opener == gameMenu) {
        gameMenu->Slide(b2Vec2(0, 0), true);
        settingMenu->Slide(b2Vec2(0, -WORLD_HEIGHT), true);
    } else if (settingMenu->opener == mainActionMenu) {
        // A living player means that the settings were opened over a running fight, so everything
        // closes and play goes on. Otherwise the fight is over and its menu returns without
        // resuming.
        if (player && player->IsAlive()) {
            settingMenu->Hide();
            mainActionMenu->Slide(b2Vec2(0, 0), false);
            mainActionMenu->ShowPauseButton();
            BlurOff();
            Resume();
        } else {  // back to the end-of-fight menu
            mainActionMenu->tapResumes = false;
            mainActionMenu->Show();
            mainActionMenu->Slide(b2Vec2(0, 0), true);
            settingMenu->Slide(b2Vec2(0, -WORLD_HEIGHT), true);
        }
    }
}

void ScreenMain::ResumeGemAction() {
    BlurOff();
    mainActionMenu->ShowPauseButton();
    gemMenu->Hide();
    Resume();
}

void ScreenMain::GemAction(GemType gem, bool now) {
    pendingGem = gem;
    if (now) {
        UseGem();
        return;
    }
    // RequestAds copies rewardKind and pendingGem, so both must be set before the call.
    rewardKind = REWARD_GEM;
    RequestAds();
}
