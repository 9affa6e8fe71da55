// Every global the shell builds when the program loads, in one translation unit so that
// they are built in this order: the action manager list (which the deferred deleter's
// own manager joins), then the deleter, then the inverse ratios.
#include "shell/GameGlobals.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "shell/GameActionManager.h"
#include "shell/SafeDelete.h"

std::vector<GameActionManager*> ACTION_MANAGER_LIST;
int ACTION_TAG_COUNTER = 0;

// Kept even where nothing reads it (a link-time optimised program would drop the pointer
// and leave the deleter, which lives to the end, looking leaked).
__attribute__((used)) SafeDelete* SAFE_DELETE = new SafeDelete();

float INVERT_ANGLE_RATIO = 1.0f / ANGLE_RATIO;
float INVERT_WORLD_RATIO = 1.0f / WORLD_RATIO;

float SCREEN_WIDTH = 0;
float SCREEN_HEIGHT = 0;
float WORLD_WIDTH = 0;
float WORLD_HEIGHT = 0;
float WORLD_SCALE = 1;
float INVERT_WORLD_SCALE = 1;
float DEVICE_DPI_RATIO = 1;
float WORLD_SPEED_RATIO = 1;

void InitEnvironmentVariable(float screenWidth, float screenHeight, int dpi) {
    srand48(static_cast<long>(std::time(nullptr)));
    SCREEN_WIDTH = screenWidth;
    SCREEN_HEIGHT = screenHeight;
    // In floating point: an integer division would give 0 below 240 DPI.
    DEVICE_DPI_RATIO = std::sqrt(static_cast<float>(dpi) / 240.0f);
    if (SCREEN_WIDTH > SCREEN_HEIGHT) {
        WORLD_WIDTH = SCREEN_WIDTH / SCREEN_HEIGHT * 64;
        WORLD_HEIGHT = 64;
    } else {
        WORLD_WIDTH = 64;
        WORLD_HEIGHT = SCREEN_HEIGHT / SCREEN_WIDTH * 64;
    }
    WORLD_SCALE = WORLD_WIDTH / (SCREEN_WIDTH * WORLD_RATIO);
    float c = HD_RATIO * (WORLD_HEIGHT / WORLD_WIDTH);
    if (c < 1) c = 1;
    WORLD_SCALE *= c;
    WORLD_WIDTH *= c;
    WORLD_HEIGHT *= c;
    INVERT_WORLD_SCALE = 1 / WORLD_SCALE;
}
