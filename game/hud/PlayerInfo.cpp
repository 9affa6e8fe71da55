/*
 * Lays out the player's panel once in the constructor and redraws it from live values. The bars
 * are placed relative to infoBar, which serves only as a measuring frame. Draw switches to the
 * reset camera, then paints the backdrop, the avatar, three bars sharing one polygon and text
 * buffer, and the coin count. Experience, level and coins come from the settings record, hurt time
 * and energy from the player's bone, so a missing source must be handled at each read.
 */
#include "game/hud/PlayerInfo.h"

#include <cmath>
#include <cstdio>

#include "game/hud/AvatarInfo.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"

namespace {

GameImage* Picture(const char* name) {
    return GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
}

// part / whole within 0 .. 1; a whole of 0 or less (a next-level score of 0) is a full bar.
float Fill(float part, float whole) {
    // Written as a negation so that a NaN whole also takes this branch. Otherwise 30 of 120 gives
    // 0.25.
    if (!(whole > 0)) return 1;
    const float f = part / whole;
    // The NaN test is needed because fmin(NaN, 1) returns 1, which would show a full bar.
    return std::isnan(f) ? 0 : std::fmax(0.0f, std::fmin(f, 1.0f));
}

}  // namespace

PlayerInfo::PlayerInfo(Ragdoll* player)
    : background(new GameSprite(Picture("game_images/info/battle_info_bg"))),
      avatar(new AvatarInfo(player, b2Vec2(-WORLD_WIDTH / 2 + 5.5f, WORLD_HEIGHT / 2 - 5.5f), 7)),
      coinIcon(new GameSprite(Picture("game_images/rdworld/coin"))),
      infoBar(new GameSprite(Picture("game_images/info/info_bar"))),
      expBar(new GameSprite(Picture("game_images/info/epx_progress"))),
      hurtBar(new GameSprite(Picture("game_images/info/hur_progress"))),
      staminaBar(new GameSprite(Picture("game_images/info/sta_progress"))),
      setting(GAME_CONTEXT ? dynamic_cast<Setting*>(GAME_CONTEXT->setting) : nullptr),
      polygon(4) {
    background->width = 39;
    background->height = 13.5f;
    // The centre is half the width and half the height in from the corner, so the backdrop touches
    // both screen edges.
    background->position.Set(-WORLD_WIDTH / 2 + 19.5f, WORLD_HEIGHT / 2 - 6.75f);
    coinIcon->width = coinIcon->height = 2.4f;

    // Scales the frame to a height of 6, for example 0.5 for a base height of 12. The frame must
    // be scaled and positioned before the PlaceBar calls, which read its scale, size and position.
    const float frameScale = infoBar->baseHeight > 0 ? 6 / infoBar->baseHeight : 1;
    infoBar->SetScale(frameScale);
    infoBar->position = avatar->position + b2Vec2(4 + infoBar->width / 2, 0.5f);
    PlaceBar(expBar, b2Vec2(6, 3), true);
    PlaceBar(hurtBar, b2Vec2(14, 39), false);
    PlaceBar(staminaBar, b2Vec2(4, 56), false);
}

PlayerInfo::~PlayerInfo() {
    for (GameSprite* s : {background, coinIcon, infoBar, expBar, hurtBar, staminaBar}) delete s;
    delete avatar;
}

void PlayerInfo::PlaceBar(GameSprite* bar, b2Vec2 pixel, bool fromTop) {
    const b2Vec2 scale = infoBar->GetScale();
    bar->SetScale(scale.x, scale.y);
    const b2Vec2 topLeft = infoBar->position + b2Vec2(-infoBar->width / 2, infoBar->height / 2);
    // Picture pixels count downwards from the top-left while world y grows upwards, hence the
    // minus sign on y.
    const b2Vec2 corner = topLeft + b2Vec2(pixel.x * WORLD_RATIO * scale.x, -pixel.y * WORLD_RATIO * scale.y);
    bar->position = corner + b2Vec2(bar->width / 2, fromTop ? -bar->height / 2 : bar->height / 2);
}

void PlayerInfo::Update() { avatar->Update(); }

