/*
 * Holds the steps that the start menu and the battle menu share. ScreenCamera brackets touching
 * and drawing, and Slide with StopTween handles a panel's movement. The functions keep no state:
 * offset, shown flag and tags belong to the panel and are changed through references, so they must
 * outlive the tween that writes them.
 */
#include "game/menus/MenuPanel.h"

#include "shell/GameActionManager.h"
#include "shell/GameButton.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

MenuPanel::ScreenCamera::ScreenCamera(GameCamera* c) : camera(c) {
    camera->BackupCamera();
    camera->ResetCamera();
}

// The first constructor saves the camera before it is moved. Moving the camera by offset shifts
// the picture the opposite way.
MenuPanel::ScreenCamera::ScreenCamera(GameCamera* c, b2Vec2 offset) : ScreenCamera(c) {
    camera->position = offset;
    camera->UpdateCamera();
}

// Restoring here also covers early returns in the caller's scope.
MenuPanel::ScreenCamera::~ScreenCamera() { camera->RestoreCamera(); }

GameImage* MenuPanel::Image(const char* name) { return GAME_CONTEXT->imageManager->GetImageByName(name); }

GameButton* MenuPanel::NewButton(const char* image, GameButtonDelegate* delegate, float size, b2Vec2 at) {
    auto* b = new GameButton(Image(image), delegate);
    Place(b, size, at);
    return b;
}

void MenuPanel::Place(GameButton* button, float size, b2Vec2 at) {
    button->SetWidth(size);
    button->SetHeight(size);
    button->SetPosition(at);
}

GameSprite* MenuPanel::NewStoreBadge(b2Vec2 avatarAt) {
    auto* badge = new GameSprite(Image("game_images/menu/btn_store"));
    badge->width = badge->height = 3.5f;
    // Relative to the avatar's centre the badge spans 0.25 to 3.75 in x and -4.75 to -1.25 in y,
    // inside the avatar button's 5 units each way.
    badge->position = avatarAt + b2Vec2(2, -3);
    return badge;
}

int MenuPanel::Slide(GameActionManager* manager, b2Vec2& offset, b2Vec2 target, bool animated, float ticks, bool& shown,
                     ActionItemDelegate* delegate) {
    if (!animated) {
        // A slide still running would overwrite this, so callers stop theirs first.
        offset = target;
        shown = InPlace(target);
        return 0;
    }
    // Also true for a slide out of place, or the panel would vanish before moving. The slide
    // starts from the current offset, so an interrupted one continues without a jump.
    shown = true;
    return manager->AddAction(offset, ActionItemDef::PlainTween(EASE_SLOW_DOWN, offset, target, ticks), delegate);
}

void MenuPanel::StopTween(GameActionManager* manager, int& tag) {
    if (tag) manager->RemoveActionWithTag(tag);
    // The menus read a nonzero tag as a running tween; left set, it would keep them from taking
    // touches.
    tag = 0;
}
