// The map check: what a map data file must hold so that a fight can be played on it.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/maps/FileMap.h"
#include "scene/maps/MapValidator.h"

namespace {

const std::set<std::string> kImages = {"ground", "crate", "bomb"};

// A good small map: a floor under the whole width with its top at the start point (0, -34),
// a drop-through platform above it, two paths left to right, the second reached from the
// first, and two bodies of listed pictures.
std::string Map(const std::string& physicsLayerBody = "", const std::string& paths = "", int physics = 1,
                const std::string& floor = "geometry,0,200,10,0,-39,0\ngeometry\n") {
    return "layer,100,70,0\nbody,1,ground,10,10,0,0,0,0,0,0,0,0,0\nbody\nlayer\n"
           "layer,200,140," +
           std::to_string(physics) + "\n" + floor +
           "geometry,3,0,0,0,0,0\nvertex,-40,-20\nvertex\nvertex,-10,-20\nvertex\ngeometry\n" +
           (paths.empty() ? "aipath\nvertex,-95,-34\nvertex\nvertex,95,-34\nvertex\naipath\n"
                            "aipath\nvertex,-40,-20\nvertex\nvertex,-10,-20\nvertex\nlink,0,-45,-34,2,0,0,0,0,0,0\n"
                            "link\naipath\n"
                          : paths) +
           "body,8,crate,5,5,10,-31,0,0,0,0,0,0,1\nbody\n" + physicsLayerBody + "layer\n";
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems) s += p + "\n";
    return s;
}

TEST(MapValidator, AGoodMapPasses) { EXPECT_EQ(Joined(MapValidator::CheckText(Map(), b2Vec2(0, -34), kImages)), ""); }

// Each fault a map can have, and the words its problem line carries.
TEST(MapValidator, EachFaultIsOneProblemNamingIt) {
    struct Case {
        const char* what;
        std::string text;
        b2Vec2 start;
        const char* says;
        size_t count = 1;  // problems in all
    } cases[] = {
        {"no physics layer", Map("", "", 0), b2Vec2(0, -34), "no physics layer"},
        // The last one is the map, as in the game: it has no ground, so the rest fails too.
        {"two physics layers", Map() + "layer,50,50,1\nlayer\n", b2Vec2(0, -34), "2 physics layers", 3},
        {"start in the air", Map(), b2Vec2(0, -20 + 8), "no ground within 3 units of the start point (0, -12)"},
        {"start beside the platform", Map(), b2Vec2(-30, -25), "start point (-30, -25)"},
        {"a hole in the floor",
         Map("", "", 1, "geometry,0,90,10,-55,-39,0\ngeometry\ngeometry,0,90,10,55,-39,0\ngeometry\n"),
         b2Vec2(-50, -34), "no floor catches a fall between x = -9.5 and x = 9.5"},
        {"only a drop-through floor",
         Map("", "", 1, "geometry,3,0,0,0,0,0\nvertex,-100,-34\nvertex\nvertex,100,-34\nvertex\ngeometry\n"),
         b2Vec2(0, -34), "no floor catches a fall between x = -99.5 and x = 99.5"},
        {"a path right to left", Map("", "aipath\nvertex,95,-34\nvertex\nvertex,-95,-34\nvertex\naipath\n"),
         b2Vec2(0, -34), "bot path 0: vertex 1 (-95, -34) is not right of the one before"},
        {"a path of one vertex", Map("", "aipath\nvertex,0,-34\nvertex\naipath\n"), b2Vec2(0, -34),
         "path 0 has fewer than two vertices"},
        {"a link from nowhere",
         Map("", "aipath\nvertex,-95,-34\nvertex\nvertex,95,-34\nvertex\nlink,4,0,-34,2,0,0,0,0,0,0\nlink\naipath\n"),
         b2Vec2(0, -34), "a link of path 0 starts from path 4"},
        {"an unlisted picture", Map("body,9,bom,3,3,0,-32,0,0,0,0,0,0,1\nbody\n"), b2Vec2(0, -34),
         "the picture \"bom\" is not in the image list"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = MapValidator::CheckText(c.text, c.start, kImages);
        const std::string all = Joined(problems);
        EXPECT_EQ(problems.size(), c.count) << c.what << ":\n" << all;
        EXPECT_NE(all.find(c.says), std::string::npos) << c.what << ":\n" << all;
    }
}

// The map tool's start points are the game's, found by the file's name; a file that is not
// there is a problem, not a pass.
TEST(MapValidator, FilesAreFoundByTheGamesNamesAndAMissingOneFails) {
    ASSERT_NE(FileMap::InfoOfFile("assets/Data/KelvoraMapCave.dat"), nullptr);
    EXPECT_EQ(FileMap::InfoOfFile("assets/Data/KelvoraMapCave.dat")->startPoint, b2Vec2(25, -37));
    EXPECT_EQ(FileMap::InfoOfFile("KelvoraMapCity.dat")->id, MAP_CITY);
    EXPECT_EQ(FileMap::InfoOfFile("meadow.dat"), nullptr);
    EXPECT_EQ(MapValidator::CheckFile("/nonexistent/KelvoraMapCave.dat", b2Vec2(25, -37), kImages).size(), 1u);
}

}  // namespace