void PlayerInfo::Draw(GameGraphic* graphic) {
    // Returns before anything is backed up, so each backup below has its matching restore.
    if (!graphic || !graphic->camera) return;
    graphic->camera->BackupCamera();
    graphic->camera->ResetCamera();
    graphic->BackupColor();
    graphic->SetColor(0, 0, 0, 0.06f);
    background->Draw(graphic);
    graphic->SetColor(1, 1, 1, 1);
    avatar->Draw(graphic);
    DrawExpProgress(graphic);
    DrawHurtProgress(graphic);
    DrawStaminaProgress(graphic);

    graphic->SetColor(0.7f, 0.5f, 0, 0.75f);
    graphic->SetFont("Chalkduster.ttf", 2);
    std::snprintf(text, sizeof text, "%d", setting ? setting->coins : 0);
    const b2Vec2 at = staminaBar->position + b2Vec2(-1.4f, -staminaBar->height / 2 - 1.5f);
    graphic->DrawString(text, at, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    // Must follow DrawString, whose text width it reads. A count 3 wide puts the icon's centre 0.4
    // + 5.4 / 2 = 3.1 to the right, leaving a gap of 0.4 between the text and the icon, which is
    // 2.4 wide.
    coinIcon->position = at + b2Vec2(0.4f + (graphic->GetLatestTextWidth() + 2.4f) / 2, 0);
    graphic->SetColor(0.85f, 0.75f, 0, 0.75f);
    coinIcon->Draw(graphic);
    graphic->RestoreColor();
    graphic->camera->RestoreCamera();
}

void PlayerInfo::DrawBar(GameGraphic* graphic, GameSprite* bar, float fill, float r, float g, float b, float a) {
    graphic->SetColor(0.5f, 0.5f, 0.5f, 0.1f);
    bar->Draw(graphic);
    if (!(fill > 0)) return;
    // Corners are relative to the bar's centre: a width of 10 filled to 0.3 runs from -5 to -2.
    const float left = -bar->width / 2, right = left + fill * bar->width, half = bar->height / 2;
    polygon[0].Set(left, -half);
    polygon[1].Set(right, -half);
    polygon[2].Set(right, half);
    polygon[3].Set(left, half);
    graphic->SetColor(r, g, b, a);
    bar->DrawPolygon(graphic, polygon);
}

void PlayerInfo::DrawExpProgress(GameGraphic* graphic) {
    const int experience = setting ? setting->experience : 0, next = setting ? setting->nextLevelScore : 0;
    DrawBar(graphic, expBar, Fill(static_cast<float>(experience), static_cast<float>(next)), 0.8f, 0.5f, 0.9f, 0.5f);
    graphic->SetColor(0.8f, 0.5f, 0.9f, 1);
    graphic->SetFont("Chalkduster.ttf", 2);
    std::snprintf(text, sizeof text, "%d", setting ? setting->level : 0);
    graphic->DrawString(text, expBar->position + b2Vec2(0.5f + expBar->width / 2, 0), 0, TEXT_HALIGN_LEFT,
                        TEXT_VALIGN_CENTER);
    graphic->SetFont("Chalkduster.ttf", 1.7f);
    // Two 32-bit numbers and the separator take at most 25 characters, so they fit the buffer of
    // 32.
    std::snprintf(text, sizeof text, "%d - %d", experience, next);
    graphic->DrawString(text, expBar->position + b2Vec2(0, expBar->height / 2), 0, TEXT_HALIGN_CENTER,
                        TEXT_VALIGN_BOTTOM);
}

// Remembers the time at the last blow as the full span, since the bone gives only what remains. A
// jump from 0 to 40 sets the span to 40 and empties the bar; at 10 left it is 30 / 40 = 0.75 full,
// at 0 full. The comparison is made here and not in Update, so it advances once per draw.
void PlayerInfo::DrawHurtProgress(GameGraphic* graphic) {
    Ragdoll* player = avatar->ragdoll;
    float hurting = player && player->GetBone() ? player->GetBone()->GetHurtingTime() : 0;
    // Bounded before the cast, because converting a NaN or a float beyond int's range is
    // undefined.
    hurting = std::isnan(hurting) ? 0 : std::fmax(0.0f, std::fmin(hurting, 1e9f));
    const int t = static_cast<int>(hurting);
    if (t > lastHurtingTime) hurtSpan = t;  // a new blow: the bar empties and refills from here
    lastHurtingTime = t;
    DrawBar(graphic, hurtBar, Fill(static_cast<float>(hurtSpan - t), static_cast<float>(hurtSpan)), 0.8f, 0.8f, 0.3f,
            0.5f);
}

void PlayerInfo::DrawStaminaProgress(GameGraphic* graphic) {
    Ragdoll* player = avatar->ragdoll;
    const RDBone* bone = player ? player->GetBone() : nullptr;
    // Without a bone the bar is empty, whereas a bone whose maximum is 0 gets a full one from
    // Fill.
    DrawBar(graphic, staminaBar, bone ? Fill(bone->GetEnergy(), bone->GetEnergyMax()) : 0, 0.3f, 0.8f, 0.9f, 0.5f);
}
