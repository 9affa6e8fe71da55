/*
 * Turns comma-separated map text into mask layers in one forward pass over its lines. Run looks
 * for layer lines, and the nested readers share one line index by reference: each starts on its
 * element's opening line and leaves the index behind its closing line, even when the element is
 * then left out. The limits and the fault report are kept in the parser, so they add up over the
 * whole file. Links between paths are checked once their layer is complete. LoadGameScence wraps
 * this with reading the file and logging its faults.
 */
#include "scene/maps/SceneLoader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "physics/control/AIPath.h"
#include "scene/entities/SceneEntity.h"
#include "scene/maps/BasePhysicMask.h"
#include "scene/maps/JointMask.h"
#include "scene/maps/MagicPenBodyMask.h"
#include "scene/maps/MagicPenChainMask.h"
#include "scene/maps/MagicPenMask.h"
#include "scene/maps/MaskEntity.h"
#include "scene/maps/MaskLayer.h"
#include "scene/maps/SimpleEffectMask.h"
#include "shell/GameLoader.h"
#include "shell/GameSprite.h"

namespace {

// Unlike std::isspace, this does not depend on the locale and is defined for negative char values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A leading decimal integer, saturated to int; 0 when there is none.
int ParseInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Clamping after each digit keeps v from overflowing however long the number is. The bound
        // is one above INT_MAX so that -2147483648 can still be reached; a positive 2147483648 is
        // cut to INT_MAX below.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

// A leading decimal number as a float; 0 when there is none or it is not finite.
float ParseReal(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    // from_chars accepts no leading plus, so it is skipped here. A plus before a minus stays,
    // which makes the conversion fail: +1.5 gives 1.5, while +-5 gives 0.
    if (i < s.size() && s[i] == '+' && !(i + 1 < s.size() && s[i + 1] == '-')) ++i;
    float v = 0;
    const auto result = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    // from_chars also accepts inf and nan, so success alone is not enough. Text after the number
    // is ignored: 12abc gives 12.
    if (result.ec != std::errc() || !std::isfinite(v)) return 0;
    return v;
}

// Holds a reference to the report and pointers into the text, so both must outlive the parser. One
// parser reads one text, as the counters are not reset.
class Parser {
public:
    Parser(char* text, SceneLoader::Report& report) : report_(report) {
        // Null text leaves no lines, and Run then returns no layers.
        if (text) GameLoader::ParseLines(text, lines_);
    }

    std::vector<MaskLayer*> Run() {
        std::vector<MaskLayer*> layers;
        size_t i = 0;
        while (i < lines_.size()) {
            if (Keyword(i) != "layer") {
                ++i;
                continue;
            }
            std::unique_ptr<MaskLayer> layer = ReadLayer(i);
            // The layer over the limit has already been read, which is what moves i past it. It is
            // deleted at the end of this turn, but its bodies, geometries and vertices stay
            // counted.
            if (layers.size() >= SceneLoader::MAX_LAYERS) {
                Fault("more than " + std::to_string(SceneLoader::MAX_LAYERS) + " layers");
                continue;
            }
            layers.push_back(layer.release());
        }
        return layers;
    }

private:
    // The fields of line i (the line is not changed).
    const std::vector<std::string_view>& Fields(size_t i) {
        // The buffer is shared by all readers: the returned reference shows another line after the
        // next Fields call, so a reader has to be done with it before it calls another reader.
        fields_.clear();
        // Empty fields hold no place: vertex,,3 gives the two fields vertex and 3, so 3 is read as
        // X, and Y is missing and becomes 0.
        const char* p = lines_[i];
        while (*p) {
            while (*p == ',') ++p;
            if (!*p) break;
            const char* start = p;
            while (*p && *p != ',') ++p;
            fields_.emplace_back(start, static_cast<size_t>(p - start));
        }
        return fields_;
    }
    // Gives the same text as field 0 of Fields but leaves the shared buffer alone. An empty line
    // gives an empty keyword, which the readers skip as unknown.
    std::string_view Keyword(size_t i) {
        const char* p = lines_[i];
        while (*p == ',') ++p;
        const char* start = p;
        while (*p && *p != ',') ++p;
        return std::string_view(start, static_cast<size_t>(p - start));
    }
    static float Real(const std::vector<std::string_view>& f, size_t k) { return k < f.size() ? ParseReal(f[k]) : 0; }
    static int Int(const std::vector<std::string_view>& f, size_t k) { return k < f.size() ? ParseInt(f[k]) : 0; }
    // A leaf line and the closing line after it.
    size_t AfterLeaf(size_t i) const { return i + 2 < lines_.size() ? i + 2 : lines_.size(); }

