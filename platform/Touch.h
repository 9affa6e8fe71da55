#pragma once
#include <vector>

namespace platform {

// One touch of an event, in points of the design resolution, origin bottom-left, y up.
struct Touch {
    int id = 0;
    float x = 0;
    float y = 0;
};

using TouchList = std::vector<Touch>;

}  // namespace platform
