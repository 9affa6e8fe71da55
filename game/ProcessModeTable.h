#pragma once
#include "game/ProcessMode.h"

class GameProcess;
class GameProcessDelegate;

// The class each ProcessMode builds. The modes of this library are listed here; the
// program registers those of the libraries above it (the local-network game) before the
// main screen starts. A value whose class is not built (or not registered) has no entry:
// the main screen then runs the idle fight in its place. Main thread only.
class ProcessModeTable {
public:
    using Factory = GameProcess* (*)(GameProcessDelegate* delegate);

    // The entry of the mode; null for no class or a value outside the table.
    static Factory GetFactory(int mode);
    static bool IsBuilt(int mode) { return GetFactory(mode) != nullptr; }
    // A new mode of that kind (the caller's), or null without an entry.
    static GameProcess* Create(int mode, GameProcessDelegate* delegate);
    // Sets or, with null, clears an entry; values outside the table are ignored.
    static void Register(int mode, Factory factory);
    // Back to this library's own entries.
    static void Reset();
};
