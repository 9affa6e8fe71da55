/*
 * Parses the two text manifests into records, one per line, in file order. A shared helper drops
 * '#' comments and blank lines, then pictures are matched by a regular expression and sounds are
 * split into words. A manifest that cannot be opened gives an empty list and no error, so callers
 * check for emptiness themselves.
 */
#include "tests/assets/AssetManifest.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace assetmanifest {

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line)) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") != std::string::npos) out.push_back(line);
    }
    return out;
}

}  // namespace

std::vector<Picture> Pictures(const std::string& sourceDir) {
    std::vector<Picture> out;
    static const std::regex row(R"(^\s*(\S+)\s+(\S+)\s+(\d+)x(\d+)((\s+\S+)*)\s*$)");
    for (const std::string& line : Lines(sourceDir + "/assets/images.txt")) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        Picture p;
        p.name = m[1];
        p.svg = m[2];
        p.width = std::stoi(m[3]);
        p.height = std::stoi(m[4]);
        std::istringstream flags(m[5].str());
        std::string flag;
        while (flags >> flag) {
            if (flag == "tile") p.tile = true;
            if (flag == "bleed") p.bleed = true;
            // "drawn=3.5" gives 3.5; stof throws when no number follows the '='.
            if (flag.rfind("drawn=", 0) == 0) p.drawn = std::stof(flag.substr(6));
        }
        out.push_back(p);
    }
    return out;
}

std::vector<Sound> Sounds(const std::string& sourceDir) {
    std::vector<Sound> out;
    for (const std::string& line : Lines(sourceDir + "/assets/sounds.txt")) {
        std::istringstream words(line);
        Sound s;
        std::string flag;
        if (!(words >> s.kind >> s.name)) continue;
        while (words >> flag) s.hit = s.hit || flag == "hit";
        out.push_back(s);
    }
    return out;
}

}  // namespace assetmanifest
