/*
 * Links a map's walk paths by jumps, drops and walk-offs, and steers one bot along them. The paths
 * are set first; the links are then built for the fighter's height, and GotoTargetAdvance is asked
 * for one step at a time. A link is stored with the path it leads into, so the search runs from
 * the target back to the bot, and following a route reads the links of the next path. Route and
 * last known path indices stay between calls, so a bot in mid-air keeps its plan.
 */
#include "physics/control/AIPathGraph.h"

#include <algorithm>
#include <cmath>

#include "shell/GameUtility.h"

namespace {

constexpr float PROBE = 1000;       // half length of the vertical probes of the link building
constexpr size_t MAX_PATHS = 1024;  // the link building is quadratic in the number of paths

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool FiniteLink(const AILink& link) {
    if (!Finite(link.point) || !std::isfinite(link.tolerance)) return false;
    for (float p : link.params)
        if (!std::isfinite(p)) return false;
    return true;
}

// The point of segment p-q at x (p when the segment is vertical).
b2Vec2 PointAtX(b2Vec2 p, b2Vec2 q, float x) {
    if (std::fabs(q.x - p.x) <= 1e-6f) return p;
    return b2Vec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x));
}

AILink MakeLink(int source, b2Vec2 point, float tolerance, int kind, float p0, float p1) {
    AILink link;
    link.source = source;
    link.point = point;
    link.tolerance = tolerance;
    link.kind = kind;
    link.params[0] = p0;
    link.params[1] = p1;
    return link;
}

}  // namespace

void AIPathGraph::SetAIPaths(const std::vector<AIPath>& list) {
    // The list is cut before the links are checked, so a link whose source lies beyond the cut is
    // dropped along with the other bad indices.
    paths.assign(list.begin(), list.begin() + std::min(list.size(), MAX_PATHS));
    const int count = static_cast<int>(paths.size());
    for (int i = 0; i < count; ++i) {
        auto& links = paths[i].links;
        links.erase(std::remove_if(links.begin(), links.end(),
                                   [&](const AILink& l) {
                                       return l.source < 0 || l.source >= count || l.source == i || !FiniteLink(l);
                                   }),
                    links.end());
        paths[i].mark = -1;
    }
    mapBuilt = false;
    route.clear();
    // A search queues each path once at most: no list grows while the bot follows routes.
    route.reserve(paths.size());
    queue.reserve(paths.size());
    found.reserve(paths.size());
    targetPathIndex = ownPathIndex = -1;
    ForgetCrossing();
}

bool AIPathGraph::CreateAIMap(float height) {
    if (mapBuilt || paths.empty() || !(height > 0) || !std::isfinite(height)) return false;
    mapBuilt = true;
    const int count = static_cast<int>(paths.size());
    // Each pair is visited once, with i below j, because CreateAIPoint handles both directions
    // itself.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) CreateAIPoint(i, j, height);
    return true;
}

bool AIPathGraph::CheckAILinkExist(int from, int to) const {
    if (!Valid(to)) return false;
    for (const AILink& link : paths[to].links)
        if (link.source == from) return true;
    return false;
}

