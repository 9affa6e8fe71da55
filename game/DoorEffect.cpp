/*
 * Loads a door and a logo picture, then fades both out through one shared alpha.
 * DoOpenScreenEffect starts the fade and keeps its tag, Draw paints only while that tag is set,
 * and DidFinishAction clears the tag and tells the delegate.
 */
#include "game/DoorEffect.h"

#include "game/DoorEffectDelegate.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

namespace {

// A sprite that owns its picture, or null when the picture is missing.
GameSprite* OwnedSprite(const char* name) {
    GameImage* image = GAME_CONTEXT->imageManager->LoadImage(name);
    if (!image) return nullptr;
    // The picture was loaded for this sprite alone, so it goes with the sprite when that is
    // deleted.
    image->ownedBySprite = true;
    return new GameSprite(image);
}

}  // namespace

DoorEffect::DoorEffect(DoorEffectDelegate* d) : actionManager(new GameActionManager()), delegate(d) {
    door = OwnedSprite("game_images/door_bg");
    if (door) {
        door->width = WORLD_WIDTH;
        door->height = WORLD_HEIGHT;
    }
    logo = OwnedSprite("game_images/logo");
    // A picture 60 wide gets scale 30 / 60 = 0.5; one without a width keeps its own scale.
    if (logo && logo->baseWidth > 0) logo->SetScale(LOGO_WIDTH / logo->baseWidth);
}

DoorEffect::~DoorEffect() {
    delete actionManager;
    delete door;
    delete logo;
}

void DoorEffect::DoOpenScreenEffect() {
    // Two fades must not drive alpha together.
    if (fadeTag) actionManager->RemoveActionWithTag(fadeTag);
    alpha = 1;
    opening = true;
    ActionItemDef def;
    def.type = EASE_SPEED_UP;
    def.from = 1;
    def.to = 0;
    def.duration = OPEN_TICKS;
    def.worldSpeed = false;
    fadeTag = actionManager->AddAction(alpha, def, this);
}

void DoorEffect::Draw(GameGraphic* graphic) {
    if (fadeTag <= 0) return;
    GameCamera* camera = GAME_CONTEXT->camera;
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, alpha);
    camera->BackupCamera();
    camera->ResetCamera();
    if (door) door->Draw(graphic);
    if (logo) logo->Draw(graphic);
    camera->RestoreCamera();
    graphic->RestoreColor();
}

void DoorEffect::DidFinishAction(int tag) {
    if (tag != fadeTag) return;
    opening = false;
    // Cleared before the callback, so a fade that the delegate starts there keeps its new tag.
    fadeTag = 0;
    if (delegate) delegate->DoorEffectDidOpen();
}
