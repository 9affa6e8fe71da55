/*
 * Builds sprites from named pictures, picks random directions and draws a bolt as a row of equal
 * sprite pieces. The functions keep no state; DrawBolt changes the width, position and angle of
 * the sprite it is given.
 */
#include "items/effects/AuraDrawing.h"

#include <cmath>

#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace AuraDrawing {

namespace {
constexpr float PIECE_LENGTH = 6;
constexpr float SHORTEST_BOLT = 1e-4f;
}  // namespace

GameSprite* MakeSprite(const char* image) {
    GameImage* picture =
        GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(image) : nullptr;
    return new GameSprite(picture);
}

b2Vec2 RandomDirection() { return GameUtility::RotToVec(GameUtility::RandomFloat(-3.1416f, 3.1416f)); }

void DrawBolt(GameGraphic* graphic, GameSprite* sprite, const b2Vec2& a, const b2Vec2& b) {
    const b2Vec2 d = b - a;
    const float length = d.Length();
    // Written as a negation so that a NaN length is refused too.
    if (!(length > SHORTEST_BOLT) || !std::isfinite(length)) return;
    const int count = std::max(1, static_cast<int>(length / PIECE_LENGTH));
    // Pieces are stretched to fill the bolt exactly: length 20 gives 3 pieces of 6.67, the first
    // centred 3.33 from a.
    const float piece = length / static_cast<float>(count);
    const b2Vec2 step = (piece / length) * d;
    sprite->width = piece;
    b2Vec2 at = a + 0.5f * step;
    const float angle = std::atan2(d.y, d.x);
    for (int i = 0; i < count; ++i) {
        sprite->Update(at, angle);
        sprite->Draw(graphic);
        at += step;
    }
}

}  // namespace AuraDrawing
