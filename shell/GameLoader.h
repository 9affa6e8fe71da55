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

    // Whether a name from a packaged list stays inside GameData: not absolute, no ".."
    // part and no zero byte.
    static bool IsSafeAssetName(const std::string& name);
    // Reads a packaged name list: one name per line, split at line feeds only (a carriage
    // return stays part of the name), empty lines skipped, appended in file order. A list
    // above kMaxListBytes or kMaxListNames is refused whole and unsafe names are left out;
    // that, or a missing list, is reported (ReportLoadFailure) and gives false. An empty
    // list is whole.
    static bool ReadNameList(const std::string& path, std::vector<std::string>& names);
    // The text of such a list: the names that are kept are appended (none when the list is
    // refused whole); false with the problem in a few words when it is not whole.
    static bool ParseNameList(const std::string& text, std::vector<std::string>& names, std::string& problem);
    // One line on stderr naming a game file that did not load (packaged paths resolved)
    // and why.
    static void ReportLoadFailure(const std::string& path, const std::string& reason);

    static constexpr std::size_t kMaxTextBytes = 64u * 1024u * 1024u;
    // Far above what the game ships (a hundred names, a few kilobytes).
    static constexpr std::size_t kMaxListBytes = 1u << 20;
    static constexpr std::size_t kMaxListNames = 16384;
};
