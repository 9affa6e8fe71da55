// The map masks: the bodies, joints and strokes they build from what the loader read.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "scene/entities/BasePhysicEntity.h"
#include "scene/entities/DottedStroke.h"
#include "scene/entities/MagicPenChainEntity.h"
#include "scene/entities/SimpleEntity.h"
#include "scene/maps/BasePhysicMask.h"
#include "scene/maps/JointMask.h"
#include "scene/maps/MagicPenChainMask.h"
#include "scene/maps/MagicPenMask.h"
#include "shell/GameSprite.h"
#include "tests/scene/MapStage.h"

namespace {

int JointCount(b2Body* body) {
    int n = 0;
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next) ++n;
    return n;
}

bool JoinedTo(b2Body* a, b2Body* b) {
    for (b2JointEdge* e = a->GetJointList(); e; e = e->next)
        if (e->other == b) return true;
    return false;
}

TEST(BasePhysicMask, EachTypeBuildsOneBodyOfItsShapeAndAtMostOneEntity) {
    struct Case {
        int type;
        b2BodyType body;
        b2Shape::Type shape;
        float size;  // circle radius or box half width
        bool entity;
    } cases[] = {
        {2, b2_dynamicBody, b2Shape::e_polygon, 2, true},     {3, b2_dynamicBody, b2Shape::e_circle, 2.5f, true},
        {4, b2_dynamicBody, b2Shape::e_polygon, 5, true},     {5, b2_staticBody, b2Shape::e_polygon, 2, true},
        {6, b2_staticBody, b2Shape::e_circle, 2.5f, true},    {7, b2_staticBody, b2Shape::e_polygon, 5, true},
        {8, b2_dynamicBody, b2Shape::e_polygon, 5, true},     {9, b2_dynamicBody, b2Shape::e_circle, 5, true},
        {26, b2_dynamicBody, b2Shape::e_circle, 2.5f, false}, {27, b2_dynamicBody, b2Shape::e_polygon, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MapStage stage;
        // A square picture 10 units wide read as 10 x 5: circles and shapes keep the aspect
        // and take the height (scale 0.5), boxes take both sides. The shape record is a
        // 8 x 2 box at (2, 0) of the picture's own size.
        stage.Build("layer,100,100,1\nbody," + std::to_string(c.type) +
                    ",square,10,5,3,4,0,0,0.25,0,0,0,1\ngeometry,0,8,2,2,0,0\ngeometry\nbody\nlayer\n");
        const std::vector<b2Body*> bodies = stage.MaskBodies();
        ASSERT_EQ(bodies.size(), 1u);
        b2Body* body = bodies[0];
        EXPECT_EQ(body->GetType(), c.body);
        EXPECT_EQ(body->GetPosition(), b2Vec2(3, 4));
        EXPECT_FLOAT_EQ(body->GetAngle(), 0.25f);
        ASSERT_NE(body->GetFixtureList(), nullptr);
        b2Fixture* f = body->GetFixtureList();
        EXPECT_EQ(f->GetType(), c.shape);
        EXPECT_EQ(f->GetFilterData().categoryBits, COLLIDE_BODY);  // FILTER 1
        if (c.shape == b2Shape::e_circle) {
            EXPECT_FLOAT_EQ(f->GetShape()->m_radius, c.size);  // diameter 5: the height wins
        } else {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
            EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2 * c.size, 0.05f);  // with Box2D's skin
            if (c.type == 2 || c.type == 5) {
                EXPECT_NEAR(box.GetCenter().x, 1, 1e-4f);  // (2, 0) x 0.5
            }
        }
        EXPECT_EQ(stage.entities.size(), c.entity ? 1u : 0u);
        if (c.entity) {
            auto* e = dynamic_cast<BasePhysicEntity*>(stage.entities[0].get());
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->body, body);
        }
        EXPECT_EQ(stage.layers[0]->bodies.size(), 2u);  // the ground, then the body
    }
}

// A circle over a square picture read 10 wide and 5 high is a circle of diameter 5.
TEST(BasePhysicMask, CircleTakesItsSizeFromTheHeight) {
    MapStage stage;
    auto* mask = new BasePhysicMask(ENTITY_DYNAMIC_CIRCLE, NewSceneSprite("square"));
    std::unique_ptr<MaskEntity> owned(mask);
    mask->SetWidth(10);
    EXPECT_EQ(mask->GetHeight(), 10);  // the aspect is kept after each setter
    mask->SetHeight(5);
    EXPECT_EQ(mask->GetWidth(), 5);
    EXPECT_EQ(mask->GetHeight(), 5);
    mask->AddRangeToWidth(200);  // out of the nudge range: nothing
    EXPECT_EQ(mask->GetWidth(), 5);
    mask->AddRangeToWidth(1);
    EXPECT_EQ(mask->GetHeight(), 6);
    EXPECT_TRUE(mask->CheckPoint(b2Vec2(2.9f, 0)));
    EXPECT_FALSE(mask->CheckPoint(b2Vec2(3.1f, 0)));
}

