/*
 * Holds what the spells share before their release: a circle of radius 1 lying in the world,
 * following the hand, and the test for the right moment of the punch. A spell either starts its
 * Update with StepToRelease or calls the smaller steps itself.
 */
#include "items/abilities/RDItemSpell.h"

#include <algorithm>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameUtility.h"

RDItemSpell::RDItemSpell(PhysicWorld* w, RDItemTypeEnum t, b2Vec2 position, bool steady) : RDBodyItem(w, t, nullptr) {
    if (!world) return;
    b2Body* made = CorePhysicUtility::CreateCircleBody(world->world, 1, position, 0, 0);
    if (made && steady) {
        // Without rotation the ball cannot roll, and the high friction brakes its sliding.
        B2Compat::SetFixedRotation(made, true);
        CorePhysicUtility::SetFriction(made, 10);
    }
    LieInWorld(made);
}

bool RDItemSpell::QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) {
    return body && GameUtility::ChechSimpleOverlapRectangle(centre, halfSize, body->GetPosition(), b2Vec2(1, 1));
}

bool RDItemSpell::StepToRelease(GameContext* context) {
    if (!owner && !released) {
        StepLying(context);
        return true;
    }
    alpha = 1;
    // False is the caller's sign to run its own flight; true means this update is done.
    if (released) return false;
    // Follows first, so that the spell starts from where the hand is now.
    FollowHand();
    if (IsReleaseDue()) Release(OwnerBone()->GetAttackDirect());
    return true;
}

bool RDItemSpell::FollowHand() {
    b2Body* hand = HandBox();
    if (!hand || !body) return false;
    B2Compat::SetTransform(body, hand->GetPosition(), body->GetAngle());
    return true;
}

bool RDItemSpell::IsReleaseDue() const {
    RDBone* bone = OwnerBone();
    return bone && IsHandAttacking() && bone->IsReachAttackTarget();
}

void RDItemSpell::SetRadius(float radius) {
    b2CircleShape circle;
    // When no valid circle can be made, the old shape stays.
    if (B2Compat::SafeCircle(radius, b2Vec2(0, 0), circle)) ReplaceShape(circle);
}

bool RDItemSpell::HasHit(RDBone* bone) const {
    return std::find(hitBones.begin(), hitBones.end(), bone) != hitBones.end();
}
