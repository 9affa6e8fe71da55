/*
 * Keeps the linear mapping between world units and view pixels. UpdateCamera derives scale, offset
 * and visible world size from zoom, position and view size, then refreshes the fingers, so changed
 * inputs count only once it has run.
 */
#include "shell/GameCamera.h"

#include "shell/GameGlobals.h"
#include "shell/GameInput.h"

void GameCamera::InitGameCamera(int w, int h, GameInput* in) {
    position.Set(0, 0);
    zoom = 1;
    viewWidth = w;
    viewHeight = h;
    worldScale = INVERT_WORLD_SCALE;
    input = in;
    UpdateCamera();
}

void GameCamera::UpdateCamera() {
    scale = zoom * INVERT_WORLD_RATIO * worldScale;
    // Puts position at the middle of the view, using the scale just computed: for 800 x 480 and
    // position (0, 0) the offset is (-400, -240), so the world origin lands on pixel (400, 240).
    offset = scale * position + b2Vec2(-0.5f * static_cast<float>(viewWidth), -0.5f * static_cast<float>(viewHeight));
    viewWorldWidth = static_cast<float>(viewWidth) / scale;
    viewWorldHeight = static_cast<float>(viewHeight) / scale;
    UpdateCoordinatesInput();
}

void GameCamera::UpdateCoordinatesInput() {
    if (!input) return;
    for (Finger& f : input->fingers) f.worldPosition = ConvertScreenToWorld(f.position);
}

b2Vec2 GameCamera::ConvertScreenToWorld(b2Vec2 p) const { return (1.0f / scale) * (p + offset); }

b2Vec2 GameCamera::ConvertWorldToScreen(b2Vec2 p) const { return scale * p - offset; }

void GameCamera::ResetCamera() {
    position.Set(0, 0);
    zoom = 1;
    UpdateCamera();
}

void GameCamera::BackupCamera() { stack.push_back({zoom, position, viewWidth, viewHeight, worldScale}); }

void GameCamera::RestoreCamera() {
    if (stack.empty()) return;
    StructCameraData d = stack.back();
    stack.pop_back();
    zoom = d.zoom;
    position = d.centre;
    viewWidth = d.viewWidth;
    viewHeight = d.viewHeight;
    worldScale = d.worldScale;
    UpdateCamera();
}

// Overwrites the oldest save, so the outermost RestoreCamera returns to the present state.
void GameCamera::ApplyCurrentStateToRoot() {
    if (stack.empty()) return;
    stack.front() = {zoom, position, viewWidth, viewHeight, worldScale};
}

void GameCamera::ChangeCameraView(int w, int h, float ws) {
    viewWidth = w;
    viewHeight = h;
    worldScale = ws;
    UpdateCamera();
}
