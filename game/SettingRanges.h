#pragma once
#include <algorithm>
#include <cmath>

// The ranges of the settings panel's speed and zoom sliders, and the first-run values.
// Values read from the settings file are clamped into them before use; a value that is not
// a number takes the first-run value.
struct SettingRanges {
    static constexpr float MIN_GAME_SPEED = 0.75f;
    static constexpr float MAX_GAME_SPEED = 1.5f;
    static constexpr float DEFAULT_GAME_SPEED = 1.125f;
    static constexpr float MIN_ZOOM = 0.8f;
    static constexpr float MAX_ZOOM = 1.4f;
    static constexpr float DEFAULT_ZOOM = 1.1f;

    static float ClampGameSpeed(float speed) {
        return std::isnan(speed) ? DEFAULT_GAME_SPEED : std::clamp(speed, MIN_GAME_SPEED, MAX_GAME_SPEED);
    }
    static float ClampZoom(float zoom) {
        return std::isnan(zoom) ? DEFAULT_ZOOM : std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
    }
};
