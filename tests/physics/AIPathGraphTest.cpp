#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/control/AIPathGraph.h"

namespace {

constexpr float H = 8.1f;  // a fighter of scale 2
constexpr float M = 0.125f * H;
constexpr float LIFT = 0.5f * H;

AIPath Path(std::vector<b2Vec2> vertices) {
    AIPath p;
    p.vertices = std::move(vertices);
    return p;
}
AIPath Flat(float y, float x0, float x1) { return Path({b2Vec2(x0, y), b2Vec2(x1, y)}); }

AILink Link(int source, int kind = AI_LINK_JUMP, b2Vec2 point = b2Vec2(0, 0), float tolerance = 1) {
    AILink l;
    l.source = source;
    l.kind = kind;
    l.point = point;
    l.tolerance = tolerance;
    l.params[1] = 1;
    return l;
}

AIPathGraph Built(const std::vector<AIPath>& paths) {
    AIPathGraph g;
    g.SetAIPaths(paths);
    EXPECT_TRUE(g.CreateAIMap(H));
    return g;
}

std::string Kinds(const AIPath& p) {
    std::string s;
    for (const AILink& l : p.links) s += std::to_string(l.source) + ":" + "JDW"[l.kind] + " ";
    return s;
}

TEST(AIPath, CheckPointLooksStraightDownToTheDepth) {
    AIPath p = Path({b2Vec2(0, 0), b2Vec2(10, 0), b2Vec2(20, 5)});
    struct Case {
        b2Vec2 point;
        float depth;
        bool on;
    } cases[] = {
        {{5, 4}, 9.72f, true},    // above the first segment
        {{5, 12}, 9.72f, false},  // too high above it
        {{5, -1}, 9.72f, false},  // below it
        {{10, 3}, 9.72f, true},   // right above the inner vertex
        {{0, 3}, 9.72f, true},    // above the first vertex
        {{15, 3}, 1.0f, true},    // the slope is at 2.5 there
        {{15, 1}, 5.0f, false},  {{-0.5f, 3}, 9.72f, false}, {{NAN, 3}, 9.72f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.CheckPoint(c.point, c.depth), c.on) << c.point.x << "," << c.point.y << " depth " << c.depth;
    EXPECT_FALSE(Path({b2Vec2(0, 0)}).CheckPoint(b2Vec2(0, 1), 5));
}

// The link table: which links two paths get, and where.
TEST(AIPathGraph, LinkTable) {
    struct Case {
        const char* name;
        AIPath a, b;
        const char* onA;  // links of path 0 ("source:kind", J jump, D drop, W walk-off)
        const char* onB;
    } cases[] = {
        {"upper over lower, 4 apart", Flat(4, 0, 30), Flat(0, -10, 40), "1:J ", "0:D "},
        {"lower listed first", Flat(0, -10, 40), Flat(4, 0, 30), "1:D ", "0:J "},
        {"the same ends, 4 apart", Flat(4, 0, 30), Flat(0, 0, 30), "1:J ", "0:D "},
        {"beyond the jump length at both ends", Flat(20, 0, 30), Flat(0, -10, 40), "", "0:D "},
        {"small gap on one level", Flat(0, 0, 10), Flat(0, 14, 30), "1:J ", "0:J "},
        {"small gap, listed right to left", Flat(0, 14, 30), Flat(0, 0, 10), "1:J ", "0:J "},
        {"gap too wide to jump", Flat(0, 0, 10), Flat(0, 45, 60), "", ""},
        {"edge above a lower path", Flat(10, 0, 10), Flat(0, 12, 40), "1:J ", "0:W "},
        {"edge high above a lower path", Flat(30, 0, 10), Flat(0, 12, 40), "", "0:W "},
        {"overlap narrower than half a height", Flat(10, 0, 10), Flat(0, 8, 40), "1:J ", "0:W "},
    };
    for (const Case& c : cases) {
        AIPathGraph g = Built({c.a, c.b});
        EXPECT_EQ(Kinds(g.paths[0]), c.onA) << c.name;
        EXPECT_EQ(Kinds(g.paths[1]), c.onB) << c.name;
    }
}

TEST(AIPathGraph, StackedPathsGetTheDropAndTheJumpUpAtTheOverlapMiddle) {
    AIPathGraph g = Built({Flat(4, 0, 30), Flat(0, -10, 40)});
    const AILink& drop = g.paths[1].links.at(0);
    EXPECT_EQ(drop.kind, AI_LINK_JUMP_DOWN);
    EXPECT_NEAR(drop.point.x, 15, 1e-4);
    EXPECT_NEAR(drop.point.y, 4 + LIFT, 1e-4);
    EXPECT_NEAR(drop.tolerance, 15 - M, 1e-4);
    const AILink& up = g.paths[0].links.at(0);
    EXPECT_EQ(up.kind, AI_LINK_JUMP);
    EXPECT_NEAR(up.point.x, 15, 1e-4);
    EXPECT_NEAR(up.point.y, LIFT, 1e-4);
    EXPECT_NEAR(up.tolerance, 15 - M, 1e-4);
    EXPECT_EQ(up.params[0], 0);
    EXPECT_EQ(up.params[1], 1);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(up.params[i], 0);
}

TEST(AIPathGraph, JumpUpShrinksToThePartWithinReach) {
    // Gaps 10 at x = 0 and 25 at x = 30: the jump length 17.01 is reached at x = 14.02.
    AIPathGraph g = Built({Path({b2Vec2(0, 10), b2Vec2(30, 25)}), Flat(0, -10, 40)});
    ASSERT_EQ(Kinds(g.paths[0]), "1:J ");
    const AILink& up = g.paths[0].links[0];
    const float reach = 30 - 30 * (25 - 2.1f * H) / 15;
    EXPECT_NEAR(up.point.x, reach / 2, 1e-3);
    EXPECT_NEAR(up.point.y, LIFT, 1e-4);
    EXPECT_NEAR(up.tolerance, reach / 2 - M, 1e-3);
    // A part within reach narrower than half a height: no jump.
    AIPathGraph narrow = Built({Path({b2Vec2(0, 16), b2Vec2(30, 46)}), Flat(0, -10, 40)});
    EXPECT_EQ(Kinds(narrow.paths[0]), "");
}

TEST(AIPathGraph, GapJumpsAimAcrossAndWalkOffsKeepTheOffset) {
    AIPathGraph g = Built({Flat(0, 0, 10), Flat(0, 14, 30)});
    const AILink& right = g.paths[1].links.at(0);  // from path 0 to path 1
    EXPECT_NEAR(right.point.x, 10 - M, 1e-4);
    EXPECT_NEAR(right.point.y, LIFT, 1e-4);
    EXPECT_NEAR(right.tolerance, 0.5f * H, 1e-4);
    EXPECT_NEAR(right.params[0], std::cos(0.7854f), 1e-4);  // 45 degrees up
    EXPECT_NEAR(right.params[1], std::sin(0.7854f), 1e-4);
    const AILink& left = g.paths[0].links.at(0);
    EXPECT_NEAR(left.point.x, 14 + M, 1e-4);
    EXPECT_NEAR(left.params[0], std::cos(2.3562f), 1e-4);  // 135 degrees
    EXPECT_NEAR(left.params[1], std::sin(2.3562f), 1e-4);

    AIPathGraph edge = Built({Flat(10, 0, 10), Flat(0, 12, 40)});
    const AILink& off = edge.paths[1].links.at(0);
    EXPECT_EQ(off.kind, AI_LINK_WALK_OFF);
    EXPECT_NEAR(off.point.x, 10 - M, 1e-4);
    EXPECT_NEAR(off.params[0], 2 + 2 * M, 1e-4);
    EXPECT_NEAR(off.params[1], -10, 1e-4);

    // Down and across, too shallow to walk off: a flatter jump of length 0.8.
    AIPathGraph shallow = Built({Flat(4, 0, 10), Flat(0, 16, 40)});
    const AILink& flat = shallow.paths[1].links.at(0);
    EXPECT_EQ(flat.kind, AI_LINK_JUMP);
    EXPECT_NEAR(b2Vec2(flat.params[0], flat.params[1]).Length(), 0.8f, 1e-4);
    EXPECT_GT(flat.params[0], 0);
    EXPECT_GT(flat.params[1], 0);
}

TEST(AIPathGraph, LinksThatCameWithThePathsKeepTheirDirection) {
    AIPath upper = Flat(4, 0, 30), lower = Flat(0, -10, 40);
    lower.links.push_back(Link(0, AI_LINK_WALK_OFF, b2Vec2(29, 8)));  // the map's way down
    AIPathGraph g = Built({upper, lower});
    EXPECT_EQ(Kinds(g.paths[1]), "0:W ");  // no computed drop beside it
    EXPECT_EQ(Kinds(g.paths[0]), "1:J ");  // the other direction is computed
}

TEST(AIPathGraph, BuildsOncePerSetOfPathsAndNewPathsStartAfresh) {
    AIPathGraph g;
    EXPECT_FALSE(g.CreateAIMap(H));  // no paths
    g.SetAIPaths({Flat(4, 0, 30), Flat(0, -10, 40), Flat(20, 0, 30)});
    EXPECT_FALSE(g.CreateAIMap(0));
    EXPECT_FALSE(g.CreateAIMap(NAN));
    EXPECT_TRUE(g.CreateAIMap(H));
    EXPECT_FALSE(g.CreateAIMap(H));
    const size_t links = g.paths[1].links.size();
    g.CreateAIMap(H);
    EXPECT_EQ(g.paths[1].links.size(), links);

    // A route and indices into the old list...
    g.targetPathIndex = 0;
    g.ownPathIndex = 2;
    g.ResetMarks();
    g.FindPathBFS();
    ASSERT_FALSE(g.route.empty());
    // ...are all forgotten with new paths, which get their own links.
    g.SetAIPaths({Flat(0, 0, 10), Flat(0, 14, 30)});
    EXPECT_FALSE(g.mapBuilt);
    EXPECT_TRUE(g.route.empty());
    EXPECT_EQ(g.targetPathIndex, -1);
    EXPECT_EQ(g.ownPathIndex, -1);
    EXPECT_TRUE(g.CreateAIMap(H));
    EXPECT_EQ(Kinds(g.paths[0]), "1:J ");
}

TEST(AIPathGraph, LinksNamingNoOtherPathOrNotFiniteAreDropped) {
    AIPath a = Flat(0, 0, 10), b = Flat(0, 14, 30);
    a.links = {Link(1), Link(5), Link(-1), Link(0)};
    AILink nan = Link(1);
    nan.params[0] = NAN;
    a.links.push_back(nan);
    AIPathGraph g;
    g.SetAIPaths({a, b});
    EXPECT_EQ(Kinds(g.paths[0]), "1:J ");
    // Paths without two finite ends get no links and stop nothing.
    AIPathGraph odd = Built({Path({b2Vec2(0, 0)}), Path({b2Vec2(NAN, 0), b2Vec2(5, 0)}), Flat(0, 0, 10)});
    for (const AIPath& p : odd.paths) EXPECT_TRUE(p.links.empty());
}

// Paths 0..n-1 with the given links: {into, from}.
AIPathGraph Linked(int n, const std::vector<std::pair<int, int>>& links) {
    std::vector<AIPath> paths(n);
    for (auto [into, from] : links) paths[into].links.push_back(Link(from));
    AIPathGraph g;
    g.SetAIPaths(paths);
    return g;
}

std::vector<int> Route(AIPathGraph& g, int own, int target) {
    g.ownPathIndex = own;
    g.targetPathIndex = target;
    g.ResetMarks();
    g.FindPathBFS();
    return g.route;
}

TEST(AIPathGraph, RouteSearchFindsTheShortestChainOfLinks) {
    // 0 -> 1 -> 2 -> 3 and a short cut 0 -> 4 -> 3; nothing leads out of 5.
    AIPathGraph g = Linked(6, {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {3, 4}, {0, 5}});
    EXPECT_EQ(Route(g, 0, 3), (std::vector<int>{0, 4, 3}));
    EXPECT_EQ(Route(g, 1, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Route(g, 0, 1), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Route(g, 3, 0).empty());  // links lead one way only
    EXPECT_TRUE(Route(g, 0, 5).empty());
    EXPECT_TRUE(Route(g, 2, 2).empty());
}

TEST(AIPathGraph, EquallyNearNeighboursAreChosenAtRandom) {
    AIPathGraph g = Linked(4, {{1, 0}, {2, 0}, {3, 1}, {3, 2}});
    std::set<std::vector<int>> seen;
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        seen.insert(Route(g, 0, 3));
    }
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{0, 1, 3}, {0, 2, 3}}));
}

