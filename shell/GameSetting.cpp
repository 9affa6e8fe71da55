/*
 * Moves a record between its subclass and a scrambled text file. Saving asks GetSaveData for the
 * text, encodes it and writes it; loading reads, decodes, splits into lines and hands these to
 * ParseSaveData.
 */
#include "shell/GameSetting.h"

#include <cstring>
#include <memory>

#include "platform/FileUtils.h"
#include "shell/GameLoader.h"

namespace {
const char* const SETTING_FILE = "setting.dat";
}  // namespace

bool GameSetting::Load() { return Load(SETTING_FILE); }

bool GameSetting::Save() { return Save(SETTING_FILE); }

bool GameSetting::Load(const std::string& name) {
    std::string path = platform::FileUtils::WritableFile(name);
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(path, MAX_FILE_BYTES));
    if (!text) return false;
    Decode(text.get());
    std::vector<char*> lines;
    GameLoader::ParseLines(text.get(), lines);
    ParseSaveData(lines);
    return true;
}

bool GameSetting::Save(const std::string& name) {
    std::unique_ptr<char[]> text(GetSaveData());
    if (!text) return false;
    // Scrambles the private copy in place; the record's own fields are untouched.
    Encode(text.get());
    return GameLoader::SaveDataToFile(text.get(), platform::FileUtils::WritableFile(name));
}

void GameSetting::Decode(char* text) {
    std::size_t n = std::strlen(text);
    // The length test comes first, since an empty text has no last byte to look at.
    if (n == 0 || text[n - 1] == '\n') return;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char shift = (i % 2 == 0) ? SHIFT_EVEN : SHIFT_ODD;
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) - shift);
    }
}

void GameSetting::Encode(char* text) {
    std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char shift = (i % 2 == 0) ? SHIFT_EVEN : SHIFT_ODD;
        // "AB" (65, 66) becomes 72, 69, which is "HE"; Decode subtracts the same shifts.
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) + shift);
    }
}
