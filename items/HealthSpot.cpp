/*
 * Moves a flock of spots towards a target that is handed in anew each frame, and draws them.
 * AddHealdSpot appends to one vector, Update steps its entries, and a spot that comes close enough
 * turns from flying to absorbed, fades and is erased. The absorbed flag picks the branch a spot
 * takes in both Update and Draw. Draw changes no spot, so the flock advances only through Update.
 */
#include "items/HealthSpot.h"

#include <algorithm>
#include <cmath>

#include "items/HealthSpotDelegate.h"
#include "items/effects/AuraDrawing.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr float TURN = 6.2832f;
constexpr float START_SPEED = 0.1f;  // units per tick, as the spots leave their point
constexpr float PULL_GROWTH = 0.02f;
constexpr float SWELL = 8;  // an absorbed spot grows to 1 + SWELL times its size

bool Finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

HealthSpot::HealthSpot(HealthSpotDelegate* d)
    : delegate(d), sprite(AuraDrawing::MakeSprite("game_images/rdworld/ki_spot")) {
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
    spots.reserve(32);  // a few kills' worth, so that drops in a fight rarely allocate
}

HealthSpot::~HealthSpot() { delete sprite; }

void HealthSpot::AddHealdSpot(b2Vec2 point, int count) {
    if (count < 1 || !Finite(point)) return;
    float a = GameUtility::RandomFloat(-3.1416f, 3.1416f);
    // For a count of 4 the step is 1.5708, a quarter turn; the last spot ends one step short of
    // the first, so no two share a direction.
    const float step = TURN / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        StructKiSpot spot;
        spot.position = spot.trail1 = spot.trail2 = point;
        spot.velocity = START_SPEED * b2Vec2(std::cos(a), std::sin(a));
        spots.push_back(spot);
        a += step;
    }
}

void HealthSpot::Update(b2Vec2 target) {
    // A NaN target would spread into the positions, and a NaN distance can't pass the absorb test.
    // The whole frame is skipped, fading included.
    if (!Finite(target)) return;
    const float f = GameContext::FrameFactor();
    const float w = WORLD_SPEED_RATIO;
    // Runs from the back because erase shifts only the later entries, which have had their turn
    // already.
    for (size_t i = spots.size(); i-- > 0;) {
        StructKiSpot& spot = spots[i];
        if (!spot.absorbed) {
            MoveSpot(spot, target, f, w);
            continue;
        }
        spot.position = target;
        spot.alpha -= FADE_PER_FRAME;
        if (spot.alpha <= 0) spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void HealthSpot::MoveSpot(StructKiSpot& spot, const b2Vec2& target, float f, float w) {
    spot.trail1 = spot.trail2;
    spot.trail2 = spot.position;
    spot.position += f * w * spot.velocity;
    b2Vec2 towards = target - spot.position;
    const float dist = towards.Normalize();
    // The pull bends the direction, while the length is reset to 1 below. A new spot has no pull,
    // so its first step keeps its direction at START_SPEED.
    spot.velocity = f * (spot.velocity + (0.5f * w * spot.pull) * towards);
    spot.pull += f * w * PULL_GROWTH;
    // One unit a tick near the target; far off a spot that heads for it hurries, so a
    // fighter on the run is caught up with.
    const float speed = spot.velocity.Normalize();
    // The factor exceeds 1 only beyond 10 units: at distance 20 with speed 11 the velocity becomes
    // 2 units a tick.
    if (speed > dist * 0.5f) spot.velocity *= std::max(1.0f, dist * 0.1f);
    if (dist < ABSORB_DISTANCE) {
        spot.alpha = 1;
        spot.absorbed = true;
        if (delegate) delegate->DidCollectHealthSpot();
        if (soundManager) soundManager->PlaySound("absorb");
    }
}

void HealthSpot::Draw(GameGraphic* graphic) {
    if (!graphic || spots.empty()) return;
    const GameColor before = graphic->color;
    for (const StructKiSpot& spot : spots) {
        if (spot.absorbed) {
            graphic->SetColor(1, 1, 1, std::max(0.0f, spot.alpha));
            // At alpha 0.5 the factor is 1 + 8 x 0.5 = 5, so a spot of size 2.5 is drawn 12.5
            // wide.
            DrawAt(graphic, spot.position, size * (1 + SWELL * (1 - spot.alpha)));
            continue;
        }
        graphic->SetColor(1, 1, 1, 1);
        DrawAt(graphic, spot.trail1, size * 0.25f);
        DrawAt(graphic, spot.trail2, size * 0.5f);
        DrawAt(graphic, spot.position, size);
    }
    graphic->SetColor(before.r, before.g, before.b, before.a);
}

void HealthSpot::DrawAt(GameGraphic* graphic, const b2Vec2& at, float drawnSize) {
    sprite->width = sprite->height = drawnSize;
    sprite->Update(at, 0);
    sprite->Draw(graphic);
}
