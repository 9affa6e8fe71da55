/*
 * Runs the battle screen: it builds the shared world, the player, the panels and one current game
 * mode, updates and draws them each frame, and passes the world's reports on to the ship
 * controller and the mode. The constructor prepares the settings and the palette that StartScreen
 * needs. Mode changes are requests: SwitchGame, Main and a finished map change set switchPending,
 * and Update later calls SwitchProcess, so a mode is not deleted inside its own call.
 */
#include "game/ScreenMain.h"

#include <string>
#include <vector>

#include "game/CoinBag.h"
#include "game/DoorEffect.h"
#include "game/GameProcess.h"
#include "game/ProcessModeTable.h"
#include "game/SettingRanges.h"
#include "game/SlowMotion.h"
#include "game/TheColorPallet.h"
#include "game/gems/GemMenu.h"
#include "game/menus/GameMenu.h"
#include "game/menus/MainActionMenu.h"
#include "game/menus/RevengeMenu.h"
#include "game/menus/SettingMenu.h"
#include "items/RagdollFactory.h"
#include "items/worldplugins/RDWPBleedingEffect.h"
#include "items/worldplugins/RDWPDeadEffect.h"
#include "items/worldplugins/RDWPDizzyEffect.h"
#include "items/worldplugins/RDWPFrozenEffect.h"
#include "items/worldplugins/RDWPScoreEffect.h"
#include "items/worldplugins/RDWPSmackEffect.h"
#include "items/worldplugins/RDWPSmokeEffect.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "items/worldplugins/RDWPZapEffect.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "scene/BattleScene.h"
#include "scene/ShipController.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameEffect.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameUtility.h"
#include "shell/Setting.h"
#include "shell/ToastMessage.h"

namespace {
const char* const SCENE_FILTER = "GameData/Shaders/scene_filter.fsh";
}  // namespace

CharacterPage::Factory ScreenMain::characterPageFactory = nullptr;

GameScreen* ScreenMain::Create() { return new ScreenMain(); }

void ScreenMain::SetCharacterPageFactory(CharacterPage::Factory factory) { characterPageFactory = factory; }

// ---------------------------------------------------------------------------------------
// Construction and start

ScreenMain::ScreenMain() {
    // The cast gives null for a missing record or one of another class; the screen then works on a
    // record of its own, which the destructor deletes.
    setting = dynamic_cast<Setting*>(GAME_CONTEXT->setting);
    if (!setting) setting = ownSetting = new Setting();
    if (!TOAST_MESSAGE) TOAST_MESSAGE = new ToastMessage();
    if (!COLOR_PALETTE) COLOR_PALETTE = new TheColorPallet();
    InitDefaultSetting();
    LoadCustomSkin();
}

// The test for a fresh record comes before the clamps, since clamping first could lift the speed
// off 0 and the starting values would not be filled in.
void ScreenMain::InitDefaultSetting() {
    if (GameUtility::Equal(setting->gameSpeed, 0)) {  // a fresh record: no settings file yet
        setting->gameSpeed = SettingRanges::DEFAULT_GAME_SPEED;
        setting->zoom = SettingRanges::DEFAULT_ZOOM;
        setting->coins = 500;
        setting->nextLevelScore = RagdollFactory::GetLevelScore(2);
        setting->skinType = 0;
        setting->selectedMode = PLAY_TRAIN;
        setting->customBots.emplace_back(0, 0, true);
        setting->bodyColor = 8;
        setting->faceColor = 8;
        setting->eyeColor = 24;
    }
    // A file written by hand or by another version may hold anything.
    setting->gameSpeed = SettingRanges::ClampGameSpeed(setting->gameSpeed);
    setting->zoom = SettingRanges::ClampZoom(setting->zoom);
}

// Code 12 loads the picture "CustomSkin12". This runs in the constructor, so the pictures are
// loaded before StartScreen builds the player and the panels.
void ScreenMain::LoadCustomSkin() {
    for (int code : setting->customSkinCodes)
        GAME_CONTEXT->imageManager->LoadExImage("CustomSkin" + std::to_string(code));
}

