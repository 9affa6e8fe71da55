/*
 * Finds asset names in C++ text without compiling it. A single pass collects the string literals,
 * then each one is classified by its prefix, its file-name form or, failing those, the call it is
 * passed to. That last step looks back from the literal's start offset, so the offsets and the
 * text must belong to the same string. Adjacent literals are not joined.
 */
#include "tests/assets/AssetScan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

namespace assetscan {

std::vector<Literal> Literals(const std::string& s) {
    std::vector<Literal> out;
    int line = 1;
    std::size_t i = 0, n = s.size();
    while (i < n) {
        char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) line += s[i++] == '\n';
            i += 2;
        } else if (c == '\'') {  // a character literal (or a digit separator: skipped the same way)
            // A backslash skips two characters, so an escaped quote does not end the literal
            // early.
            ++i;
            while (i < n && s[i] != '\'' && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
            ++i;
        } else if (c == 'R' && i + 1 < n && s[i + 1] == '"') {  // raw string: R"d( ... )d"
            // The delimiter lies between the quote and the '(': for R"x(a)x" the text ends at )x",
            // and plain quotes inside it are ordinary characters.
            std::size_t open = s.find('(', i + 2);
            if (open == std::string::npos) break;
            std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            std::size_t end = s.find(close, open);
            if (end == std::string::npos) break;
            out.push_back({s.substr(open + 1, end - open - 1), line, i});
            // Counted after the literal is stored, so a raw string over several lines is reported
            // at its first line.
            line += static_cast<int>(std::count(s.begin() + i, s.begin() + end, '\n'));
            i = end + close.size();
        } else if (c == '"') {
            std::string text;
            int at = line;
            std::size_t start = i;
            ++i;
            while (i < n && s[i] != '"' && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n) {
                    // Escapes are not translated, only stripped of the backslash: \" gives a
                    // quote, but \n gives the letter n.
                    text += s[i + 1];
                    i += 2;
                } else {
                    text += s[i++];
                }
            }
            ++i;
            out.push_back({text, at, start});
        } else {
            ++i;
        }
    }
    return out;
}

namespace {

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

bool EndsWith(const std::string& s, const std::string& e) {
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// The name of the call whose first argument is the literal at quote ("PlaySound(  \"...").
std::string CallBefore(const std::string& s, std::size_t quote) {
    // Walks backwards over spaces, one '(' and the identifier. A later argument follows a comma
    // and gives "", while "sound->PlaySound(" stops at the '>' and gives "PlaySound".
    std::size_t j = quote;
    while (j > 0 && std::isspace(static_cast<unsigned char>(s[j - 1]))) --j;
    if (j == 0 || s[j - 1] != '(') return "";
    --j;
    while (j > 0 && std::isspace(static_cast<unsigned char>(s[j - 1]))) --j;
    std::size_t e = j;
    while (j > 0 && (std::isalnum(static_cast<unsigned char>(s[j - 1])) || s[j - 1] == '_')) --j;
    return s.substr(j, e - j);
}

}  // namespace

std::vector<Use> Scan(const std::string& source, const std::string& file) {
    // No slash is allowed, so a font with a folder in front is not matched here; under GameData/
    // it counts as a packaged file.
    static const std::regex font(R"(^[A-Za-z0-9_\-]+\.(ttf|fnt)$)");
    static const std::regex packaged(R"(^GameData/.+\.[A-Za-z0-9]+$)");
    std::vector<Use> out;
    for (const Literal& l : Literals(source)) {
        std::string where = file + ":" + std::to_string(l.line);
        const std::string& t = l.text;
        if (StartsWith(t, "game_images/") || StartsWith(t, "framework_images/")) {
            std::string name = EndsWith(t, ".png") ? t.substr(0, t.size() - 4) : t;
            out.push_back({Use::IMAGE, name, where});
        } else if (std::regex_match(t, font)) {
            out.push_back({Use::FONT, t, where});
        } else if (std::regex_match(t, packaged)) {
            out.push_back({Use::PACKAGED, t, where});
        } else {
            // Reached only when the text fits no other kind, so an image name is an image whatever
            // call it is passed to.
            std::string call = CallBefore(source, l.start);
            if (call == "PlaySound") out.push_back({Use::SOUND, t, where});
            if (call == "PlayMusic") out.push_back({Use::MUSIC, t, where});
        }
    }
    return out;
}

std::vector<std::string> SourceFiles(const std::string& root, const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& f : folders) {
        fs::path dir = fs::path(root) / f;
        // A folder that does not exist is skipped silently and adds no files.
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path().string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps reports the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace assetscan
