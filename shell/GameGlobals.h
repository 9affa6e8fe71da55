#pragma once

// Screen and world metrics, ratios and the world speed shared by the whole game.
// Lengths are in world units (10 image pixels), angles in radians, time in ticks of 1/60 s.

constexpr float WORLD_RATIO = 0.1f;        // world units per image pixel
constexpr float ANGLE_RATIO = 57.295646f;  // degrees per radian: the float of 180 / 3.1416
constexpr float HD_RATIO = 1.6666666f;     // narrowest aspect at which the short side shows 64 units

extern float SCREEN_WIDTH;  // visible size in points
extern float SCREEN_HEIGHT;
extern float WORLD_WIDTH;  // world units across and up the screen at zoom 1
extern float WORLD_HEIGHT;
extern float WORLD_SCALE;         // world units per (point x WORLD_RATIO)
extern float INVERT_WORLD_SCALE;  // 1 / WORLD_SCALE
extern float INVERT_WORLD_RATIO;  // 1 / WORLD_RATIO
extern float INVERT_ANGLE_RATIO;  // 1 / ANGLE_RATIO
extern float DEVICE_DPI_RATIO;    // sqrt(dpi / 240): scales touch distances
extern float WORLD_SPEED_RATIO;   // world speed (game speed, slow motion); 1 after every screen change

// Seeds the random source with the time and sets the metric globals from the visible
// screen size in points and the screen's DPI.
void InitEnvironmentVariable(float screenWidth, float screenHeight, int dpi);
