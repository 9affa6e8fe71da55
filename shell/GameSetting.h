#pragma once
#include <string>

// The player's persistent record, stored as "setting.dat" in the writable directory.
class GameSetting {
public:
    virtual ~GameSetting() = default;
    // Reads the record from the file; without a readable file the fields keep their values.
    virtual bool Load(const std::string& path) { return false; }
};
