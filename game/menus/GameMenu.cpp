/*
 * Builds the two carousels from the saved record and keeps three things in step: what the cards
 * show, what the record holds and what the delegate is told. A chosen mode card comes back through
 * DidSelectMode and changes the results on the map cards; a chosen map card goes on to the
 * delegate. Slide, Hide and Show share alpha and visible, so each stops the running tweens first,
 * and DidFinishAction completes what they began.
 */
#include "game/menus/GameMenu.h"

#include "game/MenuActionDelegate.h"
#include "game/menus/MenuAvatar.h"
#include "game/menus/MenuPanel.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"

namespace {

const b2Vec2 AVATAR_AT(15, -14);

// The cast is unchecked, so the context must already hold a Setting when the menu is built: the
// constructor reads it at once.
Setting* Record() { return static_cast<Setting*>(GAME_CONTEXT->setting); }

}  // namespace

GameMenu::GameMenu(MenuActionDelegate* d) : delegate(d) {
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;
    avatar = new MenuAvatar(AVATAR_AT);
    const Setting* setting = Record();
    mapMenu = new GameMapMenu(this);
    mapMenu->SetSelectedMap(setting->currentMap, false);
    modeMenu = new GameModeMenu(this);
    modeMenu->SetSelectedMode(setting->selectedMode, false);
    // Brings the map cards in line with the starting mode, so it needs both carousels. It asks the
    // carousel instead of the record, because a saved mode without a card ends on the first card.
    DidSelectMode(modeMenu->GetSelectedGame());

    avatarButton = MenuPanel::NewButton("framework_images/blank", this, MenuPanel::AVATAR_BUTTON_SIZE, AVATAR_AT);
    playButton = MenuPanel::NewButton("game_images/menu/btn_play", this, 15, b2Vec2(0, -14));
    settingButton = MenuPanel::NewButton("game_images/menu/btn_setting", this, 10, b2Vec2(-15.5f, -14));
    storeBadge = MenuPanel::NewStoreBadge(AVATAR_AT);
}

GameMenu::~GameMenu() {
    delete actionManager;
    delete mapMenu;
    delete modeMenu;
    delete avatarButton;
    delete playButton;
    delete settingButton;
    delete storeBadge;
    delete avatar;
}

void GameMenu::StopTweens() {
    for (int* tag : {&slideTag, &slideAlphaTag, &hideTag, &showTag}) MenuPanel::StopTween(actionManager, *tag);
}

// Writes alpha and stores the tween's tag in the caller's field. Callers run StopTweens first, or
// two tweens would write alpha together.
void GameMenu::Fade(float from, float to, int& tag) {
    tag = actionManager->AddAction(alpha, ActionItemDef::PlainTween(EASE_LINEAR, from, to, FADE_TICKS), this);
}

void GameMenu::Slide(b2Vec2 target, bool animated) {
    StopTweens();
    // Despite the names, slideAlphaTag holds the movement of offset and slideTag the fade of
    // alpha. Both last FADE_TICKS, and the end of the fade reads offset to decide whether the menu
    // stays visible, so offset must have arrived by then.
    slideAlphaTag = MenuPanel::Slide(actionManager, offset, target, animated, FADE_TICKS, visible, this);
    alpha = visible ? 1 : 0;
    if (!animated) return;
    const bool in = MenuPanel::InPlace(target);
    Fade(in ? 0 : 1, in ? 1 : 0, slideTag);
}

void GameMenu::Hide(bool animated) {
    StopTweens();
    if (!animated) {
        alpha = 0;
        visible = false;
        return;
    }
    // visible stays true until DidFinishAction sees hideTag; cleared here, it would make Draw skip
    // the whole fade.
    Fade(1, 0, hideTag);
}

void GameMenu::Show(bool animated) {
    StopTweens();
    visible = true;
    if (!animated) {
        alpha = 1;
        return;
    }
    Fade(0, 1, showTag);
}

void GameMenu::DidFinishAction(int tag) {
    if (tag == slideTag) {
        slideTag = 0;
        if (!MenuPanel::InPlace(offset)) visible = false;
    } else if (tag == slideAlphaTag) {
        slideAlphaTag = 0;
    } else if (tag == hideTag) {
        hideTag = 0;
        visible = false;
    } else if (tag == showTag) {
        showTag = 0;
    }
}

void GameMenu::UpdateAvatar(Ragdoll* ragdoll) {
    avatar->UpdateAvatar(ragdoll, MenuPanel::AVATAR_HEAD_SHARE * avatarButton->GetWidth());
}

void GameMenu::Update() {
    if (!visible) return;
    const MenuPanel::ScreenCamera screen(GAME_CONTEXT->camera);
    // slideAlphaTag needs no test, since it runs alongside slideTag for the same number of ticks.
    if (!slideTag && !hideTag && !showTag) {
        settingButton->Update();
        playButton->Update();
        avatarButton->Update();
        mapMenu->Update();
        modeMenu->Update();
    }
}

void GameMenu::ButtonClickEventHandler(void* sender) {
    if (sender == playButton) {
        Setting* setting = Record();
        // The record is filled and saved before PlayAction, so the delegate already finds the new
        // choice there. Without a delegate the choice is still saved.
        setting->currentMap = mapMenu->GetSelectedMap();
        setting->selectedMode = modeMenu->GetSelectedGame();
        setting->Save();
        if (delegate) delegate->PlayAction(modeMenu->GetSelectedGame());
    } else if (sender == settingButton) {
        if (delegate) delegate->SettingAction(this);
    } else if (sender == avatarButton) {
        if (delegate) delegate->InfoAction(this);
    }
}

bool GameMenu::DidSelectMode(GamePlayMode mode) {
    // At most one flag is true. PLAY_GUNFIRE gives (false, true, false); PLAY_TRAIN or PLAY_COOP
    // gives three times false, and the cards show no result.
    mapMenu->ShowModeInfo(mode == PLAY_VS99, mode == PLAY_GUNFIRE, mode == PLAY_PROTECTOR);
    return true;
}

bool GameMenu::DidSelectMap(SceneMapEnum map) {
    if (delegate) delegate->DidSelectMap(map);  // the battle map changes behind the menu
    return true;
}

void GameMenu::Draw(GameGraphic* graphic) {
    if (!visible || !graphic) return;
    const MenuPanel::ScreenCamera screen(GAME_CONTEXT->camera, offset);
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, alpha);
    modeMenu->Draw(graphic);
    mapMenu->Draw(graphic);
    // Only the settings and play buttons get this tint; white is set again for the avatar and
    // badge. avatarButton is not drawn: it just takes touches where the avatar stands.
    graphic->SetColor(0.5f, 0.5f, 1, alpha);
    settingButton->Draw(graphic);
    playButton->Draw(graphic);
    graphic->SetColor(1, 1, 1, alpha);
    avatar->Draw(graphic);
    storeBadge->Draw(graphic);
    graphic->RestoreColor();
}