TEST(BasePhysicMask, CloneCopiesEverythingButTheTag) {
    MapStage stage;
    BasePhysicMask mask(ENTITY_STATIC_SHAPE, NewSceneSprite("wide"));
    mask.tag = 5;
    mask.origin = b2Vec2(1, 2);
    mask.useFilter = true;
    mask.group = -7;
    mask.geometries.resize(3);
    mask.SetPosition(b2Vec2(4, 5));
    std::unique_ptr<SceneEntity> copy(mask.Clone());
    auto* clone = dynamic_cast<BasePhysicMask*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->sprite, mask.sprite);
    EXPECT_EQ(clone->GetPosition(), b2Vec2(4, 5));
    EXPECT_EQ(clone->type, ENTITY_STATIC_SHAPE);
    EXPECT_EQ(clone->origin, b2Vec2(1, 2));
    EXPECT_TRUE(clone->useFilter);
    EXPECT_EQ(clone->group, -7);
    EXPECT_EQ(clone->geometries.size(), 3u);
    EXPECT_EQ(clone->tag, 0);
}

// Two overlapping boxes under a pin: the newer is pinned to the world, the older hinged to it.
TEST(JointMask, PinJoinsTheNewerBoxToTheWorldAndTheOlderToIt) {
    MapStage stage;
    stage.Build(
        "layer,100,100,1\n"
        "body,4,square,4,4,0,10,0,0,0,0,0,0,0\nbody\n"
        "body,4,square,4,4,1,10,0,0,0,0,0,0,0\nbody\n"
        "body,10,dot,1,1,0.5,10,0,0,0,0,0,0,0\nbody\n"
        "layer\n");
    const std::vector<b2Body*> boxes = stage.MaskBodies();  // newest first
    ASSERT_EQ(boxes.size(), 2u);
    b2Body *newer = boxes[0], *older = boxes[1];
    EXPECT_EQ(JointCount(newer), 2);
    EXPECT_TRUE(JoinedTo(newer, stage.world.anchorBody));
    EXPECT_TRUE(JoinedTo(newer, older));
    EXPECT_EQ(JointCount(older), 1);
    EXPECT_EQ(stage.world.breakableJoints.size(), 2u);
    // One fresh group for both: they never collide with each other.
    const int group = newer->GetFixtureList()->GetFilterData().groupIndex;
    EXPECT_LT(group, 0);
    EXPECT_EQ(older->GetFixtureList()->GetFilterData().groupIndex, group);
    // Pinned at the point: the pair swings under it and the pin stays put.
    const b2Vec2 onNewer = newer->GetLocalPoint(b2Vec2(0.5f, 10)), onOlder = older->GetLocalPoint(b2Vec2(0.5f, 10));
    stage.Step(120);
    EXPECT_LT((newer->GetWorldPoint(onNewer) - b2Vec2(0.5f, 10)).Length(), 0.1f);
    EXPECT_LT((older->GetWorldPoint(onOlder) - b2Vec2(0.5f, 10)).Length(), 0.1f);
    EXPECT_LT(older->GetPosition().y, 9.7f);  // hanging under the pin
}

