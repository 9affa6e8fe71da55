/*
 * Draws a zigzag between a moving start and a fixed end. Update keeps the start current and counts
 * down to the next UpdateLightningPoint, which places the three inner points; between renewals
 * those stay put in the world while the start moves. Draw adds its jitter to copies, so the stored
 * zigzag does not wander from frame to frame.
 */
#include "items/effects/LightningFireAura.h"

#include <algorithm>

#include "items/effects/AuraDrawing.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr int RENEW_EVERY = 9;
constexpr float BOLT_HEIGHT = 4;
constexpr float CRACKLE_HEIGHT = 5;
constexpr float MAX_AMPLITUDE = 4;
}  // namespace

LightningFireAura::LightningFireAura(const b2Vec2& s, const b2Vec2& e)
    : boltSprite(AuraDrawing::MakeSprite("game_images/rdworld/lightning")),
      glowSprite(AuraDrawing::MakeSprite("game_images/rdworld/particle")),
      crackleSprite(AuraDrawing::MakeSprite("game_images/rdworld/lightning_aura")),
      start(s),
      end(e) {
    for (b2Vec2& p : points) p = s;
}

LightningFireAura::~LightningFireAura() {
    delete boltSprite;
    delete glowSprite;
    delete crackleSprite;
}

void LightningFireAura::Update(const b2Vec2& s) {
    start = s;
    if (countdown > 0) {
        // The cast drops the fraction, so a frame factor above 0 and up to 1 takes off one whole
        // step: 9 - 0.5 gives 8.
        countdown = static_cast<int>(static_cast<float>(countdown) - GameContext::FrameFactor());
    } else {
        countdown = RENEW_EVERY;
        UpdateLightningPoint();
    }
}

void LightningFireAura::UpdateLightningPoint() {
    points[0] = start;
    b2Vec2 d = end - start;
    const float length = d.Normalize();  // (0, 0) for a bolt without length
    const b2Vec2 normal(-d.y, d.x);
    const b2Vec2 mid = 0.5f * (start + end);
    const float amplitude = std::min(MAX_AMPLITUDE, 0.08f * length);
    // The three ranges follow each other along the bolt, so the zigzag never doubles back. A bolt
    // 20 long gets its points 4 to 8, 8 to 12 and 12 to 16 from the start, each up to 1.6 aside.
    const float along[3][2] = {{-0.3f, -0.1f}, {-0.1f, 0.1f}, {0.1f, 0.3f}};
    for (int i = 0; i < 3; ++i) {
        points[i + 1] = mid + GameUtility::RandomFloat(along[i][0] * length, along[i][1] * length) * d +
                        GameUtility::RandomFloat(-amplitude, amplitude) * normal;
    }
}

void LightningFireAura::DrawLightning(GameGraphic* graphic, GameSprite* sprite, const b2Vec2& a, const b2Vec2& b) {
    AuraDrawing::DrawBolt(graphic, sprite, a, b);
}

void LightningFireAura::Draw(GameGraphic* graphic) {
    if (countdown == -1 || !graphic) return;
    points[0] = start;

    boltSprite->height = BOLT_HEIGHT;
    const float jitter = 0.2f + 0.3f * WORLD_SPEED_RATIO;
    b2Vec2 path[POINT_COUNT + 1];
    // The two ends take no jitter, so the bolt stays fixed to the hand and the struck point.
    path[0] = start;
    for (int i = 1; i < POINT_COUNT; ++i) path[i] = points[i] + jitter * AuraDrawing::RandomDirection();
    path[POINT_COUNT] = end;
    for (int i = 0; i < POINT_COUNT; ++i) DrawLightning(graphic, boltSprite, path[i], path[i + 1]);

    crackleSprite->height = CRACKLE_HEIGHT;
    const float c = graphic->color.a;
    b2Vec2 r[3];
    // At full alpha these are 2 to 3.5 long, and they shrink towards 0.5 as the drawing colour
    // fades. Both ends of the bolt share the same three.
    for (b2Vec2& v : r) v = (0.5f + c * GameUtility::RandomFloat(1.5f, 3)) * AuraDrawing::RandomDirection();
    DrawLightning(graphic, crackleSprite, end, end + r[0]);
    DrawLightning(graphic, crackleSprite, end + r[1], end + r[2]);
    DrawLightning(graphic, crackleSprite, start, start + r[0]);
    DrawLightning(graphic, crackleSprite, start + r[1], start + r[2]);

    graphic->BackupColor();
    graphic->SetColor(0.45f, 0.57f, 0.78f, 0.5f * c);
    glowSprite->width = glowSprite->height = 15 + GameUtility::RandomFloat(0, 10);
    glowSprite->Update(end, 0);
    glowSprite->Draw(graphic);
    graphic->RestoreColor();
}
