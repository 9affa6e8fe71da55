/*
 * Builds the projection, the matrix product and a node's matrix under its parent, all in Mat4's
 * column-major layout.
 */
#include "platform/NodeTransform.h"

#include <cmath>

namespace platform {

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (farZ - nearZ);
    // With left 0 and right 800, x = 800 lands on 0.0025 * 800 - 1 = 1.
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    }
    return r;
}

Mat4 NodeTransform::ToMatrix(const Mat4& parent) const {
    Mat4 local;
    WriteMatrix(local);
    // The local matrix acts on a point first, then the parent's.
    return parent * local;
}

}  // namespace platform
