#include "game/menus/MainActionMenu.h"

#include "game/MenuActionDelegate.h"
#include "game/menus/MenuAvatar.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameInput.h"
#include "shell/GameSprite.h"

namespace {

const b2Vec2 AVATAR_AT(15, 0);
constexpr float AVATAR_BUTTON_SIZE = 10;
constexpr float AVATAR_HEAD_SHARE = 0.7f;  // of the avatar button's width

GameImage* Image(const char* name) { return GAME_CONTEXT->imageManager->GetImageByName(name); }

GameButton* NewButton(const char* image, GameButtonDelegate* delegate, float size, b2Vec2 at) {
    auto* b = new GameButton(Image(image), delegate);
    b->SetWidth(size);
    b->SetHeight(size);
    b->SetPosition(at);
    return b;
}

bool AtOrigin(b2Vec2 p) { return p.x == 0 && p.y == 0; }

}  // namespace

MainActionMenu::MainActionMenu(MenuActionDelegate* d) : delegate(d) {
    avatar = new MenuAvatar(AVATAR_AT);
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;

    const float w = WORLD_WIDTH, h = WORLD_HEIGHT;
    settingButton = NewButton("game_images/menu/btn_setting", this, 8, b2Vec2(8, 12));
    avatarButton = NewButton("framework_images/blank", this, AVATAR_BUTTON_SIZE, AVATAR_AT);
    menuButton = NewButton("game_images/menu/btn_menu", this, 10, b2Vec2(-15.5f, 0));
    pauseButton = NewButton("game_images/menu/btn_pause", this, 9, b2Vec2(w / 2 - 4.5f, -h / 2 + 4.5f));
    gemButton = NewButton("game_images/menu/btn_gem", this, 4.5f, b2Vec2(w / 2 - 4.5f - 8.25f, -h / 2 + 3.75f));
    replayButton = NewButton("game_images/menu/btn_replay", this, 15, b2Vec2(0, 0));
    storeBadge = new GameSprite(Image("game_images/menu/btn_store"));
    storeBadge->width = storeBadge->height = 3.5f;
    storeBadge->position = AVATAR_AT + b2Vec2(2, -3);

    ActionItemDef def;
    def.from = 0.5f;
    def.to = -0.5f;
    def.duration = FADE_TICKS;
    def.pingPong = true;
    def.repeat = 0;  // for ever
    def.worldSpeed = false;
    actionManager->AddAction(bob, def, nullptr);

    pauseButton->opacity = 0;
    gemButton->opacity = 0;
}

MainActionMenu::~MainActionMenu() {
    delete actionManager;  // first: its tweens write into the buttons below
    delete settingButton;
    delete avatarButton;
    delete menuButton;
    delete pauseButton;
    delete gemButton;
    delete replayButton;
    delete storeBadge;
    delete avatar;
}

void MainActionMenu::StopTween(int& tag) {
    if (tag) actionManager->RemoveActionWithTag(tag);
    tag = 0;
}

void MainActionMenu::Slide(b2Vec2 target, bool animated) {
    StopTween(slideTag);
    if (!animated) {
        offset = target;
        active = AtOrigin(target);
        return;
    }
    active = true;
    ActionItemDef def;
    def.type = EASE_SLOW_DOWN;
    def.vecFrom = offset;
    def.vecTo = target;
    def.duration = FADE_TICKS;
    def.worldSpeed = false;
    slideTag = actionManager->AddAction(offset, def, this);
}

void MainActionMenu::Show() {
    active = true;
    StopTween(hideTag);
    StopTween(showTag);
    ActionItemDef def;
    def.from = 0;
    def.to = 1;
    def.duration = FADE_TICKS;
    def.worldSpeed = false;
    showTag = actionManager->AddAction(alpha, def, this);
}

void MainActionMenu::Hide() {
    StopTween(showTag);
    StopTween(hideTag);
    ActionItemDef def;
    def.from = alpha;  // 1 unless a fade-in was under way
    def.to = 0;
    def.duration = FADE_TICKS;
    def.worldSpeed = false;
    hideTag = actionManager->AddAction(alpha, def, this);
}