// The order follows what each object is handed: the factory needs the physics world and the sound
// text, the player comes from the factory, and the scene, the ship controller and slow motion are
// built on those. The first mode comes after all of them, because SwitchProcess passes them on.
void ScreenMain::StartScreen() {
    gameSpeed = setting->gameSpeed;
    switchPending = false;
    rewardKind = REWARD_NONE;
    loadingIndicator = new LoadingIndicator(this);
    pendingGem = GEM_LEVELUP;
    COIN_BAG = new CoinBag(this);
    revengeTag = 0;
    gameOverTag = 0;
    pauseButtonTag = 0;
    rewardTag = 0;
    playTime = 0;
    relaxPeriod = RELAX_PERIOD_TICKS;
    sceneFilter = new GameEffect(SCENE_FILTER);
    sceneFilter->setUniformVec2("resolution", 800, 800);
    GAME_CONTEXT->notification->AddObserver(this, REWARD_NOTIFICATION);
    GAME_CONTEXT->notification->AddObserver(this, BACKGROUND_NOTIFICATION);
    actionManager = new GameActionManager();
    pausedActionManager = new GameActionManager();
    pausedActionManager->runsWhilePaused = true;
    soundManager = GAME_CONTEXT->soundManager;
    soundManager->TurnSoundOn(setting->soundOn);
    soundManager->TurnMusicOn(setting->musicOn);
    physicWorld = new PhysicWorld();
    ragdollWorld = new RagdollWorld(this);
    mainActionMenu = new MainActionMenu(this);
    gameMenu = new GameMenu(this);
    settingMenu = new SettingMenu(this);
    revengeMenu = new RevengeMenu(this);
    soundText = CreateWorldPlugins(ragdollWorld);
    RD_FACTORY = new RagdollFactory(physicWorld, soundText);
    player = RD_FACTORY->CreateCharacter(b2Vec2(0, -37));
    ragdollWorld->AddRagdoll(player);
    battleScene = new BattleScene(this, physicWorld, ragdollWorld);
    battleScene->ChangeMap(static_cast<SceneMapEnum>(setting->currentMap), false);
    battleScene->StartEffect(sceneFilter, false);  // blurred behind the start menu
    shipController = new ShipController(battleScene);
    slowMotion = new SlowMotion(this, battleScene, player);
    if (characterPageFactory) characterInfo = characterPageFactory(this);
    gemMenu = new GemMenu(this);
    // After the character page, whose preview skin is copied when there is one, and after the two
    // menus whose avatars are redrawn.
    ChangeSkin();

    // Level 0 means that the tutorial has not been finished yet; DoneTraining raises it to 1.
    processMode = setting->level != 0 ? PROCESS_AUTO : PROCESS_TRAINING;
    // The tutorial shows the fight without a menu; without its class the idle fight runs
    // behind the start menu, as after it.
    if (BuildableMode(processMode) == PROCESS_TRAINING) {
        battleScene->StopEffect(0, false);
        gameMenu->Hide(false);
        mainActionMenu->Slide(b2Vec2(0, 0), false);
    }
    // SwitchProcess deletes the old mode, so the pointer has to be null before the first call.
    gameProcess = nullptr;
    SwitchProcess();
    doorEffect = new DoorEffect(this);
    doorEffect->DoOpenScreenEffect();
    ChangeGameSpeed(gameSpeed);  // after the first mode's own set-up: the saved speed wins
    SwitchMusic();
    playPeriodTag = actionManager->Schedule(PLAY_PERIOD_TICKS, this);
}

// Adds the screen's plugins before any mode can append its own. Only the sound text is handed
// back, because the factory and GoodbyeRagdoll use it later.
RDWPSoundText* ScreenMain::CreateWorldPlugins(RagdollWorld* world) {
    world->AddRDWorldPlugin(new RDWPDeadEffect());
    world->AddRDWorldPlugin(new RDWPSmokeEffect());
    world->AddRDWorldPlugin(new RDWPSmackEffect());
    world->AddRDWorldPlugin(new RDWPDizzyEffect());
    auto* soundWords = new RDWPSoundText();
    world->AddRDWorldPlugin(soundWords);
    world->AddRDWorldPlugin(new RDWPBleedingEffect());
    world->AddRDWorldPlugin(new RDWPScoreEffect());
    world->AddRDWorldPlugin(new RDWPZapEffect());
    world->AddRDWorldPlugin(new RDWPFrozenEffect());
    return soundWords;
}

