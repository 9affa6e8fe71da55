#pragma once
#include <set>
#include <string>
#include <vector>

// Finds the asset names that source code uses: image names ("game_images/...",
// "framework_images/..."), sound and music names passed to PlaySound / PlayMusic, font
// file names ("*.ttf", "*.fnt") and packaged paths ("GameData/....ext").
namespace assetscan {

struct Use {
    enum Kind { IMAGE, SOUND, MUSIC, FONT, PACKAGED } kind;
    std::string name;   // as written (an image name without ".png")
    std::string where;  // file:line
};

// Every string literal of a C++ text with its line, comments and character literals skipped.
struct Literal {
    std::string text;
    int line;
    std::size_t start;  // offset of the opening quote (of the R of a raw string)
};
std::vector<Literal> Literals(const std::string& source);

// The asset uses of one source text.
std::vector<Use> Scan(const std::string& source, const std::string& file);

// The .cpp and .h files under the given folders of root, sorted.
std::vector<std::string> SourceFiles(const std::string& root, const std::vector<std::string>& folders);

}  // namespace assetscan