    // Every fault is counted, but only the text of the first is kept, so the report stays small
    // however many there are.
    void Fault(const std::string& what) {
        if (report_.faults++ == 0) report_.first = what;
    }
    // One budget for geometry vertices, path vertices and body points together. It is never given
    // back, not even when the element that holds the vertex is dropped later. After a refusal the
    // caller still steps over the line, so each further vertex is one more fault.
    bool TakeVertex() {
        if (vertices_ < SceneLoader::MAX_VERTICES) {
            ++vertices_;
            return true;
        }
        Fault("more than " + std::to_string(SceneLoader::MAX_VERTICES) + " vertices and points");
        return false;
    }
    // One budget for ground pieces and body shapes. The callers ask after reading the geometry, so
    // the vertices of a refused one have already been counted.
    bool TakeGeometry() {
        if (geometries_ < SceneLoader::MAX_GEOMETRIES) {
            ++geometries_;
            return true;
        }
        Fault("more than " + std::to_string(SceneLoader::MAX_GEOMETRIES) + " geometries");
        return false;
    }

    std::unique_ptr<MaskLayer> ReadLayer(size_t& i) {
        auto layer = std::make_unique<MaskLayer>();
        {
            const auto& f = Fields(i);
            layer->width = Real(f, 1);
            layer->height = Real(f, 2);
            layer->isPhysicsLayer = Int(f, 3) == 1;
        }
        ++i;
        while (i < lines_.size()) {
            const std::string_view keyword = Keyword(i);
            // Any line with this keyword closes the layer, whether it has fields or not, so layers
            // cannot nest.
            if (keyword == "layer") {
                ++i;
                break;
            }
            if (keyword == "geometry") {
                Geometry g;
                ReadGeometry(i, g);
                if (TakeGeometry()) layer->geometries.push_back(std::move(g));
            } else if (keyword == "aipath") {
                AIPath path;
                ReadPath(i, path);
                // The paths left out here are the last of the layer, so the stored ones keep the
                // numbers that links refer to. A link from a path left out has a source past the
                // end of the list and is dropped by CheckPaths.
                if (layer->aiPaths.size() < SceneLoader::MAX_PATHS)
                    layer->aiPaths.push_back(std::move(path));
                else
                    Fault("more than " + std::to_string(SceneLoader::MAX_PATHS) + " paths in a layer");
            } else if (keyword == "body") {
                ReadBody(i, *layer);
            } else {
                ++i;
            }
        }
        // This has to wait for the end of the layer, because a link may name a path that comes
        // after its own.
        CheckPaths(*layer);
        return layer;
    }

    // Reads both ground pieces and body shapes. The caller decides afterwards whether g is kept,
    // since the lines have to be consumed either way.
    void ReadGeometry(size_t& i, Geometry& g) {
        {
            const auto& f = Fields(i);
            g.type = Int(f, 1);
            g.width = Real(f, 2);
            g.height = Real(f, 3);
            g.center = b2Vec2(Real(f, 4), Real(f, 5));
            g.angle = Real(f, 6);
        }
        ++i;
        while (i < lines_.size()) {
            const std::string_view keyword = Keyword(i);
            if (keyword == "geometry") {
                ++i;
                return;
            }
            if (keyword == "vertex") {
                const auto& f = Fields(i);
                if (TakeVertex()) g.vertices.emplace_back(Real(f, 1), Real(f, 2));
                // If fewer than two lines follow, this gives the line count, which ends the loops
                // of all callers.
                i = AfterLeaf(i);
            } else {
                ++i;
            }
        }
    }

    void ReadPath(size_t& i, AIPath& path) {
        ++i;
        while (i < lines_.size()) {
            const std::string_view keyword = Keyword(i);
            if (keyword == "aipath") {
                ++i;
                return;
            }
            if (keyword == "vertex") {
                const auto& f = Fields(i);
                if (TakeVertex()) path.vertices.emplace_back(Real(f, 1), Real(f, 2));
                i = AfterLeaf(i);
            } else if (keyword == "link") {
                const auto& f = Fields(i);
                AILink link;
                // Still the number of a path in file order within the layer, unchecked; CheckPaths
                // turns it into an index of the kept paths.
                link.source = Int(f, 1);
                link.point = b2Vec2(Real(f, 2), Real(f, 3));
                link.tolerance = Real(f, 4);
                link.kind = Int(f, 5);
                // Fields 6 to 10 hold the parameters. A line whose last field is number 7 fills
                // params[0] and params[1] and gives 0 for the other three.
                for (size_t k = 0; k < 5; ++k) link.params[k] = Real(f, 6 + k);
                if (links_ < SceneLoader::MAX_LINKS) {
                    ++links_;
                    path.links.push_back(link);
                } else {
                    Fault("more than " + std::to_string(SceneLoader::MAX_LINKS) + " links");
                }
                i = AfterLeaf(i);
            } else {
                ++i;
            }
        }
    }