// Treats each path as the straight line from its first to its last vertex. Paths that overlap
// horizontally by at least half a height get a drop and perhaps a jump up; other pairs are tried
// as neighbours with a gap between them.
void AIPathGraph::CreateAIPoint(int a, int b, float height) {
    if (!Valid(a) || !Valid(b) || a == b) return;
    const auto& va = paths[a].vertices;
    const auto& vb = paths[b].vertices;
    if (va.size() < 2 || vb.size() < 2) return;
    const b2Vec2 a0 = va.front(), a1 = va.back(), b0 = vb.front(), b1 = vb.back();
    if (!Finite(a0) || !Finite(a1) || !Finite(b0) || !Finite(b1)) return;
    // h is the least overlap worth linking; m is the distance kept from path ends, so that a bot
    // does not start a move right at an edge.
    const float h = 0.5f * height, m = 0.125f * height;
    const b2Vec2 lift = GetAIPointBias(height);

    // Overlap pairs (point on a, point on b), each pair once: the probes meet ends too.
    b2Vec2 onA[4], onB[4];
    int pairs = 0, above = 0;
    auto add = [&](b2Vec2 pa, b2Vec2 pb) {
        for (int i = 0; i < pairs; ++i)
            if (onA[i] == pa && onB[i] == pb) return;
        onA[pairs] = pa;
        onB[pairs] = pb;
        ++pairs;
        // The pair added last decides which path is on top; equal heights count as b on top.
        above = pa.y > pb.y ? 1 : 2;
    };
    b2Vec2 x;
    if (AIPath::VerticalCrossing(b0.x, b0.y - PROBE, b0.y + PROBE, a0, a1, x)) add(x, b0);
    if (AIPath::VerticalCrossing(b1.x, b1.y - PROBE, b1.y + PROBE, a0, a1, x)) add(x, b1);
    if (AIPath::VerticalCrossing(a0.x, a0.y - PROBE, a0.y + PROBE, b0, b1, x)) add(a0, x);
    if (AIPath::VerticalCrossing(a1.x, a1.y - PROBE, a1.y + PROBE, b0, b1, x)) add(a1, x);

    if (pairs >= 2) {
        const b2Vec2 p0 = onA[0], p1 = onB[0], p2 = onA[1], p3 = onB[1];
        const float overlap = std::fabs(p2.x - p0.x);
        if (overlap >= h) {
            const float gapA = std::fabs(p0.y - p1.y), gapB = std::fabs(p2.y - p3.y);
            // The bot may start anywhere around the middle of the overlap except within m of its
            // ends. With height 8 and overlap 10, m is 1 and the tolerance 4, so it starts between
            // 1 and 9.
            const float tolerance = 0.5f * overlap - m;
            if (above == 1) {
                // A link that came with the paths takes precedence: the computed one is added only
                // where that direction has none.
                if (!CheckAILinkExist(a, b))
                    paths[b].links.push_back(MakeLink(a, 0.5f * (p0 + p2) + lift, tolerance, AI_LINK_JUMP_DOWN, 0, 0));
                if (!CheckAILinkExist(b, a)) AIJumpUp(b, a, p1, p3, gapA, gapB, height);
            } else {
                if (!CheckAILinkExist(b, a))
                    paths[a].links.push_back(MakeLink(b, 0.5f * (p1 + p3) + lift, tolerance, AI_LINK_JUMP_DOWN, 0, 0));
                if (!CheckAILinkExist(a, b)) AIJumpUp(a, b, p0, p2, gapA, gapB, height);
            }
            // Leaves even when the jump up proved impossible, so stacked paths are not also tried
            // as side by side.
            return;
        }
    }

    // Side by side: a jump (or walk-off) across the gap each way.
    b2Vec2 e, f;
    // Picks the two ends that face each other, taking the vertices as running from left to right,
    // and moves each inward by m. With m 1, a from 0 to 10 and b from 16 to 30, the jump goes from
    // x 9 to x 17.
    if (a0.x < b1.x) {
        e = b2Vec2(a1.x - m, a1.y);
        f = b2Vec2(b0.x + m, b0.y);
    } else {
        e = b2Vec2(a0.x + m, a0.y);
        f = b2Vec2(b1.x - m, b1.y);
    }
    if (!CheckAILinkExist(a, b)) AIJumpOver(a, b, e, f, height);
    if (!CheckAILinkExist(b, a)) AIJumpOver(b, a, f, e, height);
}

// Adds a jump from the lower path s to t above it. p and q are the ends of the overlap on s, gapP
// and gapQ the heights to climb there; the stretch where the climb exceeds the jump length is cut
// off first.
void AIPathGraph::AIJumpUp(int s, int t, b2Vec2 p, b2Vec2 q, float gapP, float gapQ, float height) {
    const float jump = GetJumpLength(height), margin = 1;
    bool possible = false;
    // The margin on both sides makes the gaps differ by more than 2 here, so the divisions below
    // cannot come near zero.
    if ((gapP + margin < jump && jump < gapQ - margin) || (gapQ + margin < jump && jump < gapP - margin)) {
        // The end out of reach moves in to where the gap, taken as linear, is the jump length.
        if (gapP > gapQ)
            p = PointAtX(p, q, p.x + (q.x - p.x) * (gapP - jump) / (gapP - gapQ));
        else
            q = PointAtX(p, q, q.x - (q.x - p.x) * (gapQ - jump) / (gapQ - gapP));
        possible = true;
    } else if (gapP < jump && gapQ < jump) {
        possible = true;
    }
    const float width = std::fabs(p.x - q.x);
    if (!possible || width < 0.5f * height) return;
    paths[t].links.push_back(
        MakeLink(s, 0.5f * (p + q) + GetAIPointBias(height), 0.5f * width - 0.125f * height, AI_LINK_JUMP, 0, 1));
}

