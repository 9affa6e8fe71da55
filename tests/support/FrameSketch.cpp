/*
 * Reduces every shape to dots: fighters, circles, polygons and ground edges become Line calls in
 * world units, Line converts its ends with ToPixel and walks between them, and Dot alone writes
 * and clips pixels. Later calls paint over earlier ones, so draw the ground before the fighters
 * that should stand in front of it.
 */
#include "tests/support/FrameSketch.h"

#include <cmath>

#include "physics/core/PhysicConstants.h"
#include "physics/ragdoll/RDBone.h"

// Filling with 255 gives opaque white. The size_t cast comes first so that the product is not
// worked out in int.
FrameSketch::FrameSketch(int width, int height, b2Vec2 centre, float pixelsPerUnit)
    : w_(width), h_(height), centre_(centre), ppu_(pixelsPerUnit), rgba_(size_t(width) * height * 4, 255) {}

void FrameSketch::Line(b2Vec2 a, b2Vec2 b, uint32_t colour, int thickness) {
    float x0, y0, x1, y1;
    ToPixel(a, x0, y0);
    ToPixel(b, x1, y1);
    int steps = int(std::ceil(std::fmax(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        Dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, colour, thickness);
    }
}

void FrameSketch::Circle(b2Vec2 c, float radius, uint32_t colour, int thickness) {
    const int n = 32;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * b2_pi * i / n, a1 = 2 * b2_pi * (i + 1) / n;
        Line(c + radius * b2Vec2(std::cos(a0), std::sin(a0)), c + radius * b2Vec2(std::cos(a1), std::sin(a1)), colour,
             thickness);
    }
}

void FrameSketch::Ground(b2World* world, uint32_t colour) {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            // Only a mask equal to COLLIDE_NOTHING is passed over. Of the rest, edges and polygons
            // are drawn and other shapes are left out.
            if (f->GetFilterData().maskBits == COLLIDE_NOTHING) continue;  // the anchor body
            if (f->GetType() == b2Shape::e_edge) {
                auto* e = static_cast<b2EdgeShape*>(f->GetShape());
                bool oneWay = f->GetFilterData().categoryBits & COLLIDE_ONE_WAY;
                Line(b->GetWorldPoint(e->m_vertex1), b->GetWorldPoint(e->m_vertex2), oneWay ? 0x2060c0 : colour, 3);
            } else if (f->GetType() == b2Shape::e_polygon) {
                Polygon(b, static_cast<b2PolygonShape*>(f->GetShape()), colour);
            }
        }
    }
}

void FrameSketch::Fighter(RDBone* bone, uint32_t colour) {
    auto p = [bone](BodyTypeEnum t) { return bone->GetBodyPartPosition(t); };
    // OR can only add bits, so the tint shows best on dark colours: 0x101010 gives 0x101090 on the
    // left and 0x107010 on the right.
    const uint32_t left = colour | 0x000080, right = colour | 0x006000;
    Line(p(BODY_HIP), p(BODY_CHEST), colour, 3);
    Line(p(BODY_CHEST), p(BODY_LEFT_ELBOW), left);
    Line(p(BODY_LEFT_ELBOW), p(BODY_LEFT_HAND), left);
    Line(p(BODY_CHEST), p(BODY_RIGHT_ELBOW), right);
    Line(p(BODY_RIGHT_ELBOW), p(BODY_RIGHT_HAND), right);
    Line(p(BODY_HIP), p(BODY_LEFT_KNEE), left);
    Line(p(BODY_LEFT_KNEE), p(BODY_LEFT_FOOT), left);
    Line(p(BODY_HIP), p(BODY_RIGHT_KNEE), right);
    Line(p(BODY_RIGHT_KNEE), p(BODY_RIGHT_FOOT), right);
    Circle(p(BODY_HIP), 0.3f, colour);
    Line(p(BODY_CHEST), p(BODY_HEAD), colour);
    Circle(p(BODY_HEAD), 1.5f * bone->GetFixPointHalfSize(), colour);
    for (BodyTypeEnum t : {BODY_LEFT_HAND_BOX, BODY_RIGHT_HAND_BOX, BODY_LEFT_SHOE, BODY_RIGHT_SHOE}) {
        // Each of these four bodies must exist and have a polygon as its first fixture, since the
        // cast is not checked.
        b2Body* b = bone->GetBody(t);
        Polygon(b, static_cast<b2PolygonShape*>(b->GetFixtureList()->GetShape()), 0xc03030);
    }
    if (bone->IsAttacking()) Circle(bone->GetAttackBody()->GetPosition(), bone->GetFixPointHalfSize(), 0xe08000);
}

void FrameSketch::Polygon(b2Body* b, b2PolygonShape* s, uint32_t colour) {
    // The remainder joins the last corner back to the first.
    for (int i = 0; i < s->m_count; ++i)
        Line(b->GetWorldPoint(s->m_vertices[i]), b->GetWorldPoint(s->m_vertices[(i + 1) % s->m_count]), colour, 1);
}

// World y points up and picture rows run down, so y is subtracted: at height 200 and 10 pixels per
// unit, a point 3 above the centre lands on row 70.
void FrameSketch::ToPixel(b2Vec2 p, float& x, float& y) const {
    x = (p.x - centre_.x) * ppu_ + w_ / 2.0f;
    y = h_ / 2.0f - (p.y - centre_.y) * ppu_;
}

void FrameSketch::Dot(float fx, float fy, uint32_t colour, int thickness) {
    int cx = int(std::lround(fx)), cy = int(std::lround(fy));
    // Halving rounds down, so thickness 1 is one pixel, while 2 and 3 both give a 3 by 3 square.
    int r = thickness / 2;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
            uint8_t* px = &rgba_[(size_t(y) * w_ + x) * 4];
            px[0] = uint8_t(colour >> 16);
            px[1] = uint8_t(colour >> 8);
            px[2] = uint8_t(colour);
            px[3] = 255;
        }
}
