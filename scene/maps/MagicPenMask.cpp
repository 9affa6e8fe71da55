/*
 * Keeps a pen stroke in two forms, the points as given and the shaped points derived from them,
 * and draws, hit-tests and builds from the shaped ones. Width, height and angle setters store
 * their value and recompute all shaped points from the originals, so repeated edits do not pile up
 * rounding errors. Shaped points stay relative to the position, which is added only when drawing
 * or building and subtracted when hit-testing.
 */
#include "scene/maps/MagicPenMask.h"

#include <algorithm>
#include <cmath>

#include "physics/core/B2Compat.h"
#include "scene/entities/DottedStroke.h"
#include "scene/entities/MagicPenEntity.h"
#include "shell/GameSprite.h"

namespace {

// The stretch of one axis: 1 when the source has no extent there or the ratio is no number.
float Stretch(float size, float source) {
    // Written as a negated comparison so that a NaN extent also ends up here, as a zero one does.
    if (!(std::fabs(source) > 0)) return 1;
    const float s = size / source;
    return B2Compat::IsFinite(s) ? s : 1;
}

// Projects p onto the line through a and b; t is the fraction along the segment, and outside 0 to
// 1 the nearer end point counts. With a = (0, 0), b = (4, 0) and p = (6, 0), t is 1.5, so the
// distance is measured to b and is 2.
float SegmentDistance(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    const b2Vec2 ab = b - a;
    const float lengthSquared = ab.LengthSquared();
    if (!(lengthSquared > 0)) return (p - a).Length();
    const float t = b2Dot(p - a, ab) / lengthSquared;
    if (t <= 0) return (p - a).Length();
    if (t >= 1) return (p - b).Length();
    return (p - (a + t * ab)).Length();
}

}  // namespace

MagicPenMask::MagicPenMask(EntityTypeEnum t, GameSprite* s) : MaskEntity(t, s) {}

void MagicPenMask::CopyPenInto(MagicPenMask* clone) const {
    CopyBaseInto(clone);
    clone->points = points;
    clone->shapedPoints = shapedPoints;
    clone->sourceWidth = sourceWidth;
    clone->sourceHeight = sourceHeight;
    clone->width = width;
    clone->height = height;
    clone->position = position;
    clone->angle = angle;
    clone->dotSize = dotSize;
    clone->dotSpacing = dotSpacing;
    clone->extraLength = extraLength;
}

SceneEntity* MagicPenMask::Clone() {
    auto* clone = new MagicPenMask(type, CopySprite());
    CopyPenInto(clone);
    return clone;
}

// Resets the size to the extent of the list and copies the points unturned, so set the width,
// height and angle after this call.
void MagicPenMask::SetPoints(const std::vector<b2Vec2>& list) {
    points = list;
    shapedPoints = list;
    sourceWidth = sourceHeight = 0;
    if (!list.empty()) {
        float minX = list[0].x, maxX = list[0].x, minY = list[0].y, maxY = list[0].y;
        for (const b2Vec2& p : list) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        sourceWidth = maxX - minX;
        sourceHeight = maxY - minY;
    }
    width = sourceWidth;
    height = sourceHeight;
}

// Scaling comes before turning, so width and height act along the stroke's own axes. With the
// width doubled and a quarter turn, (2, 1) becomes (4, 1) and then (-1, 4).
void MagicPenMask::TransformListPoint() {
    const float sx = Stretch(width, sourceWidth), sy = Stretch(height, sourceHeight);
    const float c = std::cos(angle), s = std::sin(angle);
    shapedPoints.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const b2Vec2 p(points[i].x * sx, points[i].y * sy);
        shapedPoints[i] = b2Vec2(p.x * c - p.y * s, p.x * s + p.y * c);
    }
}

void MagicPenMask::SetAngle(float a) {
    angle = a;
    TransformListPoint();
}

void MagicPenMask::SetWidth(float w) {
    width = w;
    TransformListPoint();
}

void MagicPenMask::SetHeight(float h) {
    height = h;
    TransformListPoint();
}

// Unlike the base class, this sets no limits on the size; a width nudged below zero mirrors the
// stroke.
void MagicPenMask::AddRangeToWidth(float d) {
    width += d;
    TransformListPoint();
}

void MagicPenMask::AddRangeToHeight(float d) {
    height += d;
    TransformListPoint();
}

void MagicPenMask::AddRangeToAngle(float d) {
    angle += d;
    TransformListPoint();
}

bool MagicPenMask::CheckPoint(b2Vec2 p) {
    const b2Vec2 local = p - position;
    if (shapedPoints.size() == 1) return (local - shapedPoints[0]).Length() < dotSize;
    // Adding 1 to i, rather than subtracting 1 from the unsigned size, keeps an empty stroke from
    // wrapping around; it simply hits nothing.
    for (size_t i = 0; i + 1 < shapedPoints.size(); ++i)
        if (SegmentDistance(local, shapedPoints[i], shapedPoints[i + 1]) < dotSize) return true;
    return false;
}

void MagicPenMask::Draw(GameGraphic* graphic) {
    strokeScratch_.clear();
    for (const b2Vec2& p : shapedPoints) strokeScratch_.push_back(position + p);
    DottedStroke::Draw(graphic, sprite, strokeScratch_.data(), static_cast<int>(strokeScratch_.size()), dotSpacing,
                       dotSize, dotScratch_);
}

SceneEntity* MagicPenMask::GenerateSimpleEntity(PhysicWorld* world) {
    return new MagicPenEntity(type, CopySprite(), dotSize, shapedPoints, position, dotSpacing);
}
