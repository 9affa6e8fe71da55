/*
 * Feeds the spear's figures to RDItemMelee and replaces only the start of a swing, where it
 * chooses the leading end.
 */
#include "items/weapons/RDItemSpear.h"

#include <cmath>

#include "physics/ragdoll/RDBone.h"
#include "shell/GameUtility.h"

namespace {
// Held at its centre: the grip sits half the length from the back end.
const RDMeleeDef SPEAR = {RD_ITEM_SPEAR,
                          "game_images/rdworld/spear",
                          18,
                          9,
                          b2Vec2(8, 0.5f),
                          false,
                          true,
                          10,
                          300,
                          50,
                          "slash",
                          SOUND_TEXT_SLASH,
                          "take_slash",
                          GameColor(0, 0, 0, 1)};
}  // namespace

RDItemSpear::RDItemSpear(PhysicWorld* physicWorld, b2Vec2 position) : RDItemMelee(physicWorld, position, SPEAR) {}

void RDItemSpear::StartAttack() {
    const b2Vec2 direction = OwnerBone()->GetAttackDirect();
    const float angle = GetBodyAngle();
    // Both ends are measured against the attack and the smaller turn wins; on a tie the front
    // leads. With the shaft at 0 and the attack at 2.356, forward is 2.356 and backward -0.785, so
    // it turns -0.785 toward target 5.498, the same pose as -0.785.
    const float forward = GameUtility::AngleBetweenTwoVector(GameUtility::RotToVec(angle), direction);
    const float backward = GameUtility::AngleBetweenTwoVector(GameUtility::RotToVec(angle + 3.1416f), direction);
    float target = GameUtility::VecToRot(direction);
    float turn = forward;
    if (std::fabs(backward) < std::fabs(forward)) {  // the back end leads
        target += 3.1416f;
        turn = backward;
    }
    BeginSwing(turn, target, def.swingTicks);
}
