/*
 * Defines the axe's melee values and chooses its swing. StartAttack works out a signed turn and a
 * final angle from the holder's attack direction, then hands both to BeginSwing.
 */
#include "items/weapons/RDItemAxe.h"

#include <cmath>

#include "physics/ragdoll/RDBone.h"
#include "shell/GameUtility.h"

namespace {
const RDMeleeDef AXE = {RD_ITEM_AXE,
                        "game_images/rdworld/axe",
                        8.5f,
                        1.3f,
                        b2Vec2(4, 0.5f),
                        true,
                        true,
                        20,
                        240,
                        500,
                        "slash",
                        SOUND_TEXT_SLASH,
                        "take_slash",
                        GameColor(0, 0, 0, 1)};
constexpr float FULL_TURN = 6.2832f;
constexpr float SHORT_OF_TARGET = 0.34906664f;  // 20 degrees
}  // namespace

RDItemAxe::RDItemAxe(PhysicWorld* physicWorld, b2Vec2 position) : RDItemMelee(physicWorld, position, AXE) {}

void RDItemAxe::StartAttack() {
    const b2Vec2 direction = OwnerBone()->GetAttackDirect();
    float turn = GameUtility::AngleBetweenTwoVector(GameUtility::RotToVec(GetBodyAngle()), direction);
    float target = GameUtility::VecToRot(direction);
    // About 30 degrees; a smaller turn goes straight to the attack direction, neither reversed nor
    // shortened.
    if (std::fabs(turn) > 0.5236f) {
        // Toward the side it faces, the chop comes over the top.
        if ((direction.x > 0 && turn > 0) || (direction.x < 0 && turn < 0)) {
            // Taking off a whole turn reverses the way round but ends at the same direction: a
            // turn of 1 becomes -5.283, and stopping short makes it -4.934. The target's extra
            // turn leaves its direction unchanged too.
            turn += turn > 0 ? -FULL_TURN : FULL_TURN;
            target += FULL_TURN;
        }
        const float shortBy = turn < 0 ? SHORT_OF_TARGET : -SHORT_OF_TARGET;
        turn += shortBy;
        target += shortBy;
    }
    BeginSwing(turn, target, def.swingTicks);
}
