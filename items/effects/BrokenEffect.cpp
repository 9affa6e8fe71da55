/*
 * Cuts a convex polygon body along three random lines and turns the resulting bodies into flying,
 * drawable shards. The public BreakBody checks the request and lets its overload make the cuts;
 * each line is cast both ways through the world, ReportFixture notes the two points per body in
 * splits, and SplitBody builds the halves. What remains in splits then becomes pieces, which Draw
 * paints and the destructor destroys. Bodies that were cut wait in bodiesToDestroy until the last
 * line is done.
 */
#include "items/effects/BrokenEffect.h"

#include <cmath>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

constexpr float SNAP_DISTANCE = 0.1f;    // a cut end this close to a corner moves onto it
constexpr float LINE_STEP = 1.0472f;     // 60 degrees between the three cut lines
constexpr size_t FAN_LIMIT = 7;          // more vertices than this are cut into two fans
constexpr float AREA_TOLERANCE = 1e-3f;  // relative: two halves of a true cut make the whole

// The one convex polygon of the body, in body coordinates; false for anything else.
bool PolygonOf(b2Body* body, std::vector<b2Vec2>* vertices) {
    if (!body) return false;
    b2Fixture* fixture = body->GetFixtureList();
    if (!fixture || fixture->GetNext() || fixture->GetType() != b2Shape::e_polygon) return false;
    if (vertices) {
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        vertices->assign(polygon->m_vertices, polygon->m_vertices + polygon->m_count);
    }
    return true;
}

std::vector<b2Vec2> VerticesOf(b2Body* body) {
    std::vector<b2Vec2> v;
    PolygonOf(body, &v);
    return v;
}

}  // namespace

BrokenEffect::StructBreakBody::StructBreakBody(b2Body* b)
    : body(b), vertices(VerticesOf(b)), area(GameUtility::GetPolygonArea(vertices)) {}

BrokenEffect::StructBreakBody::StructBreakBody(b2Body* b, const std::vector<b2Vec2>& v, float a)
    : body(b), vertices(v), area(a) {}

// The area is computed in the constructor body because the struct declares it before vertices: in
// the initializer list it would be worked out from a vector not yet constructed.
BrokenEffect::StructSplitBodyInfo::StructSplitBodyInfo(b2Body* b) : body(b), vertices(VerticesOf(b)) {
    area = GameUtility::GetPolygonArea(vertices);
}

BrokenEffect::StructSplitBodyInfo::StructSplitBodyInfo(b2Body* b, const std::vector<b2Vec2>& v, float a)
    : body(b), area(a), vertices(v) {}

BrokenEffect::BrokenEffect(GameSprite* picture, b2Body* body, PhysicWorld* physicWorld)
    : sprite(picture), world(physicWorld) {
    // Copied now, since the uncut body may be destroyed before the shards that need its filter are
    // made.
    if (body && body->GetFixtureList()) filter = body->GetFixtureList()->GetFilterData();
    // The body must live in this very world, because the cuts are found by casting rays through
    // it.
    breakable = world && world->world && body && body->GetWorld() == world->world && PolygonOf(body, nullptr);
    if (body) pieces.emplace_back(body);
}

BrokenEffect::~BrokenEffect() {
    delete sprite;
    for (StructBreakBody& piece : pieces) B2Compat::DestroyBody(piece.body);
    // Shards only borrow these sprites, and several may share one, so they are deleted here and
    // not per piece.
    for (GameSprite* s : pieceSprites) delete s;
}

bool BrokenEffect::IsBreakable() const { return breakable && !broken && !pieces.empty(); }

bool BrokenEffect::BreakBody(b2Vec2 point) {
    if (!IsBreakable() || !B2Compat::IsFinite(point) || B2Compat::IsLocked(world->world)) return false;
    // Set even if no line ends up cutting the body, so a second call is refused.
    broken = true;
    b2Body* whole = pieces.front().body;
    const float angle0 = whole->GetAngle();
    BreakBody(whole, point);
    // The whole body has either been destroyed by the cuts or is itself still the entry in splits.
    // Its old piece must go in both cases, or the destructor would destroy the body twice.
    if (!splits.empty()) pieces.erase(pieces.begin());
    for (const StructSplitData& split : splits) FlingShard(split, angle0);
    splits.clear();
    return true;
}