// Adds a move from take-off e on s to landing f on t, if one is possible. The branches split by
// side and by whether the landing is higher or lower; a d.x of 0 goes through the left-hand ones.
void AIPathGraph::AIJumpOver(int s, int t, b2Vec2 e, b2Vec2 f, float height) {
    const b2Vec2 d = f - e;
    const float jump = GetJumpLength(height), m = 0.125f * height;
    const float angle = GameUtility::VecToRot(d);
    const float length = d.Length();
    int kind = AI_LINK_JUMP;
    b2Vec2 param(0, 0);
    bool possible = false;
    // A flatter jump for a landing below: half the sideways speed, 0.8 of the length.
    auto low = [](float a) {
        b2Vec2 v = GameUtility::RotToVec(a);
        v.x *= 0.5f;
        v.Normalize();
        return 0.8f * v;
    };
    if (d.x > 0 && d.y >= 0) {
        // The reach shrinks as the landing gets steeper: 1.8 jump lengths on the level, 0.9
        // straight up. For height 10 that is 37.8 down to 18.9.
        if (length < (std::cos(angle) + 1) * 0.9f * jump) {
            // The take-off direction halves the angle between the landing and straight up, so a
            // level gap gives a 45-degree jump.
            param = GameUtility::RotToVec((angle + 1.5708f) / 2);
            possible = true;
        }
    } else if (d.x > 0) {
        // Taking off 2 * m undoes the inward shift of both ends and leaves the bare gap. A drop of
        // more than three times that gap needs no jump: with m 1 and d (4, -10), 10 exceeds 3 * 2,
        // so the bot walks off.
        if (-d.y > 3 * (d.x - 2 * m)) {
            kind = AI_LINK_WALK_OFF;
            param = d;
            possible = true;
        } else if (d.x < 1.8f * jump) {
            param = low((angle + 1.5708f) / 2);
            possible = true;
        }
    } else if (d.y >= 0) {
        if (length < (1 - std::cos(angle)) * 0.9f * jump) {
            param = GameUtility::RotToVec((angle + 1.5708f) / 2);
            possible = true;
        }
    } else {
        if (-d.y > 3 * (-d.x - 2 * m)) {
            kind = AI_LINK_WALK_OFF;
            param = d;
            possible = true;
        } else if (-d.x < 1.8f * jump) {
            // The full turn brings a down-left angle to between 180 and 270 degrees before it is
            // averaged with 90. For -135 degrees the result is 157.5, up and to the left; without
            // it the jump would point down to the right.
            param = low((angle + 6.2832f + 1.5708f) / 2);
            possible = true;
        }
    }
    if (!possible) return;
    paths[t].links.push_back(MakeLink(s, e + GetAIPointBias(height), 0.5f * height, kind, param.x, param.y));
}

void AIPathGraph::ResetMarks() {
    for (AIPath& p : paths) p.mark = -1;
}

// Goes level by level from the target's path, marking each path with the next one on the way to
// the target. Of several equally short routes one is picked at random, so bots do not all take the
// same way.
void AIPathGraph::FindPathBFS() {
    route.clear();
    queue.clear();
    found.clear();
    const int target = targetPathIndex, own = ownPathIndex;
    if (!Valid(target) || !Valid(own) || target == own) return;
    // The target's path counts as visited, so no link out of it can queue it again.
    paths[target].mark = target;
    queue.push_back(target);
    size_t head = 0;
    while (head < queue.size() && found.empty()) {
        // The level is finished even after the own path has been met, so that found holds every
        // entry that gives a route of this shortest length.
        const size_t levelEnd = queue.size();
        for (; head < levelEnd; ++head) {
            const int entry = queue[head];
            for (const AILink& link : paths[entry].links) {
                const int s = link.source;
                if (!Valid(s) || paths[s].mark != -1) continue;
                // The own path is left unmarked and unqueued here, so that it can be met again
                // through other paths of the same level.
                if (s == own) {
                    if (std::find(found.begin(), found.end(), entry) == found.end()) found.push_back(entry);
                } else {
                    paths[s].mark = entry;
                    queue.push_back(s);
                }
            }
        }
    }
    if (found.empty()) return;
    // From here the marks form a chain. With links from 2 to 1 and from 1 to 0, target 0 and own
    // path 2, the marks are 0, 0 and 1, and the route reads 2, 1, 0.
    paths[own].mark = found[GameUtility::RandomInt(0, static_cast<int>(found.size()) - 1)];
    // Back along the marks to the target's path, never more steps than there are paths.
    route.push_back(own);
    int current = own;
    for (size_t steps = 0; steps < paths.size() && current != target; ++steps) {
        current = paths[current].mark;
        if (!Valid(current)) break;
        route.push_back(current);
    }
    if (current != target) route.clear();
}

int AIPathGraph::FindPathIndex(const b2Vec2& p, float height) const {
    const float depth = GetAIPathSize(height);
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i].CheckPoint(p, depth)) return static_cast<int>(i);
    return -1;
}

