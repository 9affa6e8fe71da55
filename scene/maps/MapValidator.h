#pragma once
#include <set>
#include <string>
#include <vector>

#include <box2d/b2_math.h>

// The checks a map data file of the game must pass beyond being readable, so that every
// fight on it can be played: the loader finds no fault; there is exactly one physics
// layer; its ground is under the start point (within START_REACH above or below); every
// column of the map is caught by a floor, that is the lowest ground under it is no
// platform one may drop through; each bot path of the physics layer runs left to right
// through two or more vertices and each of its links starts from another path of the
// layer; and every body's picture is in the image list. Used by the tests, by the map
// check tool (tamvik_map_check) and by whoever writes map files. No state; main thread
// only (it builds the ground in a scratch world of its own).
class MapValidator {
public:
    MapValidator() = delete;

    static constexpr float START_REACH = 3;     // world units
    static constexpr size_t MAX_PROBLEMS = 20;  // the rest are counted in one last line

    // Each problem of the file's text as one line; none for a good map.
    static std::vector<std::string> CheckText(std::string text, b2Vec2 startPoint,
                                              const std::set<std::string>& imageNames);
    // The same for a file on disk (a path used as given); a missing file is a problem.
    static std::vector<std::string> CheckFile(const std::string& path, b2Vec2 startPoint,
                                              const std::set<std::string>& imageNames);
    // The names of an image list: the first word of each line that is not empty or a
    // comment (#), so both the packaged list and assets/images.txt are read. False when the
    // file cannot be read.
    static bool ReadImageNames(const std::string& path, std::set<std::string>& names);
};
