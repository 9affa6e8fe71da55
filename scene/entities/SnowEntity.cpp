/*
 * Keeps a fixed set of flakes falling through the camera's view with one shared sprite. The
 * constructor spreads them around the origin with ActiveEntity, without asking the camera; from
 * then on Update moves each one, wraps it at the sides and restarts it at the top with NewMotion.
 * Draw changes only the sprite's place and angle, so the margins Update takes from its size stay
 * the same.
 */
#include "scene/entities/SnowEntity.h"

#include "scene/entities/SceneView.h"
#include "shell/GameContext.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

constexpr float MAX_DRIFT = 0.09f;  // horizontal speed of a new flake, either way
constexpr float SWAY = 0.001f;
constexpr float SWAY_TICKS = 100;

}  // namespace

SnowEntity::SnowEntity(EntityTypeEnum t, GameSprite* s) : sprite(s) {
    type = t;
    ActiveEntity();
}

SnowEntity::~SnowEntity() { delete sprite; }

// Leaves sway alone, so a flake that starts again keeps the push it had.
void SnowEntity::NewMotion(StructSnow& flake) {
    flake.spin = GameUtility::RandomFloat(-0.03f, 0.03f);
    flake.velocity.x = GameUtility::RandomFloat(-MAX_DRIFT, MAX_DRIFT);
    flake.velocity.y = GameUtility::RandomFloat(-0.2f, -0.07f);
    flake.swayTimer = 0;
    flake.angle = 0;
}

void SnowEntity::ActiveEntity() {
    const SceneView screen = SceneView::AtZoomOne();
    halfWidth = screen.halfWidth;
    halfHeight = screen.halfHeight;
    const float row = halfHeight * 2 / 3;
    for (int i = 0; i < FLAKE_COUNT; ++i) {
        StructSnow& flake = flakes[i];
        const int r = i / 3;
        // With a half height of 30 a row is 20, so the rows reach from 10 to 50, 30 to 70 and 50
        // to 90: neighbours overlap, and some flakes can start inside the top of the screen.
        flake.position = b2Vec2(GameUtility::RandomFloat(-halfWidth, halfWidth),
                                GameUtility::RandomFloat(-row, row) + static_cast<float>(r) * row + halfHeight);
        flake.velocity.x = GameUtility::RandomFloat(-MAX_DRIFT, MAX_DRIFT);
        if (flake.velocity.x == 0) flake.velocity.x = 0.02f;
        flake.spin = GameUtility::RandomFloat(-0.03f, 0.03f);
        flake.velocity.y = GameUtility::RandomFloat(-0.2f, -0.07f);
        flake.swayTimer = 0;
        flake.angle = 0;
        flake.sway = flake.velocity.x > 0 ? SWAY : -SWAY;
    }
}

void SnowEntity::Update() {
    const SceneView view = SceneView::Current();
    halfWidth = view.halfWidth;
    halfHeight = view.halfHeight;
    const b2Vec2 c = view.centre;
    const float tick = GameContext::GameTick();
    const float side = halfWidth + sprite->width / 2;
    const float bottom = c.y - (halfHeight + sprite->height / 2);
    for (StructSnow& flake : flakes) {
        b2Vec2 p = flake.position + tick * flake.velocity;
        if (p.x < c.x - side) {
            p.x = c.x + side;
        } else if (p.x >= c.x + side) {
            p.x = c.x - side;
            // Sway can raise the drift above what a new flake gets; a flake that fast draws a
            // fresh one here.
            if (flake.velocity.x > 0.1f) flake.velocity.x = GameUtility::RandomFloat(-MAX_DRIFT, MAX_DRIFT);
        }
        if (p.y > bottom) {
            flake.angle += tick * flake.spin;
            flake.position = p;
            // The fall speed changes only on a restart, so a flake swings for its whole fall or
            // not at all. Over 100 ticks the push changes the drift by 0.1: a first flake at 0.05
            // rises to 0.15, drops to 0.05 and then -0.05, and from there swings between those
            // two.
            if (flake.velocity.y > -0.15f && flake.velocity.y < -0.1f) {
                flake.velocity.x += tick * flake.sway;
                flake.swayTimer += tick;
                if (flake.swayTimer >= SWAY_TICKS) {
                    flake.sway = flake.velocity.x > 0 ? -SWAY : SWAY;
                    flake.swayTimer = 0;
                }
            }
        } else {
            flake.position =
                b2Vec2(GameUtility::RandomFloat(c.x - halfWidth, c.x + halfWidth), c.y + sprite->height + halfHeight);
            NewMotion(flake);
        }
    }
}

void SnowEntity::Draw(GameGraphic* graphic) {
    for (const StructSnow& flake : flakes) {
        sprite->position = flake.position;
        sprite->angle = flake.angle;
        sprite->Draw(graphic);
    }
}
