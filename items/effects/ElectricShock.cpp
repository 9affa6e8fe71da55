/*
 * Draws flickering lightning between parts of a fighter's body for as long as the fighter is
 * hurting. InitLightning collects the parts and a shuffled order of indexes; Update ends the
 * effect or reshuffles, and Draw runs the flicker and lays two chains of bolts through the first
 * six places of that order. Both go through FollowBody before they touch a part, since the stored
 * pointers belong to one particular body.
 */
#include "items/effects/ElectricShock.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr float PI = 3.1416f;
constexpr float SEGMENT = 6;  // longest piece of a bolt
}  // namespace

ElectricShock::ElectricShock(Ragdoll* r) : ragdoll(r) {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    sprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/lightning_aura") : nullptr);
    InitLightning();
}

ElectricShock::~ElectricShock() { delete sprite; }

void ElectricShock::InitLightning() {
    const BodyTypeEnum parts[BODIES] = {BODY_HEAD, BODY_LEFT_HAND, BODY_CHEST,     BODY_RIGHT_HAND,
                                        BODY_HIP,  BODY_LEFT_FOOT, BODY_RIGHT_FOOT};
    bodyWatch.Watch(ragdoll);
    for (int i = 0; i < BODIES; ++i) bodies[static_cast<size_t>(i)] = ragdoll ? ragdoll->GetBody(parts[i]) : nullptr;
    order.clear();
    for (int i = BODIES - 1; i >= 0; --i) order.push_back(i);
    GameUtility::Shuffle(order);
}

bool ElectricShock::FollowBody() {
    if (!bodyWatch.Holds(ragdoll)) InitLightning();  // the old parts may be gone
    return bodyWatch.bone != nullptr;
}

void ElectricShock::Update() {
    if (!active) return;
    // FollowBody comes first: it renews a stale bone and returns false when there is none, which
    // keeps the call on bone from meeting null.
    if (!FollowBody() || !bodyWatch.bone->IsHurting()) {
        active = false;
        return;
    }
    shuffleTimer -= GameContext::FrameFactor();
    if (shuffleTimer <= 0) {
        shuffleTimer = 30;
        GameUtility::Shuffle(order);
    }
}

void ElectricShock::Draw(GameGraphic* graphic) {
    if (!active || !graphic || !FollowBody()) return;
    if (flickerTimer <= 0) flickerTimer = static_cast<float>(GameUtility::RandomInt(1, 15));
    flickerTimer -= GameContext::FrameFactor();
    // The timer counts down from a random start and shows only its last stretch. At frame factor 1
    // a start of 10 hides three draws (9, 8, 7) and shows seven (6 to 0); a start of 7 or less
    // hides none.
    if (flickerTimer >= 7) return;
    graphic->BackupColor();
    DrawAura(graphic);
    if (RDSkin* skin = ragdoll ? ragdoll->GetSkin() : nullptr)
        skin->shiverOffset.Set(GameUtility::RandomFloat(-0.3f, 0.3f), GameUtility::RandomFloat(-0.3f, 0.3f));
    graphic->RestoreColor();
}

void ElectricShock::DrawAura(GameGraphic* graphic) {
    if (!sprite) return;
    sprite->height = 5;
    // Changes the current colour without putting it back; Draw does that around this call.
    graphic->SetColor(1, 1, 1, 0.8f * color.a);
    const b2Vec2 jitter(GameContext::FrameFactor() * (1 + 0.5f * WORLD_SPEED_RATIO), 0);
    DrawChain(graphic, 0, jitter);
    // Starting at 0 and 3 gives the chains no part in common and leaves the seventh place out
    // until a reshuffle.
    DrawChain(graphic, 3, jitter);
}

// Three parts from order[first] on, each moved by the jitter turned at random.
void ElectricShock::DrawChain(GameGraphic* graphic, int first, const b2Vec2& jitter) {
    b2Vec2 points[3];
    for (int k = 0; k < 3; ++k) {
        const size_t place = static_cast<size_t>(first) + static_cast<size_t>(k);
        b2Body* body = bodies[static_cast<size_t>(order[place])];
        // All three points are gathered before anything is drawn, so one missing part drops the
        // whole chain.
        if (!body) return;
        points[k] = body->GetPosition() + GameUtility::RotateVector(jitter, GameUtility::RandomFloat(-PI, PI));
    }
    DrawLightning(graphic, sprite, points[0], points[1]);
    DrawLightning(graphic, sprite, points[1], points[2]);
}

void ElectricShock::DrawLightning(GameGraphic* graphic, GameSprite* bolt, const b2Vec2& from, const b2Vec2& to) {
    if (!graphic || !bolt) return;
    const b2Vec2 d = to - from;
    const float length = d.Length();
    if (!(length > 0) || !std::isfinite(length)) return;
    const int n = std::max(1, static_cast<int>(length / SEGMENT));
    const float piece = length / static_cast<float>(n);
    const b2Vec2 step = (piece / length) * d;
    bolt->angle = std::atan2(d.y, d.x);
    bolt->width = piece;
    // Sprites are placed by their centre, hence the half step: a bolt of 20 has pieces centred at
    // 3.33, 10 and 16.67.
    bolt->position = from + 0.5f * step;
    for (int i = 0; i < n; ++i) {
        bolt->Draw(graphic);
        bolt->position += step;
    }
}
