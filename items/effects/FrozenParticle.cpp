/*
 * Places one ice shard and moves it. The constructor picks size, offset and tilt once;
 * UpdateAttaching works out position and angle afresh from the bodies, so no error builds up.
 * Blast clears the body pointers, which turns UpdateAttaching into a no-op and leaves the motion
 * to UpdateBlasting.
 */
#include "items/effects/FrozenParticle.h"

#include <box2d/box2d.h>

#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameUtility.h"

FrozenParticle::FrozenParticle(b2Body* a, b2Body* b) : bodyA(a), bodyB(b) {
    if (!bodyA || !bodyB) {
        bodyA = bodyB = nullptr;
        return;
    }
    const float d = bodyA == bodyB ? 0.0f : (bodyB->GetPosition() - bodyA->GetPosition()).Length();
    if (d > 0) {
        size.Set(GameUtility::RandomFloat(1.2f, 1.6f) * d, GameUtility::RandomFloat(2, 3));
        offset.Set(1, 0);
        offsetRatio = 0.5f;
    } else {
        bodyB = bodyA;  // two parts in one place make a piece on one part
        size.Set(GameUtility::RandomFloat(2, 4), GameUtility::RandomFloat(2, 4));
        offset.SetZero();
        offsetRatio = 1;
    }
    tilt = GameUtility::RandomFloat(-0.3f, 0.3f);
    // The quarter turn lays the longer side along the parts' line: with parts 1 apart the piece is
    // at most 1.6 wide but at least 2 high.
    if (size.x < size.y) tilt += 1.5708f;
    UpdateAttaching();
}

void FrozenParticle::UpdateAttaching() {
    if (!bodyA || !bodyB) return;
    const b2Vec2 a = bodyA->GetPosition();
    if (bodyA == bodyB) {
        angle = tilt + bodyA->GetAngle();
        position = a;
        return;
    }
    const b2Vec2 d = bodyB->GetPosition() - a;
    angle = tilt + GameUtility::VecToRot(d);
    // With parts at (0, 0) and (4, 0) the piece sits at (2, 0), which is 0.5 x 4 along the line.
    position = a + (offsetRatio * d.Length()) * GameUtility::RotateVector(offset, d);
}

void FrozenParticle::Blast(const b2Vec2& push) {
    bodyA = bodyB = nullptr;
    velocity = 0.7f * (GameUtility::RotToVec(GameUtility::RandomFloat(-3.1416f, 3.1416f)) + push);
}

void FrozenParticle::UpdateBlasting() { position += (GameContext::FrameFactor() * WORLD_SPEED_RATIO) * velocity; }
