#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The small file operations shared by the image and sound managers and the settings file.
// Relative paths are packaged files ("GameData/..."), absolute paths are used as given.
// No state; main thread only.
class GameLoader {
public:
    GameLoader() = delete;

    // The whole file as a new zero-terminated text (delete[]), cut at its first zero
    // byte; null when the file is missing, unreadable, larger than maxBytes or empty.
    static char* ReadFullContentOfFile(const std::string& path, std::size_t maxBytes = kMaxTextBytes);
    // The writable directory, ending with '/'.
    static std::string GetWritablePath();
    static bool IsFileExist(const std::string& path);
    // Splits text in place at line feeds and appends the lines in order. Runs of line
    // feeds give no empty lines; one carriage return at the end of a line is cut.
    static void ParseLines(char* text, std::vector<char*>& lines);
    // Replaces the file with text atomically; false (old file intact) on failure.
    static bool SaveDataToFile(const char* text, const std::string& path);
    static bool RemoveFile(const std::string& path);

    static constexpr std::size_t kMaxTextBytes = 64u * 1024u * 1024u;
};