ScreenMain::~ScreenMain() {
    // Unsubscribed first, so a notification sent during the teardown cannot reach a half-deleted
    // screen.
    GAME_CONTEXT->notification->RemoveAllObservers(this);
    delete gameProcess;  // first: it removes its plugins from the worlds below
    gameProcess = nullptr;
    delete COIN_BAG;
    COIN_BAG = nullptr;
    delete RD_FACTORY;
    RD_FACTORY = nullptr;
    delete TOAST_MESSAGE;
    // Null again because Update, Draw and DoneTraining test this pointer, and the next screen
    // builds a new toast only when it finds null.
    TOAST_MESSAGE = nullptr;
    delete doorEffect;
    delete battleScene;  // before slow motion and the filter, whose effects it may hold
    delete slowMotion;
    delete ragdollWorld;
    delete physicWorld;
    delete actionManager;
    delete pausedActionManager;
    delete mainActionMenu;
    delete sceneFilter;
    delete shipController;  // its ships drop decks whose world has gone
    delete characterInfo;
    delete gemMenu;
    delete gameMenu;
    delete settingMenu;
    delete revengeMenu;
    delete loadingIndicator;
    delete ownSetting;
    GAME_CONTEXT->paused = false;  // the pause belongs to this screen's world
}

// ---------------------------------------------------------------------------------------
// The frame

void ScreenMain::Update() {
    if (TOAST_MESSAGE) TOAST_MESSAGE->Update();
    loadingIndicator->Update();
    doorEffect->Update();
    // The panels read finger 0 first; the order decides which one wins a touch.
    gameMenu->Update();
    if (characterInfo) characterInfo->Update();
    settingMenu->Update();
    revengeMenu->Update();
    gemMenu->Update();
    mainActionMenu->Update();
    // The switch waits for this point because the request may come from the mode itself, which
    // would otherwise be deleted while its function still runs. Coming after the menus, it takes
    // up a tap on a mode card in the same frame.
    if (switchPending) SwitchProcess();
    if (gameProcess) gameProcess->Update();
    physicWorld->Update();
    slowMotion->Update();
    UpdateScene();
    UpdateSceneCamera();
    shipController->Update();
    // A mode that answers 1 at a frame factor of 0.5 adds 0.5, and one that answers 0 adds
    // nothing.
    if (!GAME_CONTEXT->paused && gameProcess)
        playTime += static_cast<float>(gameProcess->GetTimeTick()) * GAME_CONTEXT->frameFactor;
}

void ScreenMain::UpdateScene() {
    if (GAME_CONTEXT->paused) return;
    battleScene->Update();
    // While the scene hovers, the fighters see the camera where the backdrop draws it.
    GameCamera* camera = GAME_CONTEXT->camera;
    const bool hovering = battleScene->hovering;
    if (hovering) {
        camera->BackupCamera();
        camera->position.y -= battleScene->hoverOffset;
        camera->UpdateCamera();
    }
    ragdollWorld->Update(GAME_CONTEXT);
    // The shift is lent to the fighters' update only. Left in place it would be subtracted again
    // each frame, and UpdateSceneCamera would start from a moved camera.
    if (hovering) camera->RestoreCamera();
}

// The camera follows the bounding box of the player's bones. Unlike UpdateScene this also runs
// while paused; without a player or bones the camera is left alone.
void ScreenMain::UpdateSceneCamera() {
    if (!player || !player->GetBone()) return;
    b2Vec2 lower, upper;
    player->GetBone()->GetBound(lower, upper);
    battleScene->UpdateCameraPosition(lower, upper);
}

void ScreenMain::Draw(GameGraphic* graphic) {
    // Parts such as the map cards multiply their own alpha with the drawing colour, so each frame
    // has to start from opaque white.
    graphic->SetColor(1, 1, 1, 1);
    if (!characterInfo || !characterInfo->IsCoverScence()) {
        battleScene->Draw(graphic);  // the world, the ships and the mode's layers inside it
        if (gameProcess) gameProcess->Draw(graphic);
    }
    // Later calls paint over earlier ones, so the toast lies over the panels and the door over
    // everything.
    mainActionMenu->Draw(graphic);
    if (characterInfo) characterInfo->Draw(graphic);
    gameMenu->Draw(graphic);
    gemMenu->Draw(graphic);
    revengeMenu->Draw(graphic);
    settingMenu->Draw(graphic);
    loadingIndicator->Draw(graphic);
    if (TOAST_MESSAGE) TOAST_MESSAGE->Draw(graphic);
    doorEffect->Draw(graphic);
}

