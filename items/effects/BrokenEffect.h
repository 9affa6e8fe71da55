#pragma once
#include <vector>

#include <box2d/box2d.h>

class GameGraphic;
class GameSprite;
class PhysicWorld;

// Shatters one convex polygon body into shards that fly apart and fall. The owner (the
// thrown rock, the training target, breakable items, the rock's network mirror) builds a
// polygon body matching its picture, hands the picture, the body and the world to a new
// effect, may append sprites for the shards, calls BreakBody once at the point of impact
// and from then on draws the effect instead of itself. Three straight lines near the
// point cut every body they cross into two, one on each side of the chord; physics then
// moves the shards and the effect only draws them.
//
// Ownership: the effect owns the sprite, the piece sprites and every body in pieces (the
// uncut body before the break, the shards after it), and destroys the bodies in its
// destructor, so it must be deleted while its world lives and never inside a world step.
// A body that is not exactly one convex polygon fixture is refused: it is kept and drawn
// whole, and BreakBody leaves it so. Ray casts only record where each line enters and
// leaves each body; the bodies are cut and created after the casts. Main thread only.
class BrokenEffect : public b2RayCastCallback {
public:
    // One shard, in drawing order.
    struct StructBreakBody {
        explicit StructBreakBody(b2Body* body);  // vertices and area from its polygon
        StructBreakBody(b2Body* body, const std::vector<b2Vec2>& vertices, float area);

        b2Body* body = nullptr;
        GameSprite* sprite = nullptr;  // drawn over the bounding box; null: a textured polygon
        std::vector<b2Vec2> vertices;  // body frame; empty for a refused body
        float area = 0;                // signed, counter-clockwise positive
        float alpha = 1;
        b2Vec2 boxCentre = b2Vec2(0, 0);  // body frame
        b2Vec2 boxSize = b2Vec2(0, 0);    // drawn size of the shard's own sprite
        float boxAngle = 0;               // body frame
    };

    struct StructSplitBodyInfo {
        explicit StructSplitBodyInfo(b2Body* body);  // vertices and area from its polygon
        StructSplitBodyInfo(b2Body* body, const std::vector<b2Vec2>& vertices, float area);

        b2Body* body = nullptr;
        float area = 0;
        std::vector<b2Vec2> vertices;  // body frame
    };

    // A body open to cutting during a break, with where the current line entered and left it.
    struct StructSplitData {
        explicit StructSplitData(const StructSplitBodyInfo& info) : bodyInfo(info) {}
        void SetEnterPoint(b2Vec2 point) {
            enterPoint = point;
            entered = true;
        }
        void SetExitPoint(b2Vec2 point) {
            exitPoint = point;
            exited = true;
        }

        StructSplitBodyInfo bodyInfo;
        b2Vec2 enterPoint = b2Vec2(0, 0);  // world frame
        bool entered = false;
        b2Vec2 exitPoint = b2Vec2(0, 0);  // world frame, from the line's cast back
        bool exited = false;
    };

    // Takes the sprite; the body becomes the only piece and is owned from now on. Both
    // stay whole when the body is not one convex polygon fixture (see IsBreakable).
    BrokenEffect(GameSprite* sprite, b2Body* body, PhysicWorld* world);
    BrokenEffect(const BrokenEffect&) = delete;
    BrokenEffect& operator=(const BrokenEffect&) = delete;
    ~BrokenEffect() override;

    // The first piece can be cut: one convex polygon body in a world, not broken yet.
    bool IsBreakable() const;
    // Breaks the first piece at a world point and flings the shards; false when refused.
    bool BreakBody(b2Vec2 point);
    // Cuts one body with the three lines; afterwards splits holds one entry per body made.
    void BreakBody(b2Body* body, b2Vec2 point);

    // b2RayCastCallback: notes where a line enters (first cast) and leaves (cast back) each
    // body open to cutting; changes no body. Always 1: the ray goes on through everything.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    // The bodies made from one body and one chord (world points); empty when the chord is
    // 0.1 long or shorter or a side would have fewer than three vertices. The body is kept.
    std::vector<StructSplitBodyInfo> SplitBody(b2Body* body, b2Vec2 enter, b2Vec2 exit);
    // The bodies made from one half-polygon: two fans from eight vertices on, pieces below
    // the minimum area dropped.
    std::vector<StructSplitBodyInfo> CreateSliceBody(const std::vector<b2Vec2>& vertices, b2Vec2 position, float angle);
    // One dynamic body with the uncut body's filter; null when the vertices make no polygon.
    b2Body* CreateBody(const std::vector<b2Vec2>& vertices, b2Vec2 position, float angle);

    void Update() {}
    // The shards at the current colour times their alpha; the owner fades them through the
    // drawing colour.
    void Draw(GameGraphic* graphic);

    GameSprite* sprite = nullptr;  // owned; fills the shards without a sprite of their own
    PhysicWorld* world = nullptr;
    std::vector<StructBreakBody> pieces;
    std::vector<StructSplitData> splits;  // only during a break
    std::vector<b2Body*> bodiesToDestroy;
    b2Filter filter;
    float minimumArea = 0.1f;
    std::vector<GameSprite*> pieceSprites;  // owned; appended by the owner before the break

private:
    void CutAlongLine(b2Vec2 a, b2Vec2 b);
    void FlingShard(const StructSplitData& split, float angle0);

    bool breakable = false;
    bool broken = false;
};
