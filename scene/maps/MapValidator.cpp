/*
 * Runs a map's text through the game's own loader and collects what would make the map unplayable
 * as lines of text. The ground of the physics layer is rebuilt alone in a scratch world and probed
 * with vertical rays, while paths and picture names are checked on the parsed data. The checks
 * share one capped list in a fixed order, reading faults first and pictures last, so many early
 * problems reduce later ones to a count. CheckFile only adds reading and a size limit before the
 * same text check.
 */
#include "scene/maps/MapValidator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "scene/maps/MaskEntity.h"
#include "scene/maps/MaskLayer.h"
#include "scene/maps/SceneLoader.h"

namespace {

// Every fixture a ray meets (but the world's anchor), with the fraction along the ray.
class AllHits : public b2RayCastCallback {
public:
    explicit AllHits(const PhysicWorld& world) : anchor_(world.anchorBody) {}
    struct Hit {
        b2Fixture* fixture;
        float fraction;
    };
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        // Sensors are left out because they stop nothing, and the anchor body because it is the
        // world's own and not part of the map.
        if (!fixture->IsSensor() && fixture->GetBody() != anchor_) hits.push_back({fixture, fraction});
        // Returning 1 leaves the ray at full length; returning the fraction would clip it and lose
        // the ground further down.
        return 1;  // on through everything
    }
    std::vector<Hit> hits;

private:
    const b2Body* anchor_;
};

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Point(b2Vec2 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }

// Keeps the first MAX_PROBLEMS lines and counts the rest: 25 problems give 20 lines and then "and
// 5 more problems".
class Problems {
public:
    void Add(const std::string& line) {
        if (list_.size() < MapValidator::MAX_PROBLEMS)
            list_.push_back(line);
        else
            ++more_;
    }
    // Moves the list out, so call it once, after the last Add.
    std::vector<std::string> Take() {
        if (more_ > 0) list_.push_back("and " + std::to_string(more_) + " more problems");
        return std::move(list_);
    }

private:
    std::vector<std::string> list_;
    size_t more_ = 0;
};

void CheckStart(PhysicWorld& world, b2Vec2 start, Problems& problems) {
    const float reach = MapValidator::START_REACH;
    AllHits ray(world);
    B2Compat::RayCast(world.world, &ray, start + b2Vec2(0, reach), start - b2Vec2(0, reach));
    if (ray.hits.empty())
        problems.Add("no ground within " + Number(reach) + " units of the start point " + Point(start));
}

