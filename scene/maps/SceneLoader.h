#pragma once
#include <cstddef>
#include <string>
#include <vector>

class MaskLayer;

// Reads a map data file into layers of masks. The file is comma-separated text, one
// element per line; every element is an opening line (keyword, fields) and a closing line
// holding only its keyword, leaves too: after a leaf line (vertex, link, point) the next
// line is taken as its closing line without being looked at. Consecutive commas are one
// separator. Integer fields are read as a leading decimal integer, real fields as a
// decimal number; both independently of the locale, and 0 when absent, unreadable, out of
// range or not finite: a short line gives the missing fields as 0.
//
//   layer,W,H,P                      P = 1: the physics layer
//     geometry,T,GW,GH,CX,CY,GA      a ground piece (GeometryTypeEnum), then
//       vertex,X,Y / vertex          its vertices
//     geometry
//     aipath                         a bot path, then any mix of
//       vertex,X,Y / vertex
//       link,SOURCE,PX,PY,TOL,KIND,A0,A1,A2,A3,A4 / link
//     aipath
//     body,TYPE,IMAGE,BW,BH,BX,BY,OX,OY,BA,TAG,JOINT,EFFECT,FILTER   then any mix of
//       geometry ... geometry        shapes of the body (types 2 and 5)
//       point,X,Y / point            stroke points (types 22 to 24)
//     body
//   layer
//
// Lines outside a layer that do not open one, and unknown lines inside, are skipped. A
// body of type 28, 29 or outside 1..32 makes no mask. A file that ends inside an element
// ends it there.
//
// The file is outside input and is never trusted further than that: besides the format's
// own rules, a path of fewer than two vertices is dropped (the links renumbered), a link
// whose source is no other path of its layer is dropped, and what passes the limits below
// is left out; each of these is a fault. Every shape the masks later build goes through
// the checked body factory. No state; main thread only.
class SceneLoader {
public:
    SceneLoader() = delete;

    // What was wrong with a file.
    struct Report {
        int faults = 0;
        std::string first;  // the first fault, for the log line
    };

    // The layers of the packaged file in file order, owned by the caller. A missing,
    // unreadable, empty or oversized file gives none. One line on stderr names a file
    // that is missing or had faults; a file without a physics layer counts as one.
    static std::vector<MaskLayer*> LoadGameScence(const char* fileName);
    // The same from a file's text, which is cut into lines and fields in place.
    static std::vector<MaskLayer*> ParseGameScence(char* text, Report* report = nullptr);

    // Limits of one file: far above the game's maps, low enough that no file can make
    // building the map hang.
    static constexpr std::size_t MAX_FILE_BYTES = 8u << 20;
    static constexpr std::size_t MAX_LAYERS = 64;
    static constexpr std::size_t MAX_MASKS = 4096;       // bodies of all layers
    static constexpr std::size_t MAX_GEOMETRIES = 8192;  // ground pieces and body shapes
    static constexpr std::size_t MAX_BODY_SHAPES = 64;   // shapes of one body
    static constexpr std::size_t MAX_VERTICES = 65536;   // vertices and points of all kinds
    static constexpr std::size_t MAX_PATHS = 1024;       // bot paths of one layer
    static constexpr std::size_t MAX_LINKS = 4096;       // links of all paths
};
