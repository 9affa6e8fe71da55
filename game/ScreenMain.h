#pragma once
#include <box2d/b2_math.h>

#include "game/CharacterInfoDelegate.h"
#include "game/CharacterPage.h"
#include "game/CoinBarDelegate.h"
#include "game/DoorEffectDelegate.h"
#include "game/GameProcessDelegate.h"
#include "game/MenuActionDelegate.h"
#include "game/SlowMotionDelegate.h"
#include "physics/ragdoll/RDWorldDelegate.h"
#include "scene/BattleSceneDelegate.h"
#include "shell/ActionItem.h"
#include "shell/GameButton.h"
#include "shell/GameNotification.h"
#include "shell/GameScreen.h"
#include "shell/LoadingIndicator.h"

class BattleScene;
class DoorEffect;
class GameActionManager;
class GameEffect;
class GameMenu;
class GameProcess;
class GameSoundManager;
class GemMenu;
class MainActionMenu;
class PhysicWorld;
class Ragdoll;
class RagdollWorld;
class RDWPSoundText;
class RevengeMenu;
class Setting;
class SettingMenu;
class ShipController;
class SlowMotion;

// Screen 1, the game's home from the end of the loading screen until the process ends. It
// owns the battle world (the physics world, the ragdoll world with its nine world plugins,
// the player's fighter, the battle scene on the saved map, the ship controller, slow motion
// and the scene blur) and runs exactly one game mode at a time; it is
// the hub of the modes and panels: menu taps become mode switches, pause and resume, and
// changes to the settings record, which it keeps up to date and saves at its save points
// (pause, the end of a fight, Done in the settings, the play period, going to the
// background).
//
// The plugin list's order is part of the contract with the modes: 0 dead effect, 1 smoke,
// 2 smack, 3 dizzy, 4 sound words, 5 bleeding, 6 score numbers, 7 zap, 8 frozen; the modes
// take 2, 4 and 6 by position and append their own after the nine.
//
// Ownership: the screen owns everything it builds (the worlds with their fighters, items
// and plugins, the scene, the ships, slow motion, the running mode, the menus and panels, the character page, the
// door, the loading indicator, the managers) and the globals TOAST_MESSAGE, COIN_BAG and RD_FACTORY, all deleted by
// its destructor, the mode first. COLOR_PALETTE, created here, stays for the process. The settings record is
// GameContext's. The character page comes from the factory the program registers; without one the screen runs without
// a page. Main thread only; built by the game controller after the loading screen, with GAME_CONTEXT set up.
class ScreenMain : public GameScreen,
                   public GameButtonDelegate,
                   public ActionItemDelegate,
                   public BattleSceneDelegate,
                   public RDWorldDelegate,
                   public DoorEffectDelegate,
                   public GameProcessDelegate,
                   public MenuActionDelegate,
                   public NotificationDelegate,
                   public CharacterInfoDelegate,
                   public LoadingIndicatorDelegate,
                   public SlowMotionDelegate,
                   public CoinBarDelegate {
public:
    // What a rewarded video pays for.
    enum RewardKind { REWARD_NONE = 0, REWARD_REVENGE = 1, REWARD_FREE_COIN = 2, REWARD_GEM = 3 };

    static constexpr float PLAY_PERIOD_TICKS = 18000;
    static constexpr float RELAX_PERIOD_TICKS = 18000;
    static constexpr float CLEAR_SHIP_SPACING = 12;  // ticks between two fighters vanishing
    static constexpr float REVENGE_TICKS = 90;
    static constexpr float GAME_OVER_TICKS = 120;
    static constexpr float REVENGE_PAUSE_BUTTON_TICKS = 500;
    static constexpr float SPEED_GEM_PAUSE_BUTTON_TICKS = 900;
    // The notifications the screen observes: a rewarded video watched to its end, the game
    // sent to the background.
    static constexpr const char* REWARD_NOTIFICATION = "RECEIVE_QELVIX_REWARD_NOTIFICATION";
    static constexpr const char* BACKGROUND_NOTIFICATION = "ENTER_BACKGROUND_NOTIFICATION";

    // Makes TOAST_MESSAGE and COLOR_PALETTE (once) and fills the first-run defaults.
    ScreenMain();
    ~ScreenMain() override;
    ScreenMain(const ScreenMain&) = delete;
    ScreenMain& operator=(const ScreenMain&) = delete;

    // --- GameScreen ---
    void StartScreen() override;
    void Update() override;
    void Draw(GameGraphic* graphic) override;

    // The factory the program registers with the game controller.
    static GameScreen* Create();
    // The character page's factory (null: no page).
    static void SetCharacterPageFactory(CharacterPage::Factory factory);
    static CharacterPage::Factory characterPageFactory;
    // The nine world plugins of every fight into the world (which owns them), in the order
    // the modes find them by: positions 2, 4 (the sound words, returned) and 6 are theirs.
    // Also the modes' test stage's.
    static RDWPSoundText* CreateWorldPlugins(RagdollWorld* world);

    // --- Own operations ---
    // Sets GameContext::paused and stops the physics world; Resume undoes both.
    void Pause();
    void Resume();
    // Asks for the idle fight.
    void Main();
    // Carries out the pending switch: clears the arena, deletes the mode and builds the
    // next one (the idle fight in place of a mode whose class is not built).
    void SwitchProcess();
    // Every fighter but the player loses its control and vanishes, the first at once, the
    // others 12 ticks apart; the player's hands are emptied; every item is marked dead.
    void ClearShip();
    // The player takes the looks of the character page's preview fighter.
    void ChangeSkin();
    // Plays the music "background" while music is on, else stops every track.
    void SwitchMusic();
    void UpdateScene();
    void UpdateSceneCamera();
    void RequestAds();
    void TakeReward();
    void DoRevenge();
    void TakeFreeCoin();
    void UseGem();
    // The tutorial is over: the first time, level 1, the waves card and a toast.
    void DoneTraining();

    // --- ActionItemDelegate ---
    void DidFinishAction(int tag) override;

    // --- BattleSceneDelegate ---
    // A map change is over: the idle fight starts again on the new map.
    void DidFinishChangeMap() override;
    // The player stands above the new map's start point.
    void DidLoadMap() override;
    void PreDrawLayer(GameGraphic* graphic) override;
    // The fighters, items and world plugins, the ships, then the mode's scene layer.
    void SufDrawLayer(GameGraphic* graphic) override;

    // --- RDWorldDelegate ---
    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;

    // --- GameProcessDelegate ---
    void ChangeGameSpeed(float speed) override;
    void SwitchGame(ProcessMode mode) override;
    void GameEnd() override;
    bool IsRelaxTime() override;
    void ShowInterstitial() override;

    // --- MenuActionDelegate ---
    void GameMenuAction() override;
    void RestartAction() override;
    void ResumeAction() override;
    void PauseAction() override;
    void GiveUpAction() override;
    void RevengeAction() override;
    void GemMenuAction() override;
    void DidSelectMap(SceneMapEnum map) override;
    void PlayAction(GamePlayMode card) override;
    void SettingAction(void* opener) override;
    void InfoAction(void* opener) override;
    void RateAction() override;
    void SoundAction() override;
    void MusicAction() override;
    void ChangeSpeedAction(float speed) override;
    void ChangeZoomAction(float zoom) override;
    void ChangeBackgroundAction(int index) override;
    void DoneSettingAction() override;
    void ResumeGemAction() override;
    void GemAction(GemType gem, bool now) override;

    // --- NotificationDelegate: the reward, and going to the background (saves) ---
    void NotificationCallback(const char* name, void* data) override;

    // --- CharacterInfoDelegate ---
    void DoneUpdateInfo() override;

    // --- SlowMotionDelegate ---
    void ChangeSpeed(float speed) override { ChangeGameSpeed(speed); }
    // The mode's fixed speed when it has one, else the saved game speed.
    float GetResumeSpeed() override;

    // --- CoinBarDelegate: a rewarded video for the free coins ---
    void RequestFreeCoin() override;

    // The mode a start-menu card starts; a card outside the menu keeps the current mode.
    ProcessMode GetCardMode(GamePlayMode card) const;

    // ---------------- Members ----------------
    Setting* setting = nullptr;  // GameContext's record (or ownSetting)
    GameActionManager* actionManager = nullptr;
    GameActionManager* pausedActionManager = nullptr;  // runs while paused
    GameSoundManager* soundManager = nullptr;
    float gameSpeed = 0;
    PhysicWorld* physicWorld = nullptr;
    BattleScene* battleScene = nullptr;
    RagdollWorld* ragdollWorld = nullptr;
    Ragdoll* player = nullptr;  // the ragdoll world's
    ProcessMode processMode = PROCESS_AUTO;
    GameProcess* gameProcess = nullptr;
    ShipController* shipController = nullptr;
    int playPeriodTag = 0;
    GameEffect* sceneFilter = nullptr;
    SlowMotion* slowMotion = nullptr;
    int revengeTag = 0;
    int gameOverTag = 0;
    int pauseButtonTag = 0;
    int rewardTag = 0;
    float playTime = 0;
    float relaxPeriod = RELAX_PERIOD_TICKS;
    CharacterPage* characterInfo = nullptr;
    GemMenu* gemMenu = nullptr;
    GemType pendingGem = GEM_LEVELUP;
    int rewardKind = REWARD_NONE;
    // What the video on show was asked for (paid by its reward, whatever is asked later),
    // the gem then chosen and the mode it was asked in (modeSerial counts the switches).
    int askedReward = REWARD_NONE;
    GemType askedGem = GEM_LEVELUP;
    int askedSerial = 0;
    int modeSerial = 0;
    MainActionMenu* mainActionMenu = nullptr;
    GameMenu* gameMenu = nullptr;
    SettingMenu* settingMenu = nullptr;
    RevengeMenu* revengeMenu = nullptr;
    LoadingIndicator* loadingIndicator = nullptr;
    RDWPSoundText* soundText = nullptr;  // the ragdoll world's
    bool switchPending = false;
    DoorEffect* doorEffect = nullptr;
    Setting* ownSetting = nullptr;  // only when the context holds no settings record

private:
    void InitDefaultSetting();
    void LoadCustomSkin();
    void BlurOn();
    void BlurOff();
    // The mode to build for processMode: itself, or the idle fight when it has no class.
    ProcessMode BuildableMode(ProcessMode mode) const;
};
