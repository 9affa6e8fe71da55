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
// node's model-view transform. The renderer copies it when it is queued.
struct DrawCommand {
    static constexpr int kMaxVertices = 8;

    Texture* texture = nullptr;        // kept alive by the renderer once queued
    ShaderProgram* program = nullptr;  // null: the renderer's default program
    BlendFunc blend;
    int vertexCount = 0;
    float vertices[kMaxVertices * 3] = {};   // x, y, z
    float texCoords[kMaxVertices * 2] = {};  // u, v; v = 0 is the first row of the texture
    float colors[kMaxVertices * 4] = {};     // premultiplied r, g, b, a
    Mat4 transform;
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
