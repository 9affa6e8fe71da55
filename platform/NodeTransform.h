#pragma once
#include <cmath>

#include "platform/Mat4.h"

namespace platform {

// The placement of a 2D scene node: the node's point at anchor x content size is put at
// the position, the node is scaled about that point and turned clockwise by rotation
// degrees. ToMatrix composes this into the node's model-view matrix.
struct NodeTransform {
    float contentWidth = 0;
    float contentHeight = 0;
    float anchorX = 0;
    float anchorY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees, clockwise for positive values

    // parent x translate(position) x rotate(-rotation) x scale x translate(-anchor x size)
    Mat4 ToMatrix(const Mat4& parent = Mat4()) const;
    // The same without a parent, written over out.
    void WriteMatrix(Mat4& out) const {
        WriteFlat(out);
        Write2D(out);
    }
    // The entries a node in the plane leaves as the identity's: all but those of Write2D.
    static void WriteFlat(Mat4& out) {
        float* m = out.m;
        m[2] = m[3] = m[6] = m[7] = m[8] = m[9] = m[11] = m[14] = 0;
        m[10] = m[15] = 1;
    }
    // Only the entries a turn, a scale and a move in the plane set (m[0], m[1], m[4],
    // m[5], m[12], m[13]): the rest is left as it is (a short quad's, DrawCommand).
    void Write2D(Mat4& out) const {
        float c, s;
        Turn(rotation, c, s);
        Write2D(out, c, s);
    }
    // The cosine and sine of a turn by rotation degrees (exactly 1 and 0 for none).
    static void Turn(float rotation, float& c, float& s) {
        c = 1;
        s = 0;
        if (rotation == 0) return;
        const float rad = rotation * 0.017453292519943295f;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    // Write2D with the cosine and sine of the turn given instead of rotation.
    void Write2D(Mat4& out, float c, float s) const {
        const float ax = anchorX * contentWidth;
        const float ay = anchorY * contentHeight;
        // Local point p goes to position + R(-rotation) * (scale * (p - anchor)).
        float* m = out.m;
        m[0] = c * scaleX;
        m[1] = -s * scaleX;
        m[4] = s * scaleY;
        m[5] = c * scaleY;
        m[12] = x - (m[0] * ax + m[4] * ay);
        m[13] = y - (m[1] * ax + m[5] * ay);
    }
};

}  // namespace platform
