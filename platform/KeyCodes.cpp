#include "platform/KeyCodes.h"

namespace platform {

namespace {
constexpr int kAcBack = 270;  // SDL_SCANCODE_AC_BACK
constexpr int kFoldedFirst = 257;
// Codes 0..255 that no SDL scancode below 256 uses.
constexpr int kFreeCodes[] = {1,   2,   3,   222, 223, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241,
                              242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255};
constexpr int kFreeCount = sizeof(kFreeCodes) / sizeof(kFreeCodes[0]);
}  // namespace

int KeyCodeFromScancode(int scancode) {
    if (scancode == kAcBack) return KEY_CODE_BACK;
    if (scancode >= 4 && scancode <= 231 && scancode != 222 && scancode != 223) return scancode;
    if (scancode >= kFoldedFirst) {
        int slot = scancode - kFoldedFirst;
        if (scancode > kAcBack) slot -= 1;  // AC_BACK takes no slot of its own
        if (slot < kFreeCount) return kFreeCodes[slot];
    }
    return KEY_CODE_NONE;
}

}  // namespace platform
