#pragma once

namespace platform {

// A 4x4 float matrix, column-major as GL takes it: m[12], m[13], m[14] hold the translation.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return Mat4(); }
    // Orthographic projection of (left..right, bottom..top, near..far) onto clip space.
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

    Mat4 operator*(const Mat4& o) const;
    // The point (x, y, z, 1) transformed; the result's w is dropped (affine use).
    void Apply(float x, float y, float z, float& ox, float& oy, float& oz) const {
        ox = m[0] * x + m[4] * y + m[8] * z + m[12];
        oy = m[1] * x + m[5] * y + m[9] * z + m[13];
        oz = m[2] * x + m[6] * y + m[10] * z + m[14];
    }
};

}  // namespace platform
