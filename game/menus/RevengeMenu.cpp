/*
 * Runs an offer of two buttons above a row of life icons and fades it in and out. Show and Hide
 * start a tween of alpha through Fade; while its tag is set Update leaves the buttons alone, and
 * DidFinishAction clears the tag and, after a fade-out, hides the menu. Clicks arrive in
 * ButtonClickEventHandler, which tells the buttons apart by address and passes the choice to the
 * delegate.
 */
#include "game/menus/RevengeMenu.h"

#include "game/MenuActionDelegate.h"
#include "game/menus/MenuPanel.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"

RevengeMenu::RevengeMenu(MenuActionDelegate* d) : delegate(d) {
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;
    const float size = 1.2f * buttonSize;
    giveUpButton = MenuPanel::NewButton("game_images/menu/btn_giveup", this, size, b2Vec2(-10, 0));
    revengeButton = MenuPanel::NewButton("game_images/menu/btn_revenge", this, size, b2Vec2(10, 0));
    lifeIcon = new GameSprite(MenuPanel::Image("game_images/menu/life"));
    // The proportions must be read before the width is overwritten below; an image without width
    // counts as square.
    const float aspect = lifeIcon->width > 0 ? lifeIcon->height / lifeIcon->width : 1;
    lifeIcon->width = LIFE_ICON_WIDTH;
    lifeIcon->height = LIFE_ICON_WIDTH * aspect;
}

RevengeMenu::~RevengeMenu() {
    delete actionManager;
    delete giveUpButton;
    delete revengeButton;
    delete lifeIcon;
}

// Stops whichever fade is running first, so that two tweens never pull alpha in opposite
// directions. The new tag goes into the caller's showTag or hideTag, which DidFinishAction
// compares.
void RevengeMenu::Fade(float from, float to, int& tag) {
    MenuPanel::StopTween(actionManager, showTag);
    MenuPanel::StopTween(actionManager, hideTag);
    tag = actionManager->AddAction(alpha, ActionItemDef::PlainTween(EASE_LINEAR, from, to, FADE_TICKS), this);
}

void RevengeMenu::Show(int lives) {
    lifeCount = lives;
    visible = true;
    Fade(0, 1, showTag);
}

void RevengeMenu::Hide() {
    if (!visible) return;  // nothing to fade
    Fade(alpha, 0, hideTag);
}

void RevengeMenu::DidFinishAction(int tag) {
    if (tag == showTag) {
        showTag = 0;
    } else if (tag == hideTag) {
        hideTag = 0;
        // Cleared only now, since Draw returns early once visible is false and the fade-out would
        // not be seen.
        visible = false;
    }
}

void RevengeMenu::Update() {
    if (!visible) return;
    const MenuPanel::ScreenCamera screen(GAME_CONTEXT->camera);
    if (!showTag && !hideTag) {
        giveUpButton->Update();
        revengeButton->Update();
    }
}

void RevengeMenu::ButtonClickEventHandler(void* sender) {
    if (!delegate) return;
    if (sender == giveUpButton)
        delegate->GiveUpAction();
    else if (sender == revengeButton)
        delegate->RevengeAction();
}

b2Vec2 RevengeMenu::LifeIconCentre(int i) const {
    const b2Vec2 b = revengeButton->GetPosition();
    const float n = static_cast<float>(lifeCount);
    // The row is 4n - 1 wide (icons of 3, gaps of 1) and centred on the button; 1.5 is half an
    // icon. With 2 lives the offsets from b.x are 1.5 - 3.5 = -2 and, one spacing on, +2.
    const float x = b.x + 1.5f - (LIFE_SPACING * n - 1) / 2 + LIFE_SPACING * static_cast<float>(i);
    const float y = b.y - revengeButton->GetHeight() / 2 - lifeIcon->height / 2 - 1;
    return b2Vec2(x, y);
}

void RevengeMenu::DrawLifeCount(GameGraphic* graphic) {
    for (int i = 0; i < lifeCount; ++i) {
        lifeIcon->position = LifeIconCentre(i);
        lifeIcon->Draw(graphic);
    }
}

void RevengeMenu::Draw(GameGraphic* graphic) {
    if (!visible || !graphic) return;
    const MenuPanel::ScreenCamera screen(GAME_CONTEXT->camera);
    graphic->BackupColor();
    graphic->SetColor(1, 0.75f, 0.25f, alpha);
    giveUpButton->Draw(graphic);
    revengeButton->Draw(graphic);
    graphic->SetColor(1, 0.5f, 0.5f, alpha);
    DrawLifeCount(graphic);
    graphic->RestoreColor();
}
