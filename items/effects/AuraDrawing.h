#pragma once
#include <box2d/b2_math.h>

class GameGraphic;
class GameSprite;

// Shared pieces of the spell auras and the beams: the sprite of a named picture, a random
// direction and the drawing of a bolt as a row of pieces.
namespace AuraDrawing {

// A sprite on the named picture of the game context; a sprite without frames (drawing
// nothing) when there is no context.
GameSprite* MakeSprite(const char* image);
// A unit vector in a random direction.
b2Vec2 RandomDirection();
// The sprite stretched from a to b in pieces of about 6 units (at least one), each as
// long as the bolt divided by their count; its height is the caller's. A bolt without
// length draws nothing.
void DrawBolt(GameGraphic* graphic, GameSprite* sprite, const b2Vec2& a, const b2Vec2& b);

}  // namespace AuraDrawing
