/*
 * Works out the visible half sizes from the world size and the camera's zoom: at zoom 2 they are
 * half as large.
 */
#include "scene/entities/SceneView.h"

#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"

SceneView SceneView::Current() {
    SceneView view = AtZoomOne();
    const GameCamera* camera = GAME_CONTEXT ? GAME_CONTEXT->camera : nullptr;
    if (!camera) return view;
    view.centre = camera->position;
    // A zoom of zero or less leaves the zoom 1 size but keeps the camera's centre.
    if (camera->zoom > 0) {
        view.halfWidth /= camera->zoom;
        view.halfHeight /= camera->zoom;
    }
    return view;
}

SceneView SceneView::AtZoomOne() {
    SceneView view;
    view.halfWidth = WORLD_WIDTH * 0.5f;
    view.halfHeight = WORLD_HEIGHT * 0.5f;
    return view;
}

