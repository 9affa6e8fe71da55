#pragma once

// The game modes the main screen can run, one at a time (see ProcessModeTable for the
// class each value builds).
enum ProcessMode : int {
    PROCESS_AUTO = 0,         // the idle fight behind the start menu
    PROCESS_EXTREME = 1,      // the extreme survival run
    PROCESS_WAVES = 2,        // endless waves
    PROCESS_SHOOTING = 3,     // the shooting mode
    PROCESS_METEOR = 4,       // the meteor defence
    PROCESS_TRAINING = 5,     // the tutorial
    PROCESS_MULTIPLAYER = 6,  // the local-network game (its room list first)
    PROCESS_PRACTICE = 7,     // the practice ring
    PROCESS_DEMO = 8,         // the demo shooter
    PROCESS_COUNT = 9,
};

// "AUTO", "WAVES", ...; "NONE" for a value outside the table.
const char* ProcessModeName(int mode);
