#pragma once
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
};

}  // namespace platform