// Columns one unit apart across the map: the lowest ground under each must catch a fall.
void CheckCatchFloor(PhysicWorld& world, const MaskLayer& layer, Problems& problems) {
    const float half = std::fabs(layer.width) / 2;
    // The ray starts 10 above the map's top edge and ends 1000 below its bottom edge, so ground
    // lying outside the nominal height still counts. A height of 30 gives a ray from y = 25 down
    // to y = -1015.
    const float top = std::fabs(layer.height) / 2 + 10, bottom = -std::fabs(layer.height) / 2 - 1000;
    // Columns sit at the middle of each unit: a width of 40 gives 40 columns, from x = -19.5 to x
    // = 19.5. The cap bounds the work for a very wide map.
    const int columns = std::min(100000, static_cast<int>(2 * half));
    // First column of the current run without a floor, or -1 outside such a run; neighbouring bad
    // columns become one problem instead of many.
    int firstBad = -1;
    auto report = [&](int from, int to) {
        const float x0 = -half + 0.5f + static_cast<float>(from), x1 = -half + 0.5f + static_cast<float>(to);
        problems.Add("no floor catches a fall between x = " + Number(x0) + " and x = " + Number(x1));
    };
    for (int i = 0; i < columns; ++i) {
        const float x = -half + 0.5f + static_cast<float>(i);
        AllHits ray(world);
        B2Compat::RayCast(world.world, &ray, b2Vec2(x, top), b2Vec2(x, bottom));
        // Rays run downward, so the largest fraction is the lowest hit. Hits may arrive in no
        // particular order, hence the search.
        const auto lowest = std::max_element(ray.hits.begin(), ray.hits.end(),
                                             [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
        // A drop-through platform higher up does no harm as long as something solid lies below it;
        // a column with no hits at all is not caught.
        const bool caught =
            lowest != ray.hits.end() && (lowest->fixture->GetFilterData().categoryBits & COLLIDE_DROP_THROUGH) == 0;
        if (!caught && firstBad < 0) firstBad = i;
        if (caught && firstBad >= 0) {
            report(firstBad, i - 1);
            firstBad = -1;
        }
    }
    // A run that reaches the right edge has no caught column after it to close it, so it is
    // reported here.
    if (firstBad >= 0) report(firstBad, columns - 1);
}

void CheckPaths(const MaskLayer& layer, Problems& problems) {
    const int count = static_cast<int>(layer.aiPaths.size());
    for (int p = 0; p < count; ++p) {
        const AIPath& path = layer.aiPaths[static_cast<size_t>(p)];
        const std::string name = "bot path " + std::to_string(p);
        if (path.vertices.size() < 2) problems.Add(name + " has fewer than two vertices");
        for (size_t v = 1; v < path.vertices.size(); ++v) {
            // The negated comparison rejects equal x values and NaN as well as steps to the left.
            // Only the first bad vertex of a path is reported.
            if (!(path.vertices[v].x > path.vertices[v - 1].x)) {
                problems.Add(name + ": vertex " + std::to_string(v) + " " + Point(path.vertices[v]) +
                             " is not right of the one before");
                break;
            }
        }
        for (const AILink& link : path.links)
            if (link.source < 0 || link.source >= count || link.source == p)
                problems.Add(name + " has a link from path " + std::to_string(link.source));
    }
}

void CheckImages(const std::vector<MaskLayer*>& layers, const std::set<std::string>& names, Problems& problems) {
    std::set<std::string> reported;
    for (const MaskLayer* layer : layers)
        for (const MaskEntity* mask : layer->masks)
            if (!names.count(mask->imageName) && reported.insert(mask->imageName).second)
                problems.Add("the picture \"" + mask->imageName + "\" is not in the image list");
}

}  // namespace

std::vector<std::string> MapValidator::CheckText(std::string text, b2Vec2 start,
                                                 const std::set<std::string>& imageNames) {
    Problems problems;
    // The parser is handed a bare character pointer without a length, so the text gets an explicit
    // terminator inside the buffer.
    text.push_back('\0');
    SceneLoader::Report report;
    std::vector<std::unique_ptr<MaskLayer>> layers;
    // The unique pointers take over the parsed layers, which in turn delete their masks; the raw
    // pointers gathered below are valid only while this vector lives.
    for (MaskLayer* layer : SceneLoader::ParseGameScence(text.data(), &report)) layers.emplace_back(layer);
    if (report.faults > 0)
        problems.Add(std::to_string(report.faults) + " fault" + (report.faults == 1 ? "" : "s") +
                     " in reading, the first: " + report.first);

    std::vector<MaskLayer*> all;
    const MaskLayer* physics = nullptr;
    int physicsLayers = 0;
    for (auto& layer : layers) {
        all.push_back(layer.get());
        if (layer->isPhysicsLayer) {
            // With several physics layers the last one is the one checked further down.
            physics = layer.get();
            ++physicsLayers;
        }
    }
    if (physicsLayers == 0) problems.Add("no physics layer (a layer with P = 1)");
    if (physicsLayers > 1) problems.Add(std::to_string(physicsLayers) + " physics layers; a map has one");
    if (physics) {
        PhysicWorld world;
        // Only the ground geometries are copied, so bodies that masks would build cannot pass for
        // a floor or for the ground at the start.
        MaskLayer ground;
        ground.geometries = physics->geometries;
        if (b2Body* body = ground.BuildGround(&world)) {
            CheckStart(world, start, problems);
            CheckCatchFloor(world, *physics, problems);
            B2Compat::DestroyBody(body);
        } else {
            problems.Add("the physics layer has no ground");
        }
        CheckPaths(*physics, problems);
    }
    CheckImages(all, imageNames, problems);
    return problems.Take();
}

std::vector<std::string> MapValidator::CheckFile(const std::string& path, b2Vec2 start,
                                                 const std::set<std::string>& imageNames) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {"cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > SceneLoader::MAX_FILE_BYTES) return {"larger than the game reads"};
    return CheckText(text.str(), start, imageNames);
}

// Adds to the set without clearing it, so several lists can be merged. A line "tree 64 64" yields
// "tree".
bool MapValidator::ReadImageNames(const std::string& path, std::set<std::string>& names) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first[0] != '#') names.insert(first);
    }
    return true;
}
