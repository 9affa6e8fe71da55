#pragma once

// RGBA as four floats 0..1, straight (not premultiplied); opaque white by default.
struct GameColor {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    GameColor() = default;
    GameColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    void Set(float r_, float g_, float b_, float a_) {
        r = r_;
        g = g_;
        b = b_;
        a = a_;
    }
};
