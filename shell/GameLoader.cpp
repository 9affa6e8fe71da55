/*
 * Wraps the platform file calls for text, name lists and saved data. A name list passes from
 * ReadNameList, which bounds the read, to ParseNameList, which tests each line with
 * IsSafeAssetName, and a problem found on the way ends in ReportLoadFailure. The functions share
 * no state, so they can be called in any order.
 */
#include "shell/GameLoader.h"

#include <cstdio>
#include <cstring>

#include "platform/FileUtils.h"

char* GameLoader::ReadFullContentOfFile(const std::string& path, std::size_t maxBytes) {
    std::string data;
    if (!platform::FileUtils::ReadFile(platform::FileUtils::AssetPath(path), data, maxBytes)) return nullptr;
    // The bytes "ab", zero, "cd" give n = 2, and a file that starts with a zero byte counts as
    // empty.
    std::size_t n = std::strlen(data.c_str());  // up to the first zero byte
    if (n == 0) return nullptr;
    char* text = new char[n + 1];
    std::memcpy(text, data.data(), n);
    text[n] = '\0';
    return text;
}

std::string GameLoader::GetWritablePath() { return platform::FileUtils::WritablePath(); }

bool GameLoader::IsFileExist(const std::string& path) {
    return platform::FileUtils::FileExists(platform::FileUtils::AssetPath(path));
}

// The collected pointers point into text, so the buffer must outlive lines. The text "a\r\n\nb"
// gives "a" and "b", while a line holding just a carriage return is still added, as an empty
// string.
void GameLoader::ParseLines(char* text, std::vector<char*>& lines) {
    if (!text) return;
    char* p = text;
    while (*p) {
        while (*p == '\n') ++p;
        if (!*p) break;
        char* start = p;
        while (*p && *p != '\n') ++p;
        char* end = p;
        // The last line may end at the terminator instead of a line feed; stepping past it would
        // run out of the buffer.
        if (*p) *p++ = '\0';
        if (end > start && end[-1] == '\r') end[-1] = '\0';
        lines.push_back(start);
    }
}

bool GameLoader::SaveDataToFile(const char* text, const std::string& path) {
    // Building a std::string from a null pointer is undefined, so null is refused first.
    if (!text) return false;
    return platform::FileUtils::WriteFileAtomic(path, std::string(text));
}

bool GameLoader::RemoveFile(const std::string& path) {
    return platform::FileUtils::RemoveFile(platform::FileUtils::AssetPath(path));
}

bool GameLoader::IsSafeAssetName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        // Compares one whole part between slashes: "a/../b" is refused, but "a..b/c" passes.
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

bool GameLoader::ReadNameList(const std::string& path, std::vector<std::string>& names) {
    const std::string full = platform::FileUtils::AssetPath(path);
    std::string text, problem;
    if (!platform::FileUtils::ReadFile(full, text, kMaxListBytes)) {
        // The read has already failed; existence is looked up just to choose the reason to report.
        ReportLoadFailure(path, platform::FileUtils::FileExists(full) ? "unreadable or larger than 1 MiB" : "missing");
        return false;
    }
    if (ParseNameList(text, names, problem)) return true;
    ReportLoadFailure(path, problem);
    return false;
}

bool GameLoader::ParseNameList(const std::string& text, std::vector<std::string>& names, std::string& problem) {
    problem.clear();
    if (text.size() > kMaxListBytes) {
        problem = "larger than 1 MiB";
        return false;
    }
    // Names collect here first, so a list refused for its length leaves the caller's vector
    // unchanged.
    std::vector<std::string> read;
    std::size_t refused = 0;
    std::string firstRefused;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed ends at the end of the text; start then becomes size + 1
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            std::string name(text, start, end - start);
            if (!IsSafeAssetName(name)) {
                // Every refused name is counted, but just the first is kept for the message.
                // Refused names do not use up the kMaxListNames limit.
                if (refused++ == 0) firstRefused.swap(name);
            } else if (read.size() == kMaxListNames) {
                problem = "more than " + std::to_string(kMaxListNames) + " names";
                return false;
            } else {
                read.push_back(std::move(name));
            }
        }
        start = end + 1;
    }
    // Comes before the refused test, so the good names are delivered even when the result is
    // false.
    names.insert(names.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    if (refused == 0) return true;
    // Cutting to 80 bytes and replacing control bytes keeps the message short and on one line.
    if (firstRefused.size() > 80) firstRefused.resize(80);
    for (char& c : firstRefused)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    problem = std::to_string(refused) + " name(s) left out that would leave GameData (absolute, \"..\" or a zero " +
              "byte), the first \"" + firstRefused + "\"";
    return false;
}

void GameLoader::ReportLoadFailure(const std::string& path, const std::string& reason) {
    std::string file;
    for (char c : platform::FileUtils::AssetPath(path)) {  // a carriage return in a name shows
        if (static_cast<unsigned char>(c) >= 0x20) {
            file += c;
        } else {
            // An escape such as \x0d takes four characters and a terminator, which fits in 8.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            file += escaped;
        }
    }
    std::fprintf(stderr, "tamvik: cannot load %s: %s\n", file.c_str(), reason.c_str());
}