    // Collects the whole element first and creates the mask only after the closing line. The
    // opening line's fields are copied into locals because reading the shapes and points
    // overwrites the shared field buffer.
    void ReadBody(size_t& i, MaskLayer& layer) {
        int type;
        std::string image;
        float bw, bh, bx, by, ox, oy, ba, joint;
        int tag, effect, filter;
        {
            const auto& f = Fields(i);
            type = Int(f, 1);
            if (f.size() > 2) image.assign(f[2].data(), f[2].size());
            bw = Real(f, 3);
            bh = Real(f, 4);
            bx = Real(f, 5);
            by = Real(f, 6);
            ox = Real(f, 7);
            oy = Real(f, 8);
            ba = Real(f, 9);
            tag = Int(f, 10);
            joint = Real(f, 11);
            effect = Int(f, 12);
            filter = Int(f, 13);
        }
        // Both lists are filled and counted whatever the type is; the type decides below whether
        // one of them is used.
        std::vector<Geometry> shapes;
        std::vector<b2Vec2> points;
        ++i;
        while (i < lines_.size()) {
            const std::string_view keyword = Keyword(i);
            if (keyword == "body") {
                ++i;
                break;
            }
            if (keyword == "geometry") {
                Geometry g;
                ReadGeometry(i, g);
                // Tested before TakeGeometry, so a shape over the body's own limit does not use up
                // the limit of the file.
                if (shapes.size() >= SceneLoader::MAX_BODY_SHAPES)
                    Fault("a body of more than " + std::to_string(SceneLoader::MAX_BODY_SHAPES) + " shapes");
                else if (TakeGeometry())
                    shapes.push_back(std::move(g));
            } else if (keyword == "point") {
                const auto& f = Fields(i);
                if (TakeVertex()) points.emplace_back(Real(f, 1), Real(f, 2));
                i = AfterLeaf(i);
            } else {
                ++i;
            }
        }

        // Nothing has been allocated yet and i is already behind the body, so returning here needs
        // no cleanup. A type skipped here is no fault and does not count as a mask.
        if (type < ENTITY_DECORATION || type > ENTITY_TILE || type == 28 || type == 29) return;
        if (masks_ >= SceneLoader::MAX_MASKS) {
            Fault("more than " + std::to_string(SceneLoader::MAX_MASKS) + " bodies");
            return;
        }
        const auto t = static_cast<EntityTypeEnum>(type);
        GameSprite* sprite = NewSceneSprite(image);
        MaskEntity* mask = nullptr;
        // The range tests here and below rely on the entity numbers of a group being contiguous: a
        // number inserted inside a range gets the mask class of that range.
        if (type == ENTITY_DYNAMIC_SHAPE || type == ENTITY_STATIC_SHAPE ||
            (type >= ENTITY_DYNAMIC_CIRCLE && type <= ENTITY_BOMB) || type == ENTITY_BODY_CIRCLE ||
            type == ENTITY_BODY_BOX) {
            auto* m = new BasePhysicMask(t, sprite);
            // The shapes are handed over before the size setters below, which rescale them. The
            // points of the stroke masks are set early in the same way.
            if (type == ENTITY_DYNAMIC_SHAPE || type == ENTITY_STATIC_SHAPE) m->SetGeometryList(shapes);
            m->useFilter = filter == 1;
            mask = m;
        } else if (type >= ENTITY_JOINT_PIN && type <= ENTITY_JOINT_SLIDER) {
            auto* m = new JointMask(t, sprite);
            m->jointValue = joint;
            mask = m;
        } else if (type >= ENTITY_RAIN && type <= ENTITY_GRASS) {
            auto* m = new SimpleEffectMask(t, sprite);
            m->animated = effect == 1;
            // Half the layer's width, so 200 gives 100. The width is known here because ReadLayer
            // reads it before any body.
            m->cloudRange = layer.width / 2;
            mask = m;
        } else if (type == ENTITY_PEN_STROKE) {
            auto* m = new MagicPenMask(t, sprite);
            m->SetPoints(points);
            mask = m;
        } else if (type == ENTITY_PEN_BODY) {
            auto* m = new MagicPenBodyMask(t, sprite);
            m->SetPoints(points);
            m->useFilter = filter == 1;
            mask = m;
        } else if (type == ENTITY_PEN_CHAIN) {
            auto* m = new MagicPenChainMask(t, sprite);
            m->SetPoints(points);
            m->useFilter = filter == 1;
            mask = m;
        } else {
            // The sprite's own size is kept along one axis and the body's size is used along the
            // other; the plain tile type passes neither.
            if (type == ENTITY_TILE_X) sprite->UseTileMode(sprite->baseWidth, bh);
            if (type == ENTITY_TILE_Y) sprite->UseTileMode(bw, sprite->baseHeight);
            if (type == ENTITY_TILE) sprite->UseTileMode();
            mask = new MaskEntity(t, sprite);  // 1, 25, 30, 31, 32
        }
        ++masks_;
        // The mask points to a member of the layer, so the layer must keep its address. It does:
        // ReadLayer creates it on the heap, and only the pointer to it is handed on.
        mask->layerBodies = &layer.bodies;
        // In this order: circles and shapes rescale uniformly in each size setter, so the
        // height wins; strokes reshape their points in each.
        mask->SetWidth(bw);
        mask->SetHeight(bh);
        mask->SetPosition(b2Vec2(bx, by));
        mask->SetAngle(ba);
        mask->origin = b2Vec2(ox, oy);
        // The name can be moved out now because the sprite was created from it above.
        mask->imageName = std::move(image);
        mask->tag = tag;
        layer.masks.push_back(mask);
    }

