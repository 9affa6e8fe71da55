#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Base of a persistent record kept as a small text file in the writable directory. On disk
// the text is scrambled: every byte is shifted by SHIFT_EVEN at even positions and by
// SHIFT_ODD at odd ones. A file whose last byte is a line feed is plain text and read as
// it stands, so a hand-written file is accepted. Saving replaces the file atomically.
// Main thread only.
class GameSetting {
public:
    static constexpr unsigned char SHIFT_EVEN = 7;
    static constexpr unsigned char SHIFT_ODD = 3;
    // Larger files are not the game's and are not read.
    static constexpr std::size_t MAX_FILE_BYTES = 1024u * 1024u;

    virtual ~GameSetting() = default;
    // The record as a new zero-terminated text (delete[]); null in the base.
    virtual char* GetSaveData() { return nullptr; }
    // Reads the record from its lines; lines that are missing leave their fields alone.
    virtual void ParseSaveData(std::vector<char*>& lines) {}

    // "setting.dat". Load: true when a file was read (without one nothing changes).
    bool Load();
    bool Save();
    // name: a file of the writable directory (or an absolute path). Save: false when the
    // file could not be written; the old file then stays as it was.
    bool Load(const std::string& name);
    bool Save(const std::string& name);

    // In place, up to the terminating zero. Decode leaves a plain text (its last byte a
    // line feed) alone.
    static void Decode(char* text);
    static void Encode(char* text);
};
