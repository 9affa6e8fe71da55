#include "shell/GameLoader.h"

#include <cstring>

#include "platform/FileUtils.h"

char* GameLoader::ReadFullContentOfFile(const std::string& path, std::size_t maxBytes) {
    std::string data;
    if (!platform::FileUtils::ReadFile(platform::FileUtils::AssetPath(path), data, maxBytes)) return nullptr;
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

void GameLoader::ParseLines(char* text, std::vector<char*>& lines) {
    if (!text) return;
    char* p = text;
    while (*p) {
        while (*p == '\n') ++p;
        if (!*p) break;
        char* start = p;
        while (*p && *p != '\n') ++p;
        char* end = p;
        if (*p) *p++ = '\0';
        if (end > start && end[-1] == '\r') end[-1] = '\0';
        lines.push_back(start);
    }
}

bool GameLoader::SaveDataToFile(const char* text, const std::string& path) {
    if (!text) return false;
    return platform::FileUtils::WriteFileAtomic(path, std::string(text));
}

bool GameLoader::RemoveFile(const std::string& path) {
    return platform::FileUtils::RemoveFile(platform::FileUtils::AssetPath(path));
}
