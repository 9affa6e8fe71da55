#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/control/AIPath.h"

// What a bot's fighter is told to do this frame to follow its route.
struct AIPathStep {
    enum Kind : int {
        AI_STEP_NONE = 0,       // nothing
        AI_STEP_MOVE = 1,       // walk toward the sign of dx (Move(dx))
        AI_STEP_JUMP = 2,       // Jump(JUMP_UP, velocity)
        AI_STEP_JUMP_DOWN = 3,  // JumpDown()
    };
    int kind = AI_STEP_NONE;
    float dx = 0;
    b2Vec2 velocity = b2Vec2(0, 0);
    bool arrived = false;  // the walk reached its goal
};

// One bot's own copy of the map's walk paths, the links between them, its route and the
// paths it and its target stand on; the bot control owns one. All sizes follow from the
// height H of the bot's fighter: point lift (0, 0.5 H), jump length 2.1 H, path search
// depth 1.2 H. Links are built once per set of paths, from each path's first and last
// vertex; links that came with the paths keep their direction from being computed.
// Nothing here allocates while following a route once the search lists have grown.
class AIPathGraph {
public:
    // Replaces the paths and forgets the built graph, the route, the crossing under way
    // and both path indices. Links with a source that names no other path of the list, or
    // with numbers that are not finite, are dropped.
    void SetAIPaths(const std::vector<AIPath>& paths);
    // Builds the links for a fighter of the given height once per set of paths: false when
    // built already, without paths, or for a height that is not a positive number.
    bool CreateAIMap(float height);
    // The links between paths a and b, in both directions as far as they are possible.
    void CreateAIPoint(int a, int b, float height);
    // Whether path `to` has a link whose source is path `from`.
    bool CheckAILinkExist(int from, int to) const;
    // The breadth-first search from the target's path back to the own path; the marks
    // must be -1. Fills the route (own path first, target's path last) or leaves it empty.
    void FindPathBFS();
    // Follows the route toward target: updates both path indices, searches again when
    // they changed, and answers the next walk, jump or drop; off the paths, on the
    // target's path, or without a route, walks straight (GotoTarget).
    AIPathStep GotoTargetAdvance(const b2Vec2& target, const b2Vec2& own, float range, float height);

    // Walk toward the target until within range; only along x when |dx| > range.
    static AIPathStep GotoTarget(const b2Vec2& target, const b2Vec2& own, float range);
    // Walk toward point.x until within tolerance.
    static AIPathStep MoveToTarget(const b2Vec2& point, const b2Vec2& own, float tolerance);

    // The first path (in list order) that the point stands on, -1 for none.
    int FindPathIndex(const b2Vec2& p, float height) const;
    void ResetMarks();

    static b2Vec2 GetAIPointBias(float height) { return b2Vec2(0, 0.5f * height); }
    static float GetJumpLength(float height) { return 2.1f * height; }
    static float GetAIPathSize(float height) { return 1.2f * height; }

    std::vector<AIPath> paths;
    bool mapBuilt = false;
    std::vector<int> route;    // path indices, own path first
    int targetPathIndex = -1;  // -1 until the target was seen on a path
    int ownPathIndex = -1;

private:
    void AIJumpUp(int s, int t, b2Vec2 p, b2Vec2 q, float gapP, float gapQ, float height);
    void AIJumpOver(int s, int t, b2Vec2 e, b2Vec2 f, float height);
    bool OnRoute(int path) const;
    void ForgetCrossing() {
        crossingPath = crossingLink = -1;
        crossingShift = 0;
    }
    bool Valid(int path) const { return path >= 0 && path < static_cast<int>(paths.size()); }

    // A walk-off under way: the link (path and index) and how far past its point the
    // bot walks now. Kept here rather than in the link, so that each crossing starts anew.
    int crossingPath = -1;
    int crossingLink = -1;
    float crossingShift = 0;
    std::vector<int> queue;  // search scratch, reused
    std::vector<int> found;
};
