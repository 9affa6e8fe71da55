// The settings loader on arbitrary file contents: decoding, line splitting and parsing must
// never crash or hit undefined behaviour, and whatever was read must save as 32 lines that
// read back to the same record.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shell/GameLoader.h"
#include "shell/Setting.h"

namespace {

std::string Parse(const char* input, Setting& s) {
    std::vector<char> text(input, input + std::strlen(input) + 1);
    GameSetting::Decode(text.data());
    std::vector<char*> lines;
    GameLoader::ParseLines(text.data(), lines);
    s.ParseSaveData(lines);
    std::unique_ptr<char[]> saved(s.GetSaveData());
    return saved.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > GameSetting::MAX_FILE_BYTES) return 0;
    std::string input(reinterpret_cast<const char*>(data), size);  // the loader stops at a zero byte

    Setting first;
    std::string saved = Parse(input.c_str(), first);
    int lines = 0;
    for (char c : saved) lines += c == '\n';
    if (lines != Setting::LINE_COUNT || saved.back() != '\n') std::abort();

    std::string scrambled = saved;
    GameSetting::Encode(scrambled.data());
    if (std::strlen(scrambled.c_str()) != saved.size() || scrambled.back() == '\n') std::abort();

    Setting second;
    if (Parse(scrambled.c_str(), second) != saved) std::abort();
    return 0;
}