bool AIPathGraph::OnRoute(int path) const { return std::find(route.begin(), route.end(), path) != route.end(); }

AIPathStep AIPathGraph::GotoTarget(const b2Vec2& target, const b2Vec2& own, float range) {
    AIPathStep step;
    const b2Vec2 d = target - own;
    if (d.Length() > range) {
        // A target out of range only in height gives neither a move nor an arrival, since walking
        // could not bring it closer.
        if (std::fabs(d.x) > range) {
            step.kind = AIPathStep::AI_STEP_MOVE;
            step.dx = d.x;
        }
    } else {
        step.arrived = true;
    }
    return step;
}

AIPathStep AIPathGraph::MoveToTarget(const b2Vec2& point, const b2Vec2& own, float tolerance) {
    AIPathStep step;
    const float dx = point.x - own.x;
    if (std::fabs(dx) > tolerance) {
        step.kind = AIPathStep::AI_STEP_MOVE;
        step.dx = dx;
    } else {
        step.arrived = true;
    }
    return step;
}

AIPathStep AIPathGraph::GotoTargetAdvance(const b2Vec2& target, const b2Vec2& own, float range, float height) {
    const int foundTarget = FindPathIndex(target, height);
    const int foundOwn = FindPathIndex(own, height);
    bool search = false;
    // An index of -1 is not stored: while either fighter is in the air its last path stays valid
    // and the route survives the jump.
    if (foundTarget >= 0 && foundTarget != targetPathIndex) {
        targetPathIndex = foundTarget;
        search = true;
    }
    if (foundOwn >= 0 && foundOwn != ownPathIndex) {
        ownPathIndex = foundOwn;
        ForgetCrossing();
        // Reaching another path of the route is progress and needs no new search; only landing off
        // the route does.
        if (!search && !OnRoute(foundOwn)) search = true;
    }
    const bool apart = Valid(targetPathIndex) && Valid(ownPathIndex) && targetPathIndex != ownPathIndex;
    if (search && apart) {
        // The search takes a mark other than -1 as visited, so the marks of the previous one must
        // go first.
        ResetMarks();
        ForgetCrossing();
        FindPathBFS();
    }
    if (apart && route.size() > 1) {
        for (size_t i = 0; i + 1 < route.size(); ++i) {
            if (route[i] != ownPathIndex) continue;
            const int next = route[i + 1];
            const auto& links = paths[next].links;
            for (size_t k = 0; k < links.size(); ++k) {
                const AILink& link = links[k];
                if (link.source != ownPathIndex) continue;
                const bool crossing = crossingPath == next && crossingLink == static_cast<int>(k);
                b2Vec2 point = link.point;
                // During a walk-off the goal has moved past the edge; with the stored point the
                // bot would turn back to it.
                if (crossing) point.x += crossingShift;
                AIPathStep step = MoveToTarget(point, own, link.tolerance);
                if (!step.arrived) return step;
                // Being at the start of a link is not being at the target, so the caller must not
                // see an arrival.
                step.arrived = false;
                switch (link.kind) {
                    case AI_LINK_JUMP: {
                        b2Vec2 v(link.params[0], link.params[1]);
                        // A straight-up jump gets a slight lean toward the link's point: (0, 1)
                        // becomes about (0.1, 0.995) before it is scaled by 60.
                        if (std::fabs(v.x) < 0.1f) {
                            v.x = point.x > own.x ? 0.1f : -0.1f;
                            v.Normalize();
                        }
                        step.kind = AIPathStep::AI_STEP_JUMP;
                        step.velocity = 60.0f * v;
                        break;
                    }
                    case AI_LINK_JUMP_DOWN:
                        step.kind = AIPathStep::AI_STEP_JUMP_DOWN;
                        break;
                    case AI_LINK_WALK_OFF:
                        // On past the edge toward the landing, a further offset each time.
                        if (!crossing) {
                            crossingPath = next;
                            crossingLink = static_cast<int>(k);
                            crossingShift = 0;
                        }
                        // With an offset of 3, a tolerance of 4 and the bot at the point, the
                        // first shift of 3 is still within tolerance and gives no move; the next
                        // call makes it 6, and the bot walks on.
                        crossingShift += link.params[0];
                        step = MoveToTarget(link.point + b2Vec2(crossingShift, 0), own, link.tolerance);
                        step.arrived = false;
                        break;
                    default:
                        break;
                }
                return step;
            }
            break;
        }
    }
    // Reached on the same path, off the paths, or without a usable link. Once the route is empty,
    // a new search waits until one of the path indices changes.
    route.clear();
    return GotoTarget(target, own, range);
}
