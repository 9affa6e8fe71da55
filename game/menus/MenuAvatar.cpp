/*
 * Renders the head once into an offscreen canvas, so that later draws cost one sprite.
 * UpdateAvatar borrows the shared camera and colour and puts both back; Draw shows the canvas and
 * counts its own calls to time the glances, so the head keeps its pose while the menu is not
 * drawn.
 */
#include "game/menus/MenuAvatar.h"

#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

MenuAvatar::MenuAvatar(b2Vec2 position) {
    canvas = new GameCustomImage(CANVAS_PIXELS, CANVAS_PIXELS);
    // Hands the canvas to the sprite, which is why the destructor deletes the sprite alone.
    canvas->ownedBySprite = true;
    sprite = new GameSprite(canvas);
    sprite->position = position;
}

MenuAvatar::~MenuAvatar() { delete sprite; }

void MenuAvatar::UpdateAvatar(Ragdoll* ragdoll, float headWidth) {
    GameGraphic* graphic = GAME_CONTEXT ? GAME_CONTEXT->graphic : nullptr;
    GameCamera* camera = graphic ? graphic->camera : nullptr;
    RDSkin* skin = ragdoll ? ragdoll->GetSkin() : nullptr;
    // a canvas whose render target failed would send the head onto the screen
    if (!graphic || !camera || !skin || !canvas->IsUsable()) return;
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, 1);
    camera->BackupCamera();
    // The view must match the canvas, with the camera at the origin, so that a head drawn at (0,
    // 0) lands in its middle.
    camera->ChangeCameraView(CANVAS_PIXELS, CANVAS_PIXELS, 1);
    camera->position.Set(0, 0);
    camera->zoom = 1;
    camera->UpdateCamera();
    graphic->PushTargetDraw(canvas);
    skin->DrawAvartar(graphic, headWidth, b2Vec2(0, 0), true);
    graphic->PopTargetDraw();
    camera->RestoreCamera();
    graphic->RestoreColor();
}

void MenuAvatar::Draw(GameGraphic* graphic) {
    // The timer starts at 0, so the first draw already has a chance to turn; the next ones come at
    // draws 61 and 121.
    if (--avatarTimer <= 0) {
        avatarTimer = GLANCE_DRAWS;
        if (GameUtility::RandomInt(0, 2) == 0) sprite->flip = sprite->flip == FLIP_NONE ? FLIP_X : FLIP_NONE;
    }
    sprite->Draw(graphic);
}