void BrokenEffect::FlingShard(const StructSplitData& split, float angle0) {
    const StructSplitBodyInfo& info = split.bodyInfo;
    StructBreakBody shard(info.body, info.vertices, info.area);
    if (!pieceSprites.empty())
        shard.sprite = pieceSprites[GameUtility::RandomInt(0, static_cast<int>(pieceSprites.size()) - 1)];
    GameUtility::GetRotatyBoundingBox(shard.vertices, shard.boxCentre, shard.boxSize, shard.boxAngle);
    float& w = shard.boxSize.x;
    float& h = shard.boxSize.y;
    if (w > 0 && h > 0 && (w / h < 0.5f || w / h > 2)) {
        // A long sliver would stretch the picture: a squarer box of the same area.
        (w < h ? w : h) = GameUtility::RandomFloat(0.5f, 0.75f) * std::fmax(w, h);
        // Scales both sides to bring the box back to the shard's area. A 10 x 2 box around an area
        // of 18 may become 10 x 6; k is then sqrt(18 / 60) = 0.548, giving about 5.48 x 3.29.
        const float k = std::sqrt(std::fabs(shard.area) / (w * h));
        w *= k;
        h *= k;
    }
    pieces.push_back(shard);
    b2Vec2 d = shard.boxCentre;
    d.Normalize();  // a shard centred on the origin stays put: Normalize leaves a zero vector
    // Shards keep the position and angle of the whole body, so the box centre is an offset from
    // its origin. Turned by angle0 it points outwards in the world, away from that origin and not
    // from the point of impact.
    B2Compat::SetLinearVelocity(info.body, GameUtility::RandomFloat(0, 10) * GameUtility::RotateVector(d, angle0));
    B2Compat::SetAngularVelocity(info.body, GameUtility::RandomFloat(-2, 2));
}

void BrokenEffect::BreakBody(b2Body* body, b2Vec2 point) {
    splits.clear();
    // The list starts with the whole body and each line either keeps an entry or replaces it with
    // its halves, so it never ends up empty.
    splits.emplace_back(StructSplitBodyInfo(body));
    const float L = std::fmin(std::fabs(sprite ? sprite->width : 0), std::fabs(sprite ? sprite->height : 0));
    for (int i = 0; i < 3; ++i) {
        const float r = GameUtility::RandomFloat(0, LINE_STEP);
        // Each line strays at most 15 degrees from its middle: 15 to 45, 75 to 105 and 135 to 165
        // degrees. Any two lines therefore stay at least 30 degrees apart.
        const float angle = LINE_STEP * 0.5f + i * LINE_STEP + (r - LINE_STEP * 0.5f) * 0.5f;
        // The ends lie 100 units either way because a Box2D ray that starts inside a polygon does
        // not report it; both ends must be outside the body.
        const b2Vec2 dir = 100 * GameUtility::RotToVec(angle);
        b2Vec2 side = dir.Skew();
        side.Normalize();
        // Shifts the line sideways by up to a quarter of the picture's shorter side, so the three
        // lines need not meet in one point. Without a sprite L is 0 and they all pass through the
        // point.
        side *= GameUtility::RandomFloat(-0.25f * L, 0.25f * L);
        CutAlongLine(point + side - dir, point + side + dir);
    }
    // Until now the cut bodies were still in the world and could be hit by later rays, but
    // ReportFixture ignores them because they are no longer in splits.
    for (size_t i = bodiesToDestroy.size(); i-- > 0;) B2Compat::DestroyBody(bodiesToDestroy[i]);
    bodiesToDestroy.clear();
}

void BrokenEffect::CutAlongLine(b2Vec2 a, b2Vec2 b) {
    // Every line starts afresh: a point left from an earlier line would make a cut that is
    // no chord of this one.
    for (StructSplitData& split : splits) split.entered = split.exited = false;
    // A ray reports only where it goes into a convex shape, so the way out is found by casting
    // back from the other end.
    B2Compat::RayCast(world->world, this, a, b);
    B2Compat::RayCast(world->world, this, b, a);

    // Cut bodies leave the list and their halves are appended, so later lines cut them again.
    std::vector<StructSplitData> kept, made;
    for (const StructSplitData& split : splits) {
        std::vector<StructSplitBodyInfo> halves;
        // A body met by only one of the two casts has no full chord and stays as it is.
        if (split.entered && split.exited) halves = SplitBody(split.bodyInfo.body, split.enterPoint, split.exitPoint);
        if (halves.empty()) {
            kept.push_back(split);
            continue;
        }
        bodiesToDestroy.push_back(split.bodyInfo.body);
        for (const StructSplitBodyInfo& half : halves) made.emplace_back(half);
    }
    splits.swap(kept);
    splits.insert(splits.end(), made.begin(), made.end());
}

float BrokenEffect::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float) {
    for (StructSplitData& split : splits) {
        if (split.bodyInfo.body != fixture->GetBody()) continue;
        if (!split.entered)
            split.SetEnterPoint(point);
        else
            split.SetExitPoint(point);  // the cast back meets the body from the other side
        break;
    }
    return 1;
}

