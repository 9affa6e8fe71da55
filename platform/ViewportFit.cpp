/*
 * Computes the uniform scale and centring that cover a window with the design area, and maps
 * window points back through them.
 */
#include "platform/ViewportFit.h"

#include <algorithm>

namespace platform {

ViewportFit ViewportFit::NoBorder(float designW, float designH, float windowW, float windowH) {
    ViewportFit f;
    f.designWidth = designW;
    f.designHeight = designH;
    if (designW <= 0 || designH <= 0 || windowW <= 0 || windowH <= 0) return f;
    // Design 100x100 in a window 200x300: scale 3, offsets -50 and 0.
    f.scale = std::max(windowW / designW, windowH / designH);
    f.offsetX = (windowW - designW * f.scale) * 0.5f;
    f.offsetY = (windowH - designH * f.scale) * 0.5f;
    return f;
}

void ViewportFit::WindowToDesign(float wx, float wy, float windowH, float& dx, float& dy) const {
    float fromBottom = windowH - wy;
    dx = (wx - offsetX) / scale;
    dy = (fromBottom - offsetY) / scale;
}

}  // namespace platform
