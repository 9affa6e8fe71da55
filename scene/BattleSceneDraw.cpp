/*
 * Renders the stage by moving one camera between two frames: the sky is drawn lifted by the
 * travelled distance, the map and the delegate's layers at the camera's own place, lowered while
 * hovering. Each move is paired with a backup and a restore, and these nest when the fade is drawn
 * during a hover. With an effect and a usable texture, the scene goes into the texture first and
 * is then drawn through the effect.
 */
#include "scene/BattleScene.h"
#include "scene/BattleSceneDelegate.h"
#include "scene/space/SpaceSky.h"
#include "shell/GameCamera.h"
#include "shell/GameCustomImage.h"
#include "shell/GameEffect.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"

namespace {

// Runs draw with the camera moved up by dy, then puts it back.
template <class F>
void Lifted(GameCamera* camera, float dy, F draw) {
    if (!camera) {
        draw();
        return;
    }
    camera->BackupCamera();
    camera->position.y += dy;
    camera->UpdateCamera();
    draw();
    camera->RestoreCamera();
}

}  // namespace

void BattleScene::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    // Decided once, so that the push and the pop stay paired.
    const bool blurred = effect && blurTexture && blurTexture->IsUsable();
    if (blurred) graphic->PushTargetDraw(blurTexture);
    DrawScene(graphic);
    if (blurred) DrawBlurred(graphic);
}

void BattleScene::DrawScene(GameGraphic* graphic) {
    DrawBackground(graphic);
    const bool lowered = hovering && camera;
    if (lowered) {
        camera->BackupCamera();
        // A lower camera shows the map higher: an offset of 3 raises it by 3 world units.
        camera->position.y -= hoverOffset;
    }
    // Makes the lowered position take effect before the layers are drawn.
    if (camera) camera->UpdateCamera();
    if (delegate) delegate->PreDrawLayer(graphic);
    if (map) map->Draw(graphic);
    if (delegate) delegate->SufDrawLayer(graphic);
    DrawFadeBackgroundIfNeeded(graphic);
    if (lowered) camera->RestoreCamera();
}

void BattleScene::DrawBackground(GameGraphic* graphic) {
    Lifted(camera, travelled, [&] { Sky().Draw(graphic); });
}

void BattleScene::DrawFadeBackgroundIfNeeded(GameGraphic* graphic) {
    if (!mapChangeTag) return;
    // While hovering the camera is lowered by the hover offset here: lift it back so the
    // fading copy lies exactly over the backdrop behind the map.
    Lifted(camera, travelled + (hovering ? hoverOffset : 0), [&] {
        graphic->BackupColor();
        graphic->SetColor(1, 1, 1, background->alpha);
        background->DrawCoverCamera(graphic, true, true);
        graphic->RestoreColor();
    });
}

void BattleScene::DrawBlurred(GameGraphic* graphic) {
    // Popped first, or the texture would be drawn into itself.
    graphic->PopTargetDraw();
    const b2Vec2 at = camera ? camera->position : b2Vec2(0, 0);
    const float w = camera ? camera->viewWorldWidth : 0, h = camera ? camera->viewWorldHeight : 0;
    effect->DrawThrough(graphic, blurTexture, at, w, h);
}