    // Paths of fewer than two vertices go, the links are renumbered, and a link whose
    // source is no other kept path goes.
    void CheckPaths(MaskLayer& layer) {
        std::vector<AIPath>& paths = layer.aiPaths;
        // Maps an old path number to its new one, -1 for a dropped path. With 3, 1 and 2 vertices
        // the result is 0, -1, 1: a link from path 2 now names 1, and a link from path 1 is
        // dropped.
        std::vector<int> renumbered(paths.size(), -1);
        int kept = 0;
        for (size_t p = 0; p < paths.size(); ++p) {
            if (paths[p].vertices.size() >= 2)
                renumbered[p] = kept++;
            else
                Fault("path " + std::to_string(p) + " has fewer than two vertices");
        }
        std::vector<AIPath> out;
        out.reserve(static_cast<size_t>(kept));
        // A second pass is needed because a link may name a later path, whose new number is known
        // only after the first.
        for (size_t p = 0; p < paths.size(); ++p) {
            if (renumbered[p] < 0) continue;
            AIPath path = std::move(paths[p]);
            std::vector<AILink> links;
            for (const AILink& link : path.links) {
                // The tests run in this order so that a negative or too large source is never used
                // as an index.
                const bool known = link.source >= 0 && static_cast<size_t>(link.source) < paths.size() &&
                                   renumbered[static_cast<size_t>(link.source)] >= 0;
                // Both sides are old numbers here, so a path linking to itself is found before
                // renumbering.
                if (!known || static_cast<size_t>(link.source) == p) {
                    Fault("a link of path " + std::to_string(p) + " starts from path " + std::to_string(link.source) +
                          " of " + std::to_string(paths.size()));
                    continue;
                }
                AILink moved = link;
                moved.source = renumbered[static_cast<size_t>(link.source)];
                links.push_back(moved);
            }
            path.links = std::move(links);
            path.mark = -1;
            out.push_back(std::move(path));
        }
        // The moved-from paths are replaced only now, because their count is needed for the checks
        // in the loop.
        paths = std::move(out);
    }

    SceneLoader::Report& report_;
    std::vector<char*> lines_;
    std::vector<std::string_view> fields_;
    // Totals over all layers of the file; they only grow.
    size_t masks_ = 0;
    size_t geometries_ = 0;
    size_t vertices_ = 0;
    size_t links_ = 0;
};

}  // namespace

// Parser needs a report to write to, so a local one stands in when the caller passes none. A given
// report is not reset: new faults add to its count, and a first text already there with a count
// stays.
std::vector<MaskLayer*> SceneLoader::ParseGameScence(char* text, Report* report) {
    Report local;
    Parser parser(text, report ? *report : local);
    return parser.Run();
}

std::vector<MaskLayer*> SceneLoader::LoadGameScence(const char* fileName) {
    // A null name gives no layers and, unlike a file that cannot be read, no line on stderr.
    if (!fileName) return {};
    // The text is freed on return. The layers do not need it any more, because the image names
    // were copied into strings and the numbers converted.
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(fileName, MAX_FILE_BYTES));
    if (!text) {
        std::fprintf(stderr, "map data file %s: missing, unreadable, empty or larger than %zu bytes\n", fileName,
                     MAX_FILE_BYTES);
        return {};
    }
    Report report;
    std::vector<MaskLayer*> layers = ParseGameScence(text.get(), &report);
    bool physics = false;
    for (const MaskLayer* layer : layers) physics = physics || layer->isPhysicsLayer;
    // The count rises only when no layer is a physics layer, which includes a file without layers.
    // The text is set only if nothing else was reported before.
    if (!physics && report.faults++ == 0) report.first = "no physics layer";
    if (report.faults > 0)
        std::fprintf(stderr, "map data file %s: %d fault%s, the first: %s\n", fileName, report.faults,
                     report.faults == 1 ? "" : "s", report.first.c_str());
    return layers;
}