std::vector<BrokenEffect::StructSplitBodyInfo> BrokenEffect::SplitBody(b2Body* body, b2Vec2 enter, b2Vec2 exit) {
    std::vector<StructSplitBodyInfo> result;
    std::vector<b2Vec2> vertices;
    if (!PolygonOf(body, &vertices)) return result;
    const float whole = GameUtility::GetPolygonArea(vertices);
    b2Vec2 A = body->GetLocalPoint(enter), B = body->GetLocalPoint(exit);
    auto snap = [&vertices](b2Vec2& p) {
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (b2Distance(vertices[i], p) < SNAP_DISTANCE) {
                p = vertices[i];
                // The corner is taken out because A and B are put into both halves below; left in,
                // it would appear twice in one of them. It also keeps B from snapping to the same
                // corner as A.
                vertices.erase(vertices.begin() + static_cast<long>(i));
                return;
            }
        }
    };
    snap(A);
    snap(B);
    if (b2Distance(A, B) <= SNAP_DISTANCE) return result;

    std::vector<b2Vec2> first = {A, B}, second = {A, B};
    // The sign of the determinant tells the side of the chord; a vertex exactly on it goes to
    // second. A 2 x 2 square cut down the middle gives two halves of four vertices and area 2
    // each.
    for (const b2Vec2& v : vertices)
        (CorePhysicUtility::Det(A.x, A.y, B.x, B.y, v.x, v.y) > 0 ? first : second).push_back(v);
    if (first.size() < 3 || second.size() < 3) return result;
    CorePhysicUtility::ArrangeCouterClockwise(first);
    CorePhysicUtility::ArrangeCouterClockwise(second);
    // Both ends snapped onto one edge (a line grazing a corner): what looks like two
    // halves is no partition of the body, so the cut is skipped.
    const float sum = GameUtility::GetPolygonArea(first) + GameUtility::GetPolygonArea(second);
    // For an area of 4 the halves may differ from the whole by 0.004; below an area of 1 the
    // allowance stays at 0.001.
    if (std::fabs(sum - whole) > AREA_TOLERANCE * std::fmax(1.0f, std::fabs(whole))) return result;
    const b2Vec2 position = body->GetPosition();
    const float angle = body->GetAngle();
    // Halves take over the position and angle of the cut body, so their vertices can stay in its
    // body frame.
    result = CreateSliceBody(first, position, angle);
    std::vector<StructSplitBodyInfo> more = CreateSliceBody(second, position, angle);
    result.insert(result.end(), more.begin(), more.end());
    return result;
}

std::vector<BrokenEffect::StructSplitBodyInfo> BrokenEffect::CreateSliceBody(const std::vector<b2Vec2>& vertices,
                                                                             b2Vec2 position, float angle) {
    std::vector<std::vector<b2Vec2>> fans;
    const size_t n = vertices.size();
    if (n > FAN_LIMIT) {
        // Cutting one corner off an octagon leaves nine vertices, more than the eight Box2D allows
        // by default. They become 0 to 4 and 4 to 8 plus 0: two convex polygons sharing the edge
        // from 0 to 4.
        fans.emplace_back(vertices.begin(), vertices.begin() + static_cast<long>(n / 2 + 1));
        fans.emplace_back(vertices.begin() + static_cast<long>(n / 2), vertices.end());
        fans.back().push_back(vertices.front());
    } else {
        fans.push_back(vertices);
    }
    std::vector<StructSplitBodyInfo> result;
    for (const std::vector<b2Vec2>& fan : fans) {
        // The area is signed, so this relies on the counter-clockwise order made in SplitBody; a
        // clockwise fan would count as negative and be dropped.
        if (GameUtility::GetPolygonArea(fan) < minimumArea) continue;  // too small a piece just vanishes
        if (b2Body* body = CreateBody(fan, position, angle)) result.emplace_back(body);
    }
    return result;
}

b2Body* BrokenEffect::CreateBody(const std::vector<b2Vec2>& vertices, b2Vec2 position, float angle) {
    b2Body* body = CorePhysicUtility::CreatePolygonBody(world->world, vertices, position, angle, 0);
    if (body) CorePhysicUtility::SetColisionFilter(body, filter);
    return body;
}

void BrokenEffect::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    graphic->BackupColor();
    const GameColor c = graphic->color;
    for (StructBreakBody& piece : pieces) {
        if (!piece.body) continue;
        graphic->SetColor(c.r, c.g, c.b, c.a * piece.alpha);
        const b2Vec2 at = piece.body->GetPosition();
        const float angle = piece.body->GetAngle();
        // Position, angle and size are set anew for each shard, as the same sprite may serve
        // several of them.
        if (piece.sprite) {
            piece.sprite->position = at + GameUtility::RotateVector(piece.boxCentre, angle);
            piece.sprite->angle = angle + piece.boxAngle;
            piece.sprite->width = piece.boxSize.x;
            piece.sprite->height = piece.boxSize.y;
            piece.sprite->Draw(graphic);
        } else if (sprite) {
            sprite->Update(at, angle);
            if (piece.vertices.empty())
                sprite->Draw(graphic);  // a refused body is drawn whole
            else
                sprite->DrawPolygon(graphic, piece.vertices);
        }
    }
    graphic->RestoreColor();
}
