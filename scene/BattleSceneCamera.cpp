#include <algorithm>
#include <cmath>

#include "scene/BattleScene.h"
#include "shell/GameCamera.h"

namespace {

constexpr float FOLLOW_SHARE = 0.15f;  // of the view: the dead zone's half size
constexpr float MIN_Y_SHARE = 0.2f;    // of the view: how far the lowest view sits above the start

// The shift that brings [lo, hi] back into the zone along one axis: the two overhangs have
// the same sign only when the box sticks out on one side.
float Shift(float d1, float d2) {
    if (d1 * d2 <= 0) return 0;
    return d1 < 0 ? d1 : d2;
}

}  // namespace

void BattleScene::UpdateCurrentCamera() {
    if (!camera) return;
    camera->zoom = zoom;
    camera->position = cameraPosition;
    camera->UpdateCamera();
    camera->ApplyCurrentStateToRoot();
}

void BattleScene::UpdateCameraLimit() {
    const float w = camera ? camera->viewWorldWidth : 0, h = camera ? camera->viewWorldHeight : 0;
    cameraMaxX = std::max(0.0f, (mapWidth - w) / 2);
    cameraMinX = -cameraMaxX;
    cameraMaxY = std::max(0.0f, (mapHeight - h) / 2);
    cameraMinY = std::max(startPoint.y + MIN_Y_SHARE * h, -cameraMaxY);
}

void BattleScene::TrimCameraPosition() {
    // The upper limit wins when the limits cross.
    if (cameraPosition.x > cameraMaxX)
        cameraPosition.x = cameraMaxX;
    else if (cameraPosition.x < cameraMinX)
        cameraPosition.x = cameraMinX;
    if (cameraPosition.y > cameraMaxY)
        cameraPosition.y = cameraMaxY;
    else if (cameraPosition.y < cameraMinY)
        cameraPosition.y = cameraMinY;
}

void BattleScene::SetZoom(float z) {
    // A zoom of 0 or below (a damaged settings file) would leave the camera without a view.
    if (std::isfinite(z) && z > 0) zoom = z;
    UpdateCurrentCamera();
    UpdateCameraLimit();
    TrimCameraPosition();
    UpdateCurrentCamera();
    const float w = camera ? camera->viewWorldWidth : 0, h = camera ? camera->viewWorldHeight : 0;
    followMargin.Set(FOLLOW_SHARE * w, FOLLOW_SHARE * h);
}

void BattleScene::UpdateCameraPosition(const b2Vec2& lower, const b2Vec2& upper) {
    const b2Vec2 c = cameraPosition;
    if (2 * followMargin.x < upper.x - lower.x) {
        followMargin.x = std::max(std::fabs(upper.x - c.x), std::fabs(lower.x - c.x)) + 1;
        return;
    }
    if (2 * followMargin.y < upper.y - lower.y) {
        followMargin.y = std::max(std::fabs(upper.y - c.y), std::fabs(lower.y - c.y)) + 1;
        return;
    }
    const b2Vec2 d1 = lower - (c - followMargin), d2 = upper - (c + followMargin);
    const b2Vec2 shift(Shift(d1.x, d2.x), Shift(d1.y, d2.y));
    if (shift.x == 0 && shift.y == 0) return;
    cameraPosition += shift;
    TrimCameraPosition();
    UpdateCurrentCamera();
}