void MainActionMenu::FadePauseButtons(float from, float to, ActionEaseEnum ease) {
    StopTween(pauseButtonTag);
    StopTween(gemFadeTag);
    pauseButton->opacity = gemButton->opacity = from;
    ActionItemDef def;
    def.type = ease;
    def.power = 2;
    def.from = from;
    def.to = to;
    def.duration = FADE_TICKS;
    def.worldSpeed = false;
    gemFadeTag = actionManager->AddAction(gemButton->opacity, def, this);
    pauseButtonTag = actionManager->AddAction(pauseButton->opacity, def, this);
}

void MainActionMenu::ShowPauseButton() {
    active = true;
    FadePauseButtons(0, 1, EASE_SPEED_UP);
}

void MainActionMenu::HidePauseButton() { FadePauseButtons(1, 0, EASE_SLOW_DOWN); }

void MainActionMenu::UpdateAvatar(Ragdoll* ragdoll) {
    avatar->UpdateAvatar(ragdoll, AVATAR_HEAD_SHARE * avatarButton->GetWidth());
}

void MainActionMenu::DidFinishAction(int tag) {
    if (tag == slideTag) {
        slideTag = 0;
        if (!AtOrigin(offset)) active = false;
    } else if (tag == showTag) {
        showTag = 0;
    } else if (tag == hideTag) {
        hideTag = 0;
        tapResumes = true;
    } else if (tag == pauseButtonTag) {
        pauseButtonTag = 0;
    } else if (tag == gemFadeTag) {
        gemFadeTag = 0;
    }
}

void MainActionMenu::Update() {
    if (!active) return;
    GameCamera* camera = GAME_CONTEXT->camera;
    camera->BackupCamera();
    camera->ResetCamera();
    if (!Busy()) {
        if (alpha != 0) {
            settingButton->Update();
            menuButton->Update();
            avatarButton->Update();
            replayButton->Update();
            Finger& finger = GAME_CONTEXT->input->fingers[0];
            if (tapResumes && finger.state == TOUCH_DOWN) {  // no button took it: empty space
                finger.state = TOUCH_NONE;
                if (delegate) delegate->ResumeAction();
            }
        }
        pauseButton->Update();
        if (gemEnabled) gemButton->Update();
    }
    camera->RestoreCamera();
}

void MainActionMenu::ButtonClickEventHandler(void* sender) {
    if (!delegate) return;
    if (sender == menuButton)
        delegate->GameMenuAction();
    else if (sender == pauseButton)
        delegate->PauseAction();
    else if (sender == replayButton)
        delegate->RestartAction();
    else if (sender == avatarButton)
        delegate->InfoAction(this);
    else if (sender == settingButton)
        delegate->SettingAction(this);
    else if (sender == gemButton)
        delegate->GemMenuAction();
}

void MainActionMenu::Draw(GameGraphic* graphic) {
    if (!active || !graphic) return;
    GameCamera* camera = GAME_CONTEXT->camera;
    camera->BackupCamera();
    camera->ResetCamera();
    camera->position = offset;
    camera->UpdateCamera();
    graphic->BackupColor();
    if (alpha != 0) {
        graphic->SetColor(1, 1, 1, alpha);
        avatar->Draw(graphic);
        storeBadge->Draw(graphic);
        graphic->SetColor(0.5f, 0.5f, 1, alpha);
        menuButton->Draw(graphic);
        replayButton->Draw(graphic);
        settingButton->Draw(graphic);
    }
    graphic->SetColor(0.5f, 0.5f, 1, 1);
    pauseButton->Draw(graphic);
    if (gemEnabled) {
        const b2Vec2 at = gemButton->GetPosition();
        gemButton->SetPosition(at + b2Vec2(0, bob));
        gemButton->Draw(graphic);
        gemButton->SetPosition(at);
    }
    graphic->RestoreColor();
    camera->RestoreCamera();
}
