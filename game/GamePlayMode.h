#pragma once

// The mode cards of the start menu, stored as Setting::selectedMode.
enum GamePlayMode : int {
    PLAY_TRAIN = 0,        // practice
    PLAY_VS99 = 1,         // extreme
    PLAY_VS_INFINITE = 2,  // waves
    PLAY_GUNFIRE = 3,      // shooting
    PLAY_PROTECTOR = 4,    // meteor
    PLAY_COOP = 5,         // the local-network game
    PLAY_DEMO = 6,         // the demo shooter (no card offers it)
};
static_assert(PLAY_TRAIN == 0 && PLAY_VS_INFINITE == 2 && PLAY_COOP == 5 && PLAY_DEMO == 6,
              "the card number is stored in the settings file");
