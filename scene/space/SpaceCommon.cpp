/*
 * Gives the backdrop's collections their colours, camera values, sprites and sideways edge tests.
 * Inputs that don't fit fall back instead of failing: rolls are clamped, a missing camera reads as
 * 0, and without an image manager the sprite is built on a null image. Both edge tests take x as a
 * centre, so half the size is added or taken off before comparing with the area's borders.
 */
#include "scene/space/SpaceCommon.h"

#include <cmath>

#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

const float kSpaceTints[10][3] = {
    {1, 0.3f, 1},          {1, 1, 0.25f},        {1, 0.4f, 0.4f},   {1, 1, 1},
    {0.38f, 0.87f, 0.29f}, {0.3f, 0.77f, 0.95f}, {1, 0.75f, 0.31f}, {0.69f, 0.75f, 0.77f},
    {0.63f, 0.49f, 0.46f}, {0.5f, 0.35f, 0.73f},
};

const float kStarTints[10][3] = {
    {0.75f, 0, 0.75f}, {0.75f, 0.75f, 0}, {0.5f, 0.5f, 1},      {1, 0.5f, 0.5f},       {0.75f, 0, 0},
    {0, 0.75f, 0},     {0, 0, 0.75f},     {0.39f, 0.46f, 0.3f}, {0.04f, 0.49f, 0.55f}, {0.59f, 0.3f, 0.47f},
};

GameColor FromTable(const float (&table)[10][3], int roll) {
    const int i = roll < 0 ? 0 : (roll > 9 ? 9 : roll);
    return GameColor(table[i][0], table[i][1], table[i][2], 1);
}

}  // namespace

GameColor SpaceTint(int roll) { return FromTable(kSpaceTints, roll); }
GameColor RandomSpaceTint() { return SpaceTint(GameUtility::RandomInt(0, 9)); }
GameColor SpaceStarTint(int roll) { return FromTable(kStarTints, roll); }

GameCamera* SpaceCamera() { return GAME_CONTEXT ? GAME_CONTEXT->camera : nullptr; }

float SpaceCameraX() {
    const GameCamera* camera = SpaceCamera();
    return camera ? camera->position.x : 0.0f;
}

float SpaceViewHeight() {
    const GameCamera* camera = SpaceCamera();
    return camera ? camera->viewWorldHeight : 0.0f;
}

GameSprite* NewSpaceSprite(const std::string& name) {
    GameImage* image =
        GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
    return new GameSprite(image);
}

void ScaleSpriteToWidth(GameSprite* sprite, float width) {
    // Written as "not greater than zero", the test also turns away a NaN width.
    if (!sprite || !(sprite->baseWidth > 0)) return;
    sprite->SetScale(width / sprite->baseWidth);
}

float WrapAroundCamera(float x, float size, float cameraX, float areaWidth) {
    // With an area of 100, a size of 10 and the camera at 0, the period is 110. At x = -300 the
    // right edge is 245 short of the area, so 3 periods bring x to 30.
    const float period = areaWidth + size;
    if (!(period > 0)) return x;
    const float left = cameraX - areaWidth / 2, right = cameraX + areaWidth / 2;
    if (x + size / 2 < left) {
        // the fewest periods that bring it back over the left edge
        const float n = std::ceil((left - (x + size / 2)) / period);
        x += (n > 1 ? n : 1) * period;
    } else if (x - size / 2 > right) {
        const float n = std::ceil(((x - size / 2) - right) / period);
        x -= (n > 1 ? n : 1) * period;
    }
    return x;
}

bool PastFarSide(float x, float size, float vx, float cameraX, float areaWidth) {
    // A figure with vx = 0 is tested against the right border.
    if (vx < 0) return x + size / 2 < cameraX - areaWidth / 2;
    return x - size / 2 > cameraX + areaWidth / 2;
}
