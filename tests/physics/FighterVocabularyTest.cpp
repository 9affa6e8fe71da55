/*
 * Checks, part by part, which attack a body part delivers, with ATTACK_NONE for parts that cannot
 * strike.
 */
#include <gtest/gtest.h>

#include "physics/ragdoll/RDTypes.h"

namespace {

TEST(FighterVocabulary, EveryStrikingPartHasItsAttackAndTheOthersNone) {
    // The index is the numeric value of BodyTypeEnum, so renumbering the parts means reordering
    // this table.
    const AttackTypeEnum expected[16] = {ATTACK_NONE,      ATTACK_HEAD,       ATTACK_NONE,       ATTACK_NONE,
                                         ATTACK_LEFT_HAND, ATTACK_RIGHT_HAND, ATTACK_LEFT_ELBOW, ATTACK_RIGHT_ELBOW,
                                         ATTACK_LEFT_FOOT, ATTACK_RIGHT_FOOT, ATTACK_LEFT_KNEE,  ATTACK_RIGHT_KNEE,
                                         ATTACK_NONE,      ATTACK_NONE,       ATTACK_NONE,       ATTACK_NONE};
    for (int part = 0; part < 16; ++part)
        EXPECT_EQ(AttackTypeOfPart(static_cast<BodyTypeEnum>(part)), expected[part]) << part;
}

}  // namespace
