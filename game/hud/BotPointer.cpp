/*
 * Marks fighters outside the view with red arrows along its edge. Draw takes the middle of each
 * active fighter's bounds and skips those that overlap the view. For the rest, Aim finds a point
 * on the edge and a unit direction, from which the single shared arrow sprite is turned, placed
 * and drawn once per fighter.
 */
#include "game/hud/BotPointer.h"

#include <cmath>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

GameImage* Picture(const char* name) {
    return GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
}

// Where on the edge of the view (centre c, half size h) the arrow for a fighter at p
// stands, and which way it points (not normalised).
void EdgeAndDirection(b2Vec2 p, b2Vec2 c, b2Vec2 h, float m, b2Vec2& edge, b2Vec2& direction) {
    const float left = c.x - h.x, right = c.x + h.x, top = c.y + h.y, bottom = c.y - h.y;
    bool toward = true;  // the direction is p - edge
    // Above or below the view. With centre (0, 0), half size (40, 22) and m = 5, a fighter at (10,
    // 30) gets the edge point (10, 22) and points straight up. One at (38, -30) is too near the
    // corner: the point stays at (35, -22) and the direction is (3, -8).
    if (left < p.x && p.x < right) {
        if (p.y > c.y) {
            if (p.x < left + m) {
                edge.Set(left + m, top);
            } else {
                edge.Set(p.x, top);
                direction.Set(0, 1);
                toward = false;
            }
        } else if (p.x > right - m) {
            edge.Set(right - m, bottom);
        } else {
            edge.Set(p.x, bottom);
            direction.Set(0, -1);
            toward = false;
        }
    } else {
        // Beside the view, with the same numbers: (50, 10) gives the point (40, 10) and points
        // right. (50, 30) is higher than 22 - 5, so the point stops at (40, 17) and the direction
        // is (10, 13).
        const float x = p.x <= left ? left : right;
        if (p.y > top - m) {
            edge.Set(x, top - m);
        } else if (p.y < bottom + m) {
            edge.Set(x, bottom + m);
        } else {
            edge.Set(x, p.y);
            direction.Set(p.x <= left ? -1.0f : 1.0f, 0);
            toward = false;
        }
    }
    if (!toward) return;
    // Not the zero vector: the corner cases compare strictly, so the fighter differs from the edge
    // point in at least one coordinate and Normalize has a length to work with.
    direction = p - edge;
    // Steeper than the limit in a corner where both components share their sign; compared
    // cross-multiplied, so a fighter straight above or below a corner point divides nothing.
    const b2Vec2 d = direction;
    // Keeps both signs and limits the slope. If the limit were 2, (-1, -5) would become (-1, -2),
    // while (-1, -1.5) would stay. With d.x at 0 the product is 0 and the vector is left as it is.
    if (d.x * d.y > 0 && std::fabs(d.y) > BotPointer::STEEPNESS * std::fabs(d.x))
        direction.Set(std::copysign(1.0f, d.x), std::copysign(BotPointer::STEEPNESS, d.y));
}

}  // namespace

// The result has length 1, which Draw relies on when it multiplies the direction by a distance.
void BotPointer::Aim(b2Vec2 p, b2Vec2 c, b2Vec2 h, b2Vec2& edge, b2Vec2& direction) {
    EdgeAndDirection(p, c, h, MARGIN, edge, direction);
    direction.Normalize();
}

BotPointer::BotPointer() : arrow(new GameSprite(Picture("game_images/bot_pointer"))) {
    arrow->width = ARROW_SIZE;
    arrow->height = ARROW_SIZE;
}

BotPointer::~BotPointer() { delete arrow; }

void BotPointer::Draw(GameGraphic* graphic, const std::vector<Ragdoll*>& fighters) {
    if (!graphic || !graphic->camera || fighters.empty()) return;
    const GameCamera* camera = graphic->camera;
    const b2Vec2 c = camera->position, h(camera->viewWorldWidth / 2, camera->viewWorldHeight / 2);
    graphic->BackupColor();
    graphic->SetColor(0.7f, 0, 0, 0.5f);
    for (Ragdoll* fighter : fighters) {
        RDBone* bone = fighter && fighter->IsActive() ? fighter->GetBone() : nullptr;
        if (!bone) continue;
        b2Vec2 lower, upper;
        bone->GetBound(lower, upper);
        const b2Vec2 p = 0.5f * (lower + upper), half = 0.5f * (upper - lower);
        // A fighter that is even partly in view gets no arrow. A position that is NaN or infinite
        // is dropped before it can reach the edge calculation.
        if (!p.IsValid() || GameUtility::ChechSimpleOverlapRectangle(p, half, c, h)) continue;
        b2Vec2 edge, direction;
        Aim(p, c, h, edge, direction);
        arrow->angle = GameUtility::VecToRot(direction);
        // Steps back from the edge by half the arrow and a gap of 0.5, so that the arrow lies
        // inside the view. For a width of 4, the point (40, 10) and a direction to the right, the
        // centre is (37.5, 10).
        arrow->position = edge - (0.5f + arrow->width / 2) * direction;
        arrow->Draw(graphic);
    }
    graphic->RestoreColor();
}
