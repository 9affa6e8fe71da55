/*
 * Alternates between walking to a random point and waiting there. Update runs the timer and the
 * walk, and once the point is reached and the wait is over it asks NewTarget for the next one.
 */
#include "physics/control/DummyControl.h"

#include <algorithm>
#include <cmath>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControlDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameUtility.h"

namespace {
constexpr float WAIT_AFTER_HIT = 180;
constexpr float ROAM = 100;       // how far from the opponent a point may lie
constexpr float BOX_MARGIN = 15;  // how far inside the box
}  // namespace

void DummyControl::Update(GameContext* context) {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone) return;
    waitTimer -= GameContext::FrameFactorOf(context) * WORLD_SPEED_RATIO;
    // Renewed in every update while the fighter is hurt, so the 180 ticks count from the end of
    // the hurting. A walk under way goes on regardless.
    if (bone->IsHurting()) waitTimer = WAIT_AFTER_HIT;
    if (!arrived) MoveToTarget();
    if (arrived && waitTimer <= 0) {
        NewTarget();
        waitTimer = static_cast<float>(GameUtility::RandomInt(60, 180));
    }
}

void DummyControl::MoveToTarget() {
    const float dx = walkPoint.x - delegate->GetPosition().x;
    if (std::fabs(dx) > _movingBias()) {
        delegate->Move(dx);
        arrived = false;
    } else {
        arrived = true;
    }
}

void DummyControl::NewTarget() {
    Ragdoll* target = delegate->GetTargetRagdoll();
    if (!target) return;  // nobody to wander near: it stands and asks again after the wait
    const float t = target->GetPosition().x;
    // The range around the opponent is cut to the box: for an opponent at 50 in a box from 0 to
    // 400, the point lies between 15 and 150.
    const float lo = std::max(t - ROAM, boxMin.x + BOX_MARGIN);
    const float hi = std::min(t + ROAM, boxMax.x - BOX_MARGIN);
    walkPoint.x = GameUtility::RandomFloat(lo, hi);
    arrived = false;
}

float DummyControl::_movingBias() {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    return bone ? bone->GetHeight() * 0.5f : 0;
}
