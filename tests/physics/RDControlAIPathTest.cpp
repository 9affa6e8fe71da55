// Bots following walk paths between storeys: jumping up onto a platform, dropping through
// it, walking off a ledge and jumping back up, in headless worlds; each run is also drawn
// as a strip of frames under tests/frames/.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "physics/control/AIPath.h"
#include "physics/control/RDControlAI.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "tests/support/FightStage.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/WorldSteps.h"

namespace {

struct Chased {
    int reached = -1;  // the first tick the bot stood within reach on the target's storey
    bool drawn = false;
};

// Ticks the stage until the bot stands on `storey` (hip above that height) within attack
// distance of the target, filming both every 40 ticks.
Chased Chase(FightStage& stage, RDControlAI* bot, Ragdoll* target, float storey, int ticks, const std::string& name) {
    Chased run;
    PictureStrip strip(4);
    Ragdoll* fighter = FightStage::FighterOf(bot);
    for (int t = 0; t < ticks && run.reached < 0; ++t) {
        if (t % 40 == 0) stage.SketchAll(strip);
        stage.Tick();
        const b2Vec2 p = fighter->GetPosition();
        if (p.y > storey && !fighter->GetBone()->IsFlying() &&
            (p - target->GetPosition()).Length() <= FightStage::ATTACK_DISTANCE)
            run.reached = t;
    }
    stage.SketchAll(strip);
    run.drawn = strip.Write(PictureStrip::FramePath(name));
    return run;
}

// Ground from -80 to 80 and a drop-through platform 12 above it from -15 to 15.
class TwoStoreys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor(0, -80, 80);
        stage.Platform(12, -15, 15, true);
    }
    std::vector<AIPath> paths = {FlatPath(0, -80, 80), FlatPath(12, -15, 15)};
    FightStage stage;
};

TEST_F(TwoStoreys, TheBotJumpsUpToATargetOnThePlatform) {
    RDControlAI* bot = stage.AddBot(-50, 0, 50, paths);
    Ragdoll* target = stage.AddStill(0, 12);
    Chased run = Chase(stage, bot, target, 12, 700, "bot_jumps_up");
    EXPECT_TRUE(run.drawn);
    ASSERT_GE(run.reached, 0) << "never reached the platform";
    EXPECT_LT(run.reached, 500);
    EXPECT_EQ(bot->GetPathGraph().ownPathIndex, 1);
}

TEST_F(TwoStoreys, TheBotDropsThroughToATargetBelow) {
    RDControlAI* bot = stage.AddBot(0, 12, 50, paths);
    Ragdoll* target = stage.AddStill(50, 0);
    Chased run = Chase(stage, bot, target, 0, 700, "bot_drops_through");
    EXPECT_TRUE(run.drawn);
    ASSERT_GE(run.reached, 0) << "never reached the ground";
    EXPECT_LT(run.reached, 500);
    EXPECT_EQ(bot->GetPathGraph().ownPathIndex, 0);
}

// A solid ledge 14 up from -70 to -20 with a wall down to the ground, which runs on to 80.
class Ledge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Edges(GEOMETRY_SOLID_EDGES, 14, -70, -20);
        Geometry wall;
        wall.type = GEOMETRY_SOLID_EDGES;
        wall.vertices = {b2Vec2(-20, 14), b2Vec2(-20, 0)};
        CorePhysicUtility::CreateLayerBone(stage.physics.world, {wall});
        stage.Floor(0, -20, 80);
    }
    std::vector<AIPath> paths = {FlatPath(14, -70, -20), FlatPath(0, -17, 80)};
    FightStage stage;
};

TEST_F(Ledge, TheBotWalksOffTheEdgeToATargetBelow) {
    RDControlAI* bot = stage.AddBot(-55, 14, 50, paths);
    ASSERT_EQ(bot->GetPathGraph().paths[1].links.at(0).kind, AI_LINK_WALK_OFF);
    Ragdoll* target = stage.AddStill(30, 0);
    Chased run = Chase(stage, bot, target, 0, 700, "bot_walks_off");
    EXPECT_TRUE(run.drawn);
    ASSERT_GE(run.reached, 0);
    EXPECT_LT(run.reached, 500);
}

TEST_F(Ledge, TheBotJumpsBackUpOntoTheLedge) {
    RDControlAI* bot = stage.AddBot(30, 0, 50, paths);
    ASSERT_EQ(bot->GetPathGraph().paths[0].links.at(0).kind, AI_LINK_JUMP);
    Ragdoll* target = stage.AddStill(-50, 14);
    Chased run = Chase(stage, bot, target, 14, 700, "bot_jumps_onto_ledge");
    EXPECT_TRUE(run.drawn);
    ASSERT_GE(run.reached, 0);
    EXPECT_LT(run.reached, 500);
}

}  // namespace