TEST(AIPathGraph, RouteEndsAtTheTargetsPathEvenWithLinksOutOfIt) {
    // Links lead from the target's path 1 into 2 and back: the search must neither queue
    // the target again nor follow marks round in a circle.
    AIPathGraph g = Linked(4, {{1, 2}, {2, 1}, {2, 3}, {3, 0}});
    EXPECT_EQ(Route(g, 0, 1), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(g.paths[1].mark, 1);
}

TEST(AIPathGraph, WalksStraightOnOnePathAndFollowsTheRouteAcrossPaths) {
    // Ground, and a platform 12 above it from -10 to 10; hips stand 4 above the ground.
    AIPathGraph g = Built({Flat(0, -60, 60), Flat(12, -10, 10)});
    const float range = 1.75f * H;

    AIPathStep s = g.GotoTargetAdvance(b2Vec2(40, 4), b2Vec2(-30, 4), range, H);
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_MOVE);
    EXPECT_GT(s.dx, 0);
    EXPECT_TRUE(g.route.empty());
    EXPECT_TRUE(g.GotoTargetAdvance(b2Vec2(-20, 4), b2Vec2(-30, 4), range, H).arrived);

    // Target on the platform: walk under it to the jump point, then jump straight up.
    s = g.GotoTargetAdvance(b2Vec2(5, 16), b2Vec2(-30, 4), range, H);
    EXPECT_EQ(g.route, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_MOVE);
    EXPECT_GT(s.dx, 0);
    EXPECT_FALSE(s.arrived);
    s = g.GotoTargetAdvance(b2Vec2(5, 16), b2Vec2(-2, 4), range, H);
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_JUMP);
    EXPECT_GT(s.velocity.x, 0);  // a little toward the point
    EXPECT_NEAR(s.velocity.Length(), 60, 1e-3);
    EXPECT_GT(s.velocity.y, 59);

    // On the platform with the target below: drop through it.
    s = g.GotoTargetAdvance(b2Vec2(40, 4), b2Vec2(3, 16), range, H);
    EXPECT_EQ(g.route, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_JUMP_DOWN);

    // Target up in the air: its last path counts.
    s = g.GotoTargetAdvance(b2Vec2(40, 40), b2Vec2(3, 16), range, H);
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_JUMP_DOWN);
}

