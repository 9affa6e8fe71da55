#pragma once
// Plain line drawings of fighters' bodies and the ground into an RGBA picture (rows
// top-down), drawn on the CPU from the Box2D bodies: no host and no GL needed, for looking
// at motion. Main thread only (it reads the physics world).
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

class RDBone;

class FrameSketch {
public:
    // A white picture of width x height pixels showing the world around centre.
    FrameSketch(int width, int height, b2Vec2 centre, float pixelsPerUnit);

    void Line(b2Vec2 a, b2Vec2 b, uint32_t colour, int thickness = 2);
    void Circle(b2Vec2 c, float radius, uint32_t colour, int thickness = 2);
    // Every fixture of every static body: ground and platforms (one-way edges in blue).
    void Ground(b2World* world, uint32_t colour = 0x404040);
    // The stick figure from the body positions; left limbs bluish, right ones greenish.
    void Fighter(RDBone* bone, uint32_t colour = 0x101010);
    void Polygon(b2Body* b, b2PolygonShape* s, uint32_t colour);

    int Width() const { return w_; }
    int Height() const { return h_; }
    const std::vector<uint8_t>& Pixels() const { return rgba_; }

private:
    void ToPixel(b2Vec2 p, float& x, float& y) const;
    void Dot(float fx, float fy, uint32_t colour, int thickness);

    int w_, h_;
    b2Vec2 centre_;
    float ppu_;
    std::vector<uint8_t> rgba_;
};
