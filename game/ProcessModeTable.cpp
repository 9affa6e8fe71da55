/*
 * Keeps one factory per mode in an array indexed by the mode's number and builds modes through it.
 * Lookups and registrations check the number first, so a value outside the array never indexes it.
 */
#include "game/ProcessModeTable.h"

#include <array>

#include "game/GameProcess.h"
#include "game/modes/AutoGame.h"
#include "game/modes/WavesGame.h"

namespace {

using Table = std::array<ProcessModeTable::Factory, PROCESS_COUNT>;

Table BuiltInModes() {
    // The empty braces set every entry to null, so a mode not listed below counts as not built.
    Table t{};
    t[PROCESS_AUTO] = &AutoGame::Create;
    t[PROCESS_WAVES] = &WavesGame::Create;
    return t;
}

Table& Modes() {
    // Filled on the first call, so Register works even before main starts.
    static Table modes = BuiltInModes();
    return modes;
}

bool InTable(int mode) { return mode >= 0 && mode < PROCESS_COUNT; }

}  // namespace

const char* ProcessModeName(int mode) {
    static const char* const names[PROCESS_COUNT] = {"AUTO",     "EXTREME",     "WAVES",    "SHOOTING", "METEOR",
                                                     "TRAINING", "MULTIPLAYER", "PRACTICE", "DEMO"};
    return InTable(mode) ? names[mode] : "NONE";
}

ProcessModeTable::Factory ProcessModeTable::GetFactory(int mode) {
    return InTable(mode) ? Modes()[static_cast<std::size_t>(mode)] : nullptr;
}

GameProcess* ProcessModeTable::Create(int mode, GameProcessDelegate* delegate) {
    Factory f = GetFactory(mode);
    return f ? f(delegate) : nullptr;
}

void ProcessModeTable::Register(int mode, Factory factory) {
    if (InTable(mode)) Modes()[static_cast<std::size_t>(mode)] = factory;
}

void ProcessModeTable::Reset() { Modes() = BuiltInModes(); }
