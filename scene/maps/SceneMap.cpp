/*
 * Draws the delegate's backdrop, faded, with the camera and colour changed for that one draw only.
 */
#include "scene/maps/SceneMap.h"

#include "scene/maps/SceneMapDelegate.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"

namespace {

constexpr float FADED_BACKDROP_ALPHA = 0.35f;

}  // namespace

void SceneMap::DrawFadedBackground(GameGraphic* graphic, float lift) {
    if (!delegate || !graphic || !graphic->camera) return;
    GameSprite* backdrop = delegate->GetSceneBackground();
    if (!backdrop) return;
    GameCamera* camera = graphic->camera;
    camera->BackupCamera();
    // The move is relative, so without the restore below the lift would remain in the camera for
    // whatever is drawn next.
    camera->position.y += lift;
    camera->UpdateCamera();
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, FADED_BACKDROP_ALPHA);
    backdrop->DrawCoverCamera(graphic, true, true);
    graphic->RestoreColor();
    camera->RestoreCamera();
}
