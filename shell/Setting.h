#pragma once
#include "shell/GameSetting.h"

// The game's settings record.
class Setting : public GameSetting {};