TEST(JointMask, WeldLocksAndMotorsTurn) {
    struct Case {
        int type;
        bool locked;
        float motorSpeed;  // between the first body and the world (pins) or the other body
    } cases[] = {
        {11, true, 0}, {12, false, 0}, {13, true, 4 * 0.1f * b2_pi * 0.5f}, {14, false, 4 * 0.1f * b2_pi * 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MapStage stage;
        stage.Build(
            "layer,100,100,1\nbody,4,square,4,4,0,10,0,0,0,0,0,0,0\nbody\n"
            "body,4,square,4,4,1,10,0,0,0.3,0,0,0,0\nbody\n"
            "body," +
            std::to_string(c.type) + ",dot,1,1,0.5,10,0,0,0,0,4,0,0\nbody\nlayer\n");
        const std::vector<b2Body*> boxes = stage.MaskBodies();
        ASSERT_EQ(boxes.size(), 2u);
        b2RevoluteJoint* between = nullptr;
        b2RevoluteJoint* toWorld = nullptr;
        for (b2JointEdge* e = boxes[0]->GetJointList(); e; e = e->next) {
            auto* j = static_cast<b2RevoluteJoint*>(e->joint);
            (e->other == boxes[1] ? between : toWorld) = j;
        }
        ASSERT_NE(between, nullptr);
        EXPECT_EQ(between->IsLimitEnabled(), c.locked);
        if (c.locked) {
            EXPECT_EQ(between->GetLowerLimit(), 0);
            EXPECT_EQ(between->GetUpperLimit(), 0);
            EXPECT_FLOAT_EQ(between->GetReferenceAngle(), -0.3f);  // angle(i) - angle(0): the newer is turned
        }
        EXPECT_EQ(toWorld != nullptr, c.type == 13);
        b2RevoluteJoint* motor = c.type == 13 ? toWorld : between;
        EXPECT_EQ(motor->IsMotorEnabled(), c.motorSpeed != 0);
        if (c.motorSpeed != 0) {
            EXPECT_FLOAT_EQ(motor->GetMotorSpeed(), c.motorSpeed);
            EXPECT_EQ(motor->GetMaxMotorTorque(), 50000);
        }
    }
}

// Only bodies the layer built: an item lying there, the anchor body and the bodies of
// another layer are never joined.
TEST(JointMask, JoinsOnlyBodiesOfItsOwnLayer) {
    MapStage stage;
    b2Body* stranger = CorePhysicUtility::CreateRectBody(stage.world.world, 2, 2, b2Vec2(0, 10), 0, 0);
    stage.Build(
        "layer,100,100,0\nbody,4,square,4,4,30,10,0,0,0,0,0,0,0\nbody\nlayer\n"
        "layer,100,100,1\nbody,10,dot,1,1,0,10,0,0,0,0,0,0,0\nbody\n"
        "body,10,dot,1,1,30,10,0,0,0,0,0,0,0\nbody\n"
        "body,10,dot,1,1,0,-75,0,0,0,0,0,0,0\nbody\nlayer\n");
    EXPECT_EQ(JointCount(stranger), 0);
    EXPECT_EQ(stranger->GetFixtureList()->GetFilterData().groupIndex, 0);
    EXPECT_EQ(JointCount(stage.world.anchorBody), 0);
    EXPECT_TRUE(stage.world.breakableJoints.empty());
    B2Compat::DestroyBody(stranger);
}

// A slider put before the box it holds still finds it (sliders are built last), moves it
// along its angle and is turned back by the world when the box is pushed back.
TEST(JointMask, SliderMovesItsBodyAlongItsAngleAndTurnsBack) {
    MapStage stage;
    const float angle = 0.5f;
    stage.Build(
        "layer,100,100,1\n"
        "body,15,dot,1,1,0,10,0,0,0.5,0,60,0,0\nbody\n"
        "body,4,square,2,2,0,10,0,0,0,0,0,0,0\nbody\n"
        "body,7,square,2,20,10,15,0,0,0,0,0,0,0\nbody\n"
        "layer\n");
    ASSERT_EQ(stage.world.prismaticJoints.size(), 1u);
    b2PrismaticJoint* slider = stage.world.prismaticJoints[0];
    EXPECT_FLOAT_EQ(slider->GetMotorSpeed(), 6);
    EXPECT_EQ(slider->GetMaxMotorForce(), 20000);
    b2Body* box = slider->GetBodyB();
    const b2Vec2 axis(std::cos(angle), std::sin(angle));
    float furthest = 0;
    bool turned = false;
    for (int frame = 0; frame < 240; ++frame) {
        stage.Step(1);
        const b2Vec2 d = box->GetPosition() - b2Vec2(0, 10);
        EXPECT_LT(std::fabs(b2Cross(axis, d)), 0.05f) << frame;  // stays on the line
        furthest = std::fmax(furthest, b2Dot(axis, d));
        turned = turned || slider->GetMotorSpeed() < 0;
    }
    EXPECT_GT(furthest, 6.f);  // reached the wall
    EXPECT_TRUE(turned);
    EXPECT_LT(b2Dot(axis, box->GetPosition() - b2Vec2(0, 10)), furthest - 2);
}

TEST(DottedStroke, DotsEverySpacingWithTheRestCarriedAndOneMoreAtTheEnd) {
    struct Case {
        std::vector<b2Vec2> points;
        std::vector<b2Vec2> dots;
    } cases[] = {
        {{}, {}},
        {{b2Vec2(1, 1)}, {}},  // one point draws nothing
        {{b2Vec2(0, 0), b2Vec2(1, 0)}, {b2Vec2(0, 0), b2Vec2(0.3f, 0), b2Vec2(0.6f, 0), b2Vec2(0.9f, 0)}},
        // The last segment leaves 0.2 over a spacing of 0.3: one dot more.
        {{b2Vec2(0, 0), b2Vec2(0.8f, 0)}, {b2Vec2(0, 0), b2Vec2(0.3f, 0), b2Vec2(0.6f, 0), b2Vec2(0.9f, 0)}},
        // 0.2 is carried round the corner: the next dot comes 0.1 into the second segment.
        {{b2Vec2(0, 0), b2Vec2(0.5f, 0), b2Vec2(0.5f, 0.5f)},
         {b2Vec2(0, 0), b2Vec2(0.3f, 0), b2Vec2(0.5f, 0.1f), b2Vec2(0.5f, 0.4f)}},
    };
    std::vector<b2Vec2> dots;
    for (const Case& c : cases) {
        DottedStroke::FindDots(c.points, 0.3f, dots);
        ASSERT_EQ(dots.size(), c.dots.size()) << c.points.size();
        for (size_t i = 0; i < dots.size(); ++i) {
            EXPECT_NEAR(dots[i].x, c.dots[i].x, 1e-5f);
            EXPECT_NEAR(dots[i].y, c.dots[i].y, 1e-5f);
        }
    }
    const std::vector<b2Vec2> line = {b2Vec2(0, 0), b2Vec2(1, 0)};
    DottedStroke::FindDots(line, 0, dots);
    EXPECT_TRUE(dots.empty());
    DottedStroke::FindDots({b2Vec2(0, 0), b2Vec2(1e7f, 0)}, 0.3f, dots);
    EXPECT_EQ(dots.size(), static_cast<size_t>(DottedStroke::MAX_DOTS));
    DottedStroke::FindDots({b2Vec2(0, 0), b2Vec2(NAN, 0), b2Vec2(0, 0.3f)}, 0.3f, dots);
    for (const b2Vec2& d : dots) EXPECT_TRUE(B2Compat::IsFinite(d));
}

// Points along one line have no extent across it: that axis keeps its points.
TEST(MagicPenMask, AStraightStrokeIsStretchedAlongItsLineOnly) {
    MapStage stage;
    MagicPenMask pen(ENTITY_PEN_STROKE, NewSceneSprite("dot"));
    pen.SetPoints({b2Vec2(0, 2), b2Vec2(4, 2)});
    EXPECT_EQ(pen.sourceWidth, 4);
    EXPECT_EQ(pen.sourceHeight, 0);
    pen.SetWidth(8);
    pen.SetHeight(5);
    pen.SetPosition(b2Vec2(10, 0));
    EXPECT_EQ(pen.shapedPoints, (std::vector<b2Vec2>{b2Vec2(0, 2), b2Vec2(8, 2)}));
    pen.SetAngle(b2_pi / 2);
    EXPECT_NEAR(pen.shapedPoints[1].x, -2, 1e-5f);
    EXPECT_NEAR(pen.shapedPoints[1].y, 8, 1e-5f);
    EXPECT_TRUE(pen.CheckPoint(b2Vec2(8, 4)));  // position + (-2, 4): on the turned stroke
    EXPECT_FALSE(pen.CheckPoint(b2Vec2(10, 4)));
    EXPECT_EQ(pen.GetArea(), 0.6f * 0.6f);
}

TEST(MagicPenChainMask, AChainWhoseMiddleJointBreaksDrawsAsTwoPieces) {
    MapStage stage;
    stage.Build(
        "layer,100,100,1\nbody,24,dot,12,1,-6,20,0,0,0,0,0,0,1\n"
        "point,0,0\npoint\npoint,12,0\npoint\nbody\nlayer\n");
    ASSERT_EQ(stage.entities.size(), 1u);
    auto* chain = dynamic_cast<MagicPenChainEntity*>(stage.entities[0].get());
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->bodies.size(), 10u);  // 12 long in links of 1.2
    EXPECT_EQ(stage.world.breakableJoints.size(), 9u);
    for (b2Body* link : chain->bodies) EXPECT_EQ(link->GetFixtureList()->GetFilterData().categoryBits, COLLIDE_BODY);
    std::vector<std::vector<b2Vec2>> pieces;
    chain->FindPieces(pieces);
    EXPECT_EQ(pieces.size(), 1u);
    b2Joint* middle = nullptr;
    for (b2JointEdge* e = chain->bodies[5]->GetJointList(); e; e = e->next)
        if (e->other == chain->bodies[4]) middle = e->joint;
    ASSERT_NE(middle, nullptr);
    stage.world.DestroyJoint(middle);
    chain->FindPieces(pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].size(), 10u);  // two ends per link
    EXPECT_EQ(pieces[1].size(), 10u);
    stage.Clear();
    EXPECT_EQ(stage.BodyCount(), 1);  // the chain took its links with it; the anchor stays
    EXPECT_TRUE(stage.world.breakableJoints.empty());
}

}  // namespace