TEST(AIPathGraph, AWalkOffGoesOnPastTheEdgeForThisCrossingOnly) {
    AIPathGraph g = Built({Flat(10, 0, 10), Flat(0, 12, 60)});
    const float range = 1.75f * H;
    const b2Vec2 target(50, 4), edge(10 - M, 14);
    AIPathStep s = g.GotoTargetAdvance(target, edge, range, H);
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_NONE);  // the goal moved on past the edge; within reach already
    s = g.GotoTargetAdvance(target, edge - b2Vec2(0.5f * H + 0.5f, 0), range, H);
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_MOVE);
    EXPECT_GT(s.dx, 0);
    const AILink& off = g.paths[1].links.at(0);
    EXPECT_NEAR(off.point.x, 10 - M, 1e-4);  // the link itself is unchanged

    // Landed: a new crossing later starts from the link point again.
    g.GotoTargetAdvance(target, b2Vec2(20, 4), range, H);
    EXPECT_EQ(g.ownPathIndex, 1);
    g.GotoTargetAdvance(target, b2Vec2(2, 14), range, H);
    s = g.GotoTargetAdvance(target, b2Vec2(10 - M - 0.5f * H + 0.1f, 14), range, H);
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_MOVE);  // the point was reached and moved on once
    EXPECT_NEAR(s.dx, 2 + 2 * M + 0.5f * H - 0.1f, 1e-3);
}

TEST(AIPathGraph, UnconnectedPathsMeanWalkingStraight) {
    AIPathGraph g = Built({Flat(0, -20, 0), Flat(0, 60, 80)});
    AIPathStep s = g.GotoTargetAdvance(b2Vec2(70, 4), b2Vec2(-10, 4), 1.75f * H, H);
    EXPECT_TRUE(g.route.empty());
    EXPECT_EQ(s.kind, AIPathStep::AI_STEP_MOVE);
    EXPECT_NEAR(s.dx, 80, 1e-4);
}

}  // namespace
