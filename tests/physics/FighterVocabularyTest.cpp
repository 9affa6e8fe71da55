#include <cstring>

#include <gtest/gtest.h>

#include "physics/core/Geometry.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/StructContactData.h"
#include "physics/core/StructUserData.h"
#include "physics/ragdoll/HittedInfo.h"
#include "physics/ragdoll/RDBoneDef.h"
#include "physics/ragdoll/RDTypes.h"

namespace {

TEST(FighterVocabulary, DefaultPoseHoldsTheEighteenValuesInOrder) {
    static_assert(sizeof(RDBoneDef) == 18 * sizeof(float), "eighteen floats");
    const float expected[18] = {0.65f,   1.1f,    0.86f,    0.76f, 1.2f,     1.1f,     0.4f,     0.3f,     1.5708f,
                                1.5708f, 3.3416f, -2.0708f, -0.2f, -1.0708f, -2.5708f, -1.5708f, -0.5708f, -1.5708f};
    RDBoneDef def;
    float actual[18];
    std::memcpy(actual, &def, sizeof actual);
    for (int i = 0; i < 18; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << "field " << i;
    EXPECT_NEAR((def.neckRatio + def.torsoRatio + def.upperLegRatio + def.lowerLegRatio) * 2.0f, 8.1f, 1e-5);
}

TEST(FighterVocabulary, EnumerationValues) {
    EXPECT_EQ(BODY_HEAD, 1);
    EXPECT_EQ(BODY_HIP, 3);
    EXPECT_EQ(BODY_RIGHT_KNEE, 11);
    EXPECT_EQ(BODY_LEFT_HAND_BOX, 12);
    EXPECT_EQ(BODY_RIGHT_SHOE, 15);
    EXPECT_EQ(ATTACK_LEFT_HAND, 2);
    EXPECT_EQ(ATTACK_RIGHT_KNEE, 9);
    EXPECT_EQ(HIT_PUSH, 0);
    EXPECT_EQ(HIT_STRONG, 3);
    EXPECT_EQ(JUMP_UP, 2);
    EXPECT_EQ(JUMP_DOWN, 3);
    EXPECT_EQ(RAGDOLL_LEVEL_BOT, 4);
    EXPECT_EQ(GEOMETRY_ONE_WAY_EDGES, 5);
    EXPECT_EQ(COLLIDE_BODY | COLLIDE_GROUND | COLLIDE_ONE_WAY | COLLIDE_DROP_THROUGH, 0x0036);
    EXPECT_EQ(COLLIDE_ALL & ~(COLLIDE_BODY | COLLIDE_WEAPON), 0xFFF5);
    EXPECT_EQ(USER_DATA_RDBONE, 2);
}

TEST(FighterVocabulary, EveryStrikingPartHasItsAttackAndTheOthersNone) {
    const AttackTypeEnum expected[16] = {ATTACK_NONE,      ATTACK_HEAD,       ATTACK_NONE,       ATTACK_NONE,
                                         ATTACK_LEFT_HAND, ATTACK_RIGHT_HAND, ATTACK_LEFT_ELBOW, ATTACK_RIGHT_ELBOW,
                                         ATTACK_LEFT_FOOT, ATTACK_RIGHT_FOOT, ATTACK_LEFT_KNEE,  ATTACK_RIGHT_KNEE,
                                         ATTACK_NONE,      ATTACK_NONE,       ATTACK_NONE,       ATTACK_NONE};
    for (int part = 0; part < 16; ++part)
        EXPECT_EQ(AttackTypeOfPart(static_cast<BodyTypeEnum>(part)), expected[part]) << part;
}

TEST(FighterVocabulary, QueuedHitKeepsItsDirectionByValue) {
    b2Vec2 direction(1, 0);
    int attacker = 0;
    auto* body = reinterpret_cast<b2Body*>(&attacker);
    HittedInfo hit(body, 49.5f, 20, direction, HIT_BODY, &attacker);
    std::vector<HittedInfo> queue{hit};
    direction.Set(0, 1);
    EXPECT_EQ(queue[0].direction, b2Vec2(1, 0));
    EXPECT_EQ(queue[0].body, body);
    EXPECT_FLOAT_EQ(queue[0].damage, 49.5f);
    EXPECT_FLOAT_EQ(queue[0].hurtingTime, 20);
    EXPECT_EQ(queue[0].type, HIT_BODY);
    EXPECT_EQ(queue[0].source, &attacker);

    StructContactData contact(body, b2Vec2(2, 3), b2Vec2(4, 5));
    EXPECT_EQ(contact.body, body);
    EXPECT_EQ(contact.point, b2Vec2(2, 3));
    EXPECT_EQ(contact.velocity, b2Vec2(4, 5));
}

TEST(FighterVocabulary, RecordsStartEmptyAndCopyByValue) {
    StructUserData data;
    EXPECT_EQ(data.kind, USER_DATA_NONE);
    EXPECT_EQ(data.object, nullptr);
    EXPECT_EQ(data.extra, 0);
    data.SetUserData(USER_DATA_BOMB_ENTITY, &data, 3);
    EXPECT_EQ(data.kind, 1);
    EXPECT_EQ(data.object, &data);
    EXPECT_EQ(data.extra, 3);

    Geometry g;
    EXPECT_EQ(g.type, 0);
    EXPECT_EQ(g.width, 0);
    EXPECT_EQ(g.height, 0);
    EXPECT_EQ(g.center, b2Vec2(0, 0));
    EXPECT_EQ(g.angle, 0);
    EXPECT_TRUE(g.vertices.empty());
    g.vertices = {b2Vec2(1, 2)};
    Geometry copy = g;
    g.vertices[0].Set(9, 9);
    EXPECT_EQ(copy.vertices[0], b2Vec2(1, 2));
    Geometry moved = std::move(copy);
    EXPECT_EQ(moved.vertices.size(), 1u);
}

}  // namespace
