// Checks map data files as the game needs them (MapValidator): prints each problem as
// "<file>: <problem>" and exits 1 when a file has any, else prints "<file>: ok".
//
//   tamvik_map_check [--images LIST] [--start X,Y] FILE...
//
// LIST is an image list (the built GameData/Graphic/image_data.dat, the default, next to
// this program, or assets/images.txt); the start point is the one of the game's map of
// the same file name unless --start gives it.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "scene/maps/FileMap.h"
#include "scene/maps/MapValidator.h"

namespace {

std::string ProgramDir(const char* argv0) {
    const std::string self = argv0 ? argv0 : "";
    const size_t slash = self.find_last_of('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

bool ReadPoint(const char* text, b2Vec2& out) {
    float x = 0, y = 0;
    char end = 0;
    if (std::sscanf(text, "%f,%f%c", &x, &y, &end) != 2) return false;
    out = b2Vec2(x, y);
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: tamvik_map_check [--images LIST] [--start X,Y] FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string imageList = ProgramDir(argv[0]) + "/GameData/Graphic/image_data.dat";
    bool haveStart = false;
    b2Vec2 start(0, 0);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--images") == 0 && i + 1 < argc) {
            imageList = argv[++i];
        } else if (std::strcmp(argv[i], "--start") == 0 && i + 1 < argc) {
            if (!ReadPoint(argv[++i], start)) return Usage();
            haveStart = true;
        } else if (argv[i][0] == '-') {
            return Usage();
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty()) return Usage();
    std::set<std::string> images;
    if (!MapValidator::ReadImageNames(imageList, images)) {
        std::fprintf(stderr, "%s: cannot read the image list\n", imageList.c_str());
        return 2;
    }
    int bad = 0;
    for (const std::string& file : files) {
        b2Vec2 at = start;
        if (!haveStart) {
            const SceneryMapInfo* info = FileMap::InfoOfFile(file);
            if (!info) {
                std::fprintf(stderr, "%s: not a map of the game; give its start point with --start X,Y\n",
                             file.c_str());
                ++bad;
                continue;
            }
            at = info->startPoint;
        }
        const std::vector<std::string> problems = MapValidator::CheckFile(file, at, images);
        for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
        if (problems.empty()) std::printf("%s: ok\n", file.c_str());
        bad += problems.empty() ? 0 : 1;
    }
    return bad > 0 ? 1 : 0;
}
