#pragma once
#include <string>

#include "app/HostOptions.h"

// Runs the game as the desktop executable does, until the window closes or the frame
// count is reached. Returns the exit status; the summary line of a --frames run goes to
// summary, errors to error.
int RunGame(const HostOptions& options, std::string& summary, std::string& error);

// The folder holding GameData/ when none is given.
std::string FindDataDir();