// ---------------------------------------------------------------------------------------
// Modes

ProcessMode ScreenMain::BuildableMode(ProcessMode mode) const {
    return ProcessModeTable::IsBuilt(mode) ? mode : PROCESS_AUTO;
}

// Replaces the running mode. The shared objects are handed over before InitProcess, because the
// mode's constructor knows only its delegate.
void ScreenMain::SwitchProcess() {
    // Cleared at the start, so a switch that the new mode asks for in InitProcess stays pending
    // for the next frame.
    switchPending = false;
    ClearShip();
    delete gameProcess;  // before the next one is built
    // Null while the next mode is being built, since the reports of the scene and the world test
    // this pointer before using it.
    gameProcess = nullptr;
    modeSerial += 1;  // rewards asked for in the last mode are not paid into this one
    // A mode whose class is not built runs the idle fight in its place (and writes nothing).
    processMode = BuildableMode(processMode);
    gameProcess = ProcessModeTable::Create(processMode, this);
    if (!gameProcess) return;
    gameProcess->PassingGlobalGameVariables(physicWorld, battleScene, ragdollWorld, player, shipController);
    gameProcess->InitProcess();
    // Asked after InitProcess, when the mode is set up and can tell what it offers; an empty list
    // turns the gem button off.
    mainActionMenu->gemEnabled = !gameProcess->GetGems().empty();
}

// Only records the request, so of several calls before the next switch the last one counts. The
// test must come before processMode is overwritten, as it needs the mode being left: going from
// the tutorial to the idle fight also brings the start menu back.
void ScreenMain::SwitchGame(ProcessMode mode) {
    if (processMode == PROCESS_TRAINING && mode == PROCESS_AUTO) DoneTraining();
    switchPending = true;
    processMode = mode;
}

// Asks for the idle fight without the tutorial's closing steps that SwitchGame would run.
void ScreenMain::Main() {
    switchPending = true;
    processMode = PROCESS_AUTO;
}

// Ends the tutorial. The first time it raises the level, preselects the waves card and greets the
// player; a repeat skips all that and hides the pause button. Both ways end at the start menu over
// the blurred scene.
void ScreenMain::DoneTraining() {
    if (setting->level == 0) {  // the tutorial is finished for the first time
        setting->level = 1;
        setting->selectedMode = PLAY_VS_INFINITE;
        // Saved at once, because StartScreen would run the tutorial again if it found level 0 at
        // the next start.
        setting->Save();
        gameMenu->modeMenu->SetSelectedMode(PLAY_VS_INFINITE, false);
        if (TOAST_MESSAGE) TOAST_MESSAGE->ShowMessage("玩得愉快", 4, b2Vec2(0, 0), 120, 30, true);
    } else {
        mainActionMenu->HidePauseButton();
    }
    BlurOn();
    gameMenu->Show(true);
    gameMenu->DidSelectMode(PLAY_VS_INFINITE);
}

// Clears the field for the next mode: the player stays but drops what both hands hold, and the
// other fighters are sent to die one after another.
void ScreenMain::ClearShip() {
    // A copy: the list changes as fighters die.
    const std::vector<Ragdoll*> fighters = ragdollWorld->GetAllRagdolls();
    int order = 0;
    for (Ragdoll* r : fighters) {
        if (r == player) continue;
        r->SetEnableControl(false);
        // The counter moves only for fighters other than the player, so they get 0, 1 and 2 times
        // the spacing without a gap. Some may therefore still be dying when the next mode starts.
        r->ForceDead(CLEAR_SHIP_SPACING * static_cast<float>(order++));
        shipController->JumpOutShip(r);
    }
    if (player) {
        player->TakeItem(nullptr, BODY_LEFT_HAND_BOX);
        player->TakeItem(nullptr, BODY_RIGHT_HAND_BOX);
    }
    // Items are only marked here; removing them would change the list while it is being walked.
    for (RDItem* item : ragdollWorld->GetItemList()) item->alive = false;
}

