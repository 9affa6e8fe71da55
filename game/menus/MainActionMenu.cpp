/*
 * Runs two layers with separate fades: alpha drives the pause menu, while the pause and gem
 * buttons carry their own opacity. active covers both, so it outlives the pause menu's fade-out
 * and falls only when a slide ends out of place. Update handles touches once Busy is false,
 * buttons first and empty space after them, and clicks are passed to the delegate.
 */
#include "game/menus/MainActionMenu.h"

#include "game/MenuActionDelegate.h"
#include "game/menus/MenuAvatar.h"
#include "game/menus/MenuPanel.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameInput.h"
#include "shell/GameSprite.h"

namespace {

const b2Vec2 AVATAR_AT(15, 0);

}  // namespace

MainActionMenu::MainActionMenu(MenuActionDelegate* d) : delegate(d) {
    avatar = new MenuAvatar(AVATAR_AT);
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;

    const float w = WORLD_WIDTH, h = WORLD_HEIGHT;
    settingButton = MenuPanel::NewButton("game_images/menu/btn_setting", this, 8, b2Vec2(8, 12));
    avatarButton = MenuPanel::NewButton("framework_images/blank", this, MenuPanel::AVATAR_BUTTON_SIZE, AVATAR_AT);
    menuButton = MenuPanel::NewButton("game_images/menu/btn_menu", this, 10, b2Vec2(-15.5f, 0));
    // Half of the size 9 is 4.5, so the button's edges lie exactly on the two screen edges.
    pauseButton = MenuPanel::NewButton("game_images/menu/btn_pause", this, 9, b2Vec2(w / 2 - 4.5f, -h / 2 + 4.5f));
    // The centre is 8.25 from the pause button's: half widths of 4.5 and 2.25 leave a gap of 1.5.
    // The screen edge is also 1.5 away (3.75 - 2.25), which leaves room for the bob of 0.5.
    gemButton =
        MenuPanel::NewButton("game_images/menu/btn_gem", this, 4.5f, b2Vec2(w / 2 - 4.5f - 8.25f, -h / 2 + 3.75f));
    replayButton = MenuPanel::NewButton("game_images/menu/btn_replay", this, 15, b2Vec2(0, 0));
    storeBadge = MenuPanel::NewStoreBadge(AVATAR_AT);

    ActionItemDef def = ActionItemDef::PlainTween(EASE_LINEAR, 0.5f, -0.5f, FADE_TICKS);
    def.pingPong = true;
    def.repeat = 0;  // for ever
    // No tag is kept and no delegate told: this tween runs until the manager is deleted.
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

void MainActionMenu::Slide(b2Vec2 target, bool animated) {
    // The new tag overwrites slideTag, so an old slide must be stopped first or it could no longer
    // be reached and would go on writing offset.
    MenuPanel::StopTween(actionManager, slideTag);
    slideTag = MenuPanel::Slide(actionManager, offset, target, animated, FADE_TICKS, active, this);
}

void MainActionMenu::Show() {
    active = true;
    MenuPanel::StopTween(actionManager, hideTag);
    MenuPanel::StopTween(actionManager, showTag);
    showTag = actionManager->AddAction(alpha, ActionItemDef::PlainTween(EASE_LINEAR, 0, 1, FADE_TICKS), this);
}

// active is left true, because the pause and gem buttons still need drawing and touches once the
// pause menu is gone.
void MainActionMenu::Hide() {
    MenuPanel::StopTween(actionManager, showTag);
    MenuPanel::StopTween(actionManager, hideTag);
    // From 1 unless a fade-in was under way.
    hideTag = actionManager->AddAction(alpha, ActionItemDef::PlainTween(EASE_LINEAR, alpha, 0, FADE_TICKS), this);
}

// Each button has its own tween and tag, but both run equally long, so Busy tests pauseButtonTag
// alone. The opacity is set to from at once, so a fade that interrupts another starts at its full
// range.
void MainActionMenu::FadePauseButtons(float from, float to, ActionEaseEnum ease) {
    MenuPanel::StopTween(actionManager, pauseButtonTag);
    MenuPanel::StopTween(actionManager, gemFadeTag);
    pauseButton->opacity = gemButton->opacity = from;
    ActionItemDef def = ActionItemDef::PlainTween(ease, from, to, FADE_TICKS);
    def.power = 2;
    gemFadeTag = actionManager->AddAction(gemButton->opacity, def, this);
    pauseButtonTag = actionManager->AddAction(pauseButton->opacity, def, this);
}

void MainActionMenu::ShowPauseButton() {
    // A slide out of place may have left the menu inactive, and then the buttons would fade in
    // undrawn.
    active = true;
    FadePauseButtons(0, 1, EASE_SPEED_UP);
}

void MainActionMenu::HidePauseButton() { FadePauseButtons(1, 0, EASE_SLOW_DOWN); }

void MainActionMenu::UpdateAvatar(Ragdoll* ragdoll) {
    avatar->UpdateAvatar(ragdoll, MenuPanel::AVATAR_HEAD_SHARE * avatarButton->GetWidth());
}

void MainActionMenu::DidFinishAction(int tag) {
    if (tag == slideTag) {
        slideTag = 0;
        if (!MenuPanel::InPlace(offset)) active = false;
    } else if (tag == showTag) {
        showTag = 0;
    } else if (tag == hideTag) {
        hideTag = 0;
        // Set at the end of the fade-out, so a menu shown with tapResumes off keeps that until it
        // is gone.
        tapResumes = true;
    } else if (tag == pauseButtonTag) {
        pauseButtonTag = 0;
    } else if (tag == gemFadeTag) {
        gemFadeTag = 0;
    }
}

void MainActionMenu::Update() {
    if (!active) return;
    const MenuPanel::ScreenCamera screen(GAME_CONTEXT->camera);
    if (!Busy()) {
        // At alpha 0 the pause menu's buttons are skipped, so a tap during the fight cannot reach
        // them or resume.
        if (alpha != 0) {
            settingButton->Update();
            menuButton->Update();
            avatarButton->Update();
            replayButton->Update();
            Finger& finger = GAME_CONTEXT->input->fingers[0];
            if (tapResumes && finger.state == TOUCH_DOWN) {  // no button took it: empty space
                // Uses up the touch before resuming; otherwise the pause button, updated just
                // below, would see the same finger go down.
                finger.state = TOUCH_NONE;
                if (delegate) delegate->ResumeAction();
            }
        }
        pauseButton->Update();
        if (gemEnabled) gemButton->Update();
    }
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
    const MenuPanel::ScreenCamera screen(GAME_CONTEXT->camera, offset);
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
    // Full alpha here, since these two buttons fade by their own opacity and must stay visible
    // while the pause menu's alpha is 0.
    graphic->SetColor(0.5f, 0.5f, 1, 1);
    pauseButton->Draw(graphic);
    if (gemEnabled) {
        const b2Vec2 at = gemButton->GetPosition();
        // Moved for the drawing only, then put back. With a bob of 0.5 the picture sits 0.5 off
        // its place, while the touch area stays still and the shifts do not add up.
        gemButton->SetPosition(at + b2Vec2(0, bob));
        gemButton->Draw(graphic);
        gemButton->SetPosition(at);
    }
    graphic->RestoreColor();
}
