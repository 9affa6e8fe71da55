#pragma once
#include <cstddef>
#include <string>

namespace platform {

// File access of the game. Packaged files ("GameData/...") are read relative to the asset
// root; the player's files live in the writable directory. Absolute paths are used as given.
// Main thread only, except the pure path helpers.
class FileUtils {
public:
    // The folder that holds "GameData/". Set by the host before the game starts.
    static void SetAssetRoot(const std::string& dir);
    static const std::string& AssetRoot();
    // Path of a packaged file: root + "/" + relative (absolute paths unchanged).
    static std::string AssetPath(const std::string& relative);

    // The writable directory, ending in '/'. Default $XDG_DATA_HOME/tamvik/ or
    // ~/.local/share/tamvik/; created (with its parents) on first use.
    static void SetWritableDir(const std::string& dir);
    static std::string WritablePath();
    // Path of a file in the writable directory (absolute paths unchanged).
    static std::string WritableFile(const std::string& relative);

    // Whole file into out; false (out cleared) when it is missing, unreadable, not a
    // regular file or larger than maxBytes.
    static bool ReadFile(const std::string& path, std::string& out, std::size_t maxBytes = kMaxReadBytes);
    static bool FileExists(const std::string& path);
    static bool RemoveFile(const std::string& path);
    // Creates the directory and its parents; true when it exists afterwards.
    static bool MakeDirectories(const std::string& dir);

    // Replaces the file with data: a temporary file in the same directory is written,
    // flushed and fsynced, then renamed over the target (and the directory synced). On any
    // failure the old file is left untouched, the temporary removed, and false returned.
    // A successful save also removes the temporaries of savers that were killed mid-write.
    static bool WriteFileAtomic(const std::string& path, const std::string& data);

    static constexpr std::size_t kMaxReadBytes = 256u * 1024u * 1024u;
};

}  // namespace platform