// Dresses the player from the character page's preview, or from the saved colour numbers when
// there is none. The avatars come last, so that both menus show the new look.
void ScreenMain::ChangeSkin() {
    if (!player || !player->GetSkin()) return;
    RDSkin* preview = characterInfo ? characterInfo->GetPreviewSkin() : nullptr;
    if (preview) {
        player->GetSkin()->Copy(preview);
    } else {
        // Without a character page the player still wears the saved colours.
        RDSkin* skin = player->GetSkin();
        skin->bodyColor = COLOR_PALETTE->GetColor(setting->bodyColor);
        skin->eyeColor = COLOR_PALETTE->GetColor(setting->eyeColor);
        skin->faceColor = COLOR_PALETTE->GetColor(setting->faceColor);
    }
    mainActionMenu->UpdateAvatar(player);
    gameMenu->UpdateAvatar(player);
}

// Reads only the saved switch, so setting->musicOn must be changed before the call.
void ScreenMain::SwitchMusic() {
    if (setting->musicOn)
        soundManager->PlayMusic("background");
    else
        soundManager->StopMusic(GameSoundManager::INVALID_ID);
}

// Two switches are needed: the flag holds back UpdateScene and the play time, while the physics
// world, still updated each frame, has to be disabled itself. Resume must undo both.
void ScreenMain::Pause() {
    GAME_CONTEXT->paused = true;
    physicWorld->SetEnable(false);
}

void ScreenMain::Resume() {
    GAME_CONTEXT->paused = false;
    physicWorld->SetEnable(true);
}

void ScreenMain::ChangeGameSpeed(float speed) {
    // Bodies and the actions that follow the world speed would drift apart if only one of the two
    // speeds changed.
    physicWorld->SetWorldSpeed(speed);
    SetGameSpeed(speed);
}

// A mode's -1 gives the player's saved speed and 0.5 gives 0.5; 0 counts as a fixed speed too.
float ScreenMain::GetResumeSpeed() {
    const float fixed = gameProcess ? gameProcess->GetFixedSpeed() : -1;
    return fixed >= 0 ? fixed : setting->gameSpeed;
}

void ScreenMain::BlurOn() { battleScene->StartEffect(sceneFilter, true); }

void ScreenMain::BlurOff() { battleScene->StopEffect(0, true); }

// ---------------------------------------------------------------------------------------
// The scene's reports and layers

void ScreenMain::DidFinishChangeMap() {
    // Setting the flag alone is enough, as processMode already names the mode to rebuild. The
    // other modes run on through a map change.
    if (processMode == PROCESS_AUTO) switchPending = true;  // the idle fight starts again there
}

// Brings the player to the new map, 12 units above its start point in y: a start at (0, -49) puts
// the bones at (0, -37). Actions and velocities are stopped first, or they would carry the player
// away from there.
void ScreenMain::DidLoadMap() {
    RDBone* bone = player ? player->GetBone() : nullptr;
    if (!bone) return;
    bone->StopAllAction();
    bone->StopAllVelocity();
    bone->SetPosition(battleScene->startPoint + b2Vec2(0, 12));
}

void ScreenMain::PreDrawLayer(GameGraphic* graphic) {
    if (gameProcess) gameProcess->PreDrawLayer(graphic);
}

// Fighters are drawn even without a mode. With one, the ships come over the fighters and the
// mode's layer over both.
void ScreenMain::SufDrawLayer(GameGraphic* graphic) {
    ragdollWorld->Draw(graphic);
    if (!gameProcess) return;
    shipController->DrawShips(graphic);
    gameProcess->SufDrawLayer(graphic);
}

// ---------------------------------------------------------------------------------------
// The world's reports

void ScreenMain::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                   void* source) {
    // The ship controller hears of a hit before the mode does, so the mode reacts to ships that
    // have already taken it in.
    shipController->RagdollBeAttacked(ragdoll, body, damage, direction, type, source);
    if (gameProcess) gameProcess->RagdollBeAttacked(ragdoll, body, damage, direction, type, source);
}

// The fighter still exists during this call, so its position can be read for the vanishing text,
// and the ship controller and the mode can let go of their pointers to it before it is deleted.
void ScreenMain::GoodbyeRagdoll(Ragdoll* ragdoll) {
    if (soundText) soundText->AddSoundText(SOUND_TEXT_DISAPPEAR, ragdoll->GetPosition());
    shipController->GoodbyeRagdoll(ragdoll);
    if (gameProcess) gameProcess->GoodbyeRagdoll(ragdoll);
}
