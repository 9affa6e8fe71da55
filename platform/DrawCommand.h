#pragma once
#include "platform/Mat4.h"

namespace platform {

class Texture;
class ShaderProgram;

// GL blend factors; the default is premultiplied alpha (ONE, ONE_MINUS_SRC_ALPHA).
struct BlendFunc {
    unsigned src = 1;      // GL_ONE
    unsigned dst = 0x303;  // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

// One textured triangle strip of 3 to 8 vertices in the node's local space, with the
// node's model-view transform. A sprite's quad may be written short (quad set): then only
// the transform's 2D part (m[0], m[1], m[4], m[5], m[12], m[13]), the four corners'
// texture coordinates and the shape are filled, the other entries of the transform being
// those of the identity; the corners are, in strip order, (-w, -h), (-w, h), (w, -h),
// (w, h) at the shape's depth, all of the shape's colour. Expand writes such a command out
// in full. The renderer copies a command when it is queued.
struct DrawCommand {
    static constexpr int kMaxVertices = 8;

    struct QuadShape {
        float halfWidth = 0;
        float halfHeight = 0;
        float depth = 0;
        float color[4] = {};  // premultiplied r, g, b, a
    };

    Texture* texture = nullptr;        // kept alive by the renderer once queued
    ShaderProgram* program = nullptr;  // null: the renderer's default program
    BlendFunc blend;
    int vertexCount = 0;
    bool quad = false;  // written short, with shape
    QuadShape shape;
    Mat4 transform;
    float texCoords[kMaxVertices * 2] = {};  // u, v; v = 0 is the first row of the texture
    float vertices[kMaxVertices * 3] = {};   // x, y, z
    float colors[kMaxVertices * 4] = {};     // premultiplied r, g, b, a

    // A short quad written out: the four vertices and colours and the whole transform;
    // quad becomes false. Nothing for any other command.
    void Expand() {
        if (!quad) return;
        const float w = shape.halfWidth, h = shape.halfHeight, z = shape.depth;
        const float corners[12] = {-w, -h, z, -w, h, z, w, -h, z, w, h, z};
        for (int i = 0; i < 12; ++i) vertices[i] = corners[i];
        for (int i = 0; i < 16; ++i) colors[i] = shape.color[i % 4];
        float* m = transform.m;
        m[2] = m[3] = m[6] = m[7] = m[8] = m[9] = m[11] = m[14] = 0;
        m[10] = m[15] = 1;
        vertexCount = 4;
        quad = false;
    }
};

// Where the screen is drawn this frame: the viewport in window pixels, the design size
// that the projection maps onto it, and optionally an off-screen target standing in for
// the window (the frame capture).
class RenderTarget;
struct ScreenView {
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    float designWidth = 0;
    float designHeight = 0;
    bool depthTest = false;
    RenderTarget* target = nullptr;
};

}  // namespace platform
