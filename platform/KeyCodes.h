#pragma once

namespace platform {

// Key codes handed to the game are 0..255. Codes come from SDL scancodes: 0..231 are
// the scancodes themselves, the media and application keys above 256 are folded into
// the free codes (1..3, 222, 223, 232..255), so no two keys share a code. Keys that do
// not fit have no code (KEY_CODE_NONE) and are not delivered.
constexpr int KEY_CODE_NONE = -1;
constexpr int KEY_CODE_BACK = 41;  // Escape on the desktop; the phone's back key maps here too
constexpr int KEY_CODE_F11 = 68;

// Game key code of an SDL scancode, or KEY_CODE_NONE.
int KeyCodeFromScancode(int scancode);

}  // namespace platform
