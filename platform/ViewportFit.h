#pragma once

namespace platform {

// How the design resolution fills a window of another size without borders: scaled
// uniformly until both sides are covered, centred, the overflow cropped.
struct ViewportFit {
    float scale = 1;
    float offsetX = 0;  // window pixels from the window's left edge to the design's left edge
    float offsetY = 0;  // window pixels from the window's bottom edge to the design's bottom edge
    float designWidth = 0;
    float designHeight = 0;

    static ViewportFit NoBorder(float designW, float designH, float windowW, float windowH);

    // A point in window pixels (origin top-left, y down) to design points (origin bottom-left).
    void WindowToDesign(float wx, float wy, float windowH, float& dx, float& dy) const;
};

}  // namespace platform
