#include "game/menus/RevengeMenu.h"

#include "game/MenuActionDelegate.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

namespace {

GameImage* Image(const char* name) { return GAME_CONTEXT->imageManager->GetImageByName(name); }

}  // namespace

RevengeMenu::RevengeMenu(MenuActionDelegate* d) : delegate(d) {
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;
    const float size = 1.2f * buttonSize;
    giveUpButton = new GameButton(Image("game_images/menu/btn_giveup"), this);
    giveUpButton->SetWidth(size);
    giveUpButton->SetHeight(size);
    giveUpButton->SetPosition(b2Vec2(-10, 0));
    revengeButton = new GameButton(Image("game_images/menu/btn_revenge"), this);
    revengeButton->SetWidth(size);
    revengeButton->SetHeight(size);
    revengeButton->SetPosition(b2Vec2(10, 0));
    lifeIcon = new GameSprite(Image("game_images/menu/life"));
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

void RevengeMenu::Fade(float from, float to, int& tag) {
    if (showTag) actionManager->RemoveActionWithTag(showTag);
    if (hideTag) actionManager->RemoveActionWithTag(hideTag);
    showTag = hideTag = 0;
    ActionItemDef def;
    def.from = from;
    def.to = to;
    def.duration = FADE_TICKS;
    def.worldSpeed = false;
    tag = actionManager->AddAction(alpha, def, this);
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
        visible = false;
    }
}

void RevengeMenu::Update() {
    if (!visible) return;
    GameCamera* camera = GAME_CONTEXT->camera;
    camera->BackupCamera();
    camera->ResetCamera();
    if (!showTag && !hideTag) {
        giveUpButton->Update();
        revengeButton->Update();
    }
    camera->RestoreCamera();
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
    GameCamera* camera = GAME_CONTEXT->camera;
    camera->BackupCamera();
    camera->ResetCamera();
    graphic->BackupColor();
    graphic->SetColor(1, 0.75f, 0.25f, alpha);
    giveUpButton->Draw(graphic);
    revengeButton->Draw(graphic);
    graphic->SetColor(1, 0.5f, 0.5f, alpha);
    DrawLifeCount(graphic);
    graphic->RestoreColor();
    camera->RestoreCamera();
}
