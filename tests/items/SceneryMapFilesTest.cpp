// The eight packaged scenery maps as a player meets them. Each passes the map validator and
// builds in a headless world; its arena keeps every fighter (walls, a ceiling, a catch floor
// below the fall limit, an open spawn band, ground art past the lowest view's edge); its bot
// paths form one connected graph. Two bots of the game's factory, the black of the strongest
// bots and a player-side fighter in white, fight on it for a minute in the battle scene with
// its ships and the falling rescue, as the main screen runs them: neither goes through a
// wall, the ceiling or the catch floor, a bot knocked out of the arena is carried back by a
// rescue ship and none stays out for good, and both use two bot paths or more. A screenshot
// of the end of each fight goes to build/<type>/tests/frames/map_<name>.png; on the same
// scene without the fighters, behind the arena band, the backdrop keeps black and white at
// 3 : 1 or more, whichever of the sky tiles the player picked.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/RagdollFactory.h"
#include "items/worldplugins/RDWPFallingRescue.h"
#include "physics/control/AIPathGraph.h"
#include "physics/control/RDControlAI.h"
#include "physics/core/B2Compat.h"
#include "physics/core/PhysicConstants.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "scene/maps/FileMap.h"
#include "scene/maps/MapValidator.h"
#include "scene/maps/MaskEntity.h"
#include "scene/maps/MaskLayer.h"
#include "scene/maps/SceneLoader.h"
#include "scene/maps/SceneryMap.h"
#include "shell/GameCamera.h"
#include "shell/GameImageManager.h"
#include "tests/support/StageFilm.h"
#include "tests/support/scene/BattleStage.h"

namespace {

constexpr int kW = 1280, kH = 720;
constexpr float FIGHTER = FightStage::HEIGHT;
// The widest view the game shows: the zoom slider's lowest step on a 4 : 3 screen.
constexpr float WIDEST_VIEW_HEIGHT = 64 * 1.25f / 0.8f;
// The fall limit with the widest view and an open map, relative to the start point: the
// rescue counts a fighter as fallen 20 below the lowest view's bottom edge.
constexpr float FALL_LIMIT_BELOW_START = 0.3f * WIDEST_VIEW_HEIGHT + 20;
// Where ships land: start y + 10 to 30, a fighter standing on the deck.
constexpr float SPAWN_BAND_LOW = 8, SPAWN_BAND_HIGH = 30 + FIGHTER + 2;
// The sanitized build steps about ten times slower: a quarter of the fight there still
// sees falls, rescues and platform changes.
#if defined(TAMVIK_SANITIZE)
constexpr int FRAMES = 900;
#else
constexpr int FRAMES = 3600;
#endif
// The longest a knocked-out bot may stay out of the arena: the fall, the wait on the catch
// floor, the rescue ship's delay and flight.
constexpr int LONGEST_OUT = 900;
// The level of the bots' strength and face: the strongest of the waves.
constexpr int BOT_LEVEL = 30;

std::string Name(const SceneryMapInfo& info) {
    std::string file(info.file);
    const size_t from = file.rfind("Map") + 3;
    return file.substr(from, file.size() - from - 4);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string BuiltFile(const SceneryMapInfo& info) { return std::string(TAMVIK_BINARY_DIR) + "/app/" + info.file; }

// Every fixture a ray meets, nearest first.
class Hits : public b2RayCastCallback {
public:
    struct Hit {
        b2Fixture* fixture;
        float fraction;
    };
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!f->IsSensor()) hits.push_back({f, fraction});
        return 1;
    }
    void Sort() {
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    }
    std::vector<Hit> hits;
};

bool Solid(const b2Fixture* f) { return (f->GetFilterData().categoryBits & COLLIDE_ONE_WAY) == 0; }

// Whether every path can be reached from every other through the links the bots build.
bool Connected(const std::vector<AIPath>& given, std::string& why) {
    AIPathGraph graph;
    graph.SetAIPaths(given);
    graph.CreateAIMap(FIGHTER);
    const auto& paths = graph.paths;
    const size_t n = paths.size();
    for (size_t from = 0; from < n; ++from) {
        std::vector<bool> seen(n, false);
        std::queue<size_t> queue;
        queue.push(from);
        seen[from] = true;
        while (!queue.empty()) {
            const size_t p = queue.front();
            queue.pop();
            for (size_t t = 0; t < n; ++t)
                for (const AILink& link : paths[t].links)
                    if (link.source == static_cast<int>(p) && !seen[t]) {
                        seen[t] = true;
                        queue.push(t);
                    }
        }
        for (size_t t = 0; t < n; ++t)
            if (!seen[t]) {
                why = "no way from path " + std::to_string(from) + " to path " + std::to_string(t);
                return false;
            }
    }
    return true;
}

// The battle stage with the falling rescue among its world plugins; the fighters can be left
// out of a drawing.
struct MapFightStage : BattleStage {
    explicit MapFightStage(SceneMapEnum map) : BattleStage(map, platform::Backend::Headless, kW, kH) {
        rescue = new RDWPFallingRescue(scene.get(), ships.get());
        ragdolls->AddRDWorldPlugin(rescue);
    }
    void SufDrawLayer(GameGraphic* graphic) override {
        if (drawFighters) BattleStage::SufDrawLayer(graphic);
    }
    // Where the rescue counts a fighter as fallen.
    float Limit() const { return scene->cameraMinY - context->camera->viewWorldHeight * 0.5f - 20; }
    RDWPFallingRescue* rescue;  // the ragdoll world's
    bool drawFighters = true;
};

// The path a fighter stands on, as the bots find it; -1 on none.
int PathUnder(const std::vector<AIPath>& paths, b2Vec2 p) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i].CheckPoint(p, 1.2f * FIGHTER)) return static_cast<int>(i);
    return -1;
}

// The platform path nearest the start point on one side (-1 left, 1 right) lying wholly
// above the deck; -1 without one.
int PlatformNear(const std::vector<AIPath>& paths, b2Vec2 start, float side) {
    int best = -1;
    float bestD = 1e9f;
    for (size_t i = 0; i < paths.size(); ++i) {
        const AIPath& p = paths[i];
        const float mid = (p.vertices.front().x + p.vertices.back().x) / 2;
        const bool above =
            std::all_of(p.vertices.begin(), p.vertices.end(), [&](b2Vec2 v) { return v.y >= start.y + 5; });
        if ((mid - start.x) * side <= 0 || !above) continue;
        const float d = std::fabs(mid - start.x) + std::fabs(p.vertices.front().y - start.y);
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

double Luminance(const std::uint8_t* p) {
    auto lin = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

// What one bot did in the fight.
struct BotRecord {
    std::set<int> paths;  // the paths it stood on, the one it started on first
    int lastOn = -1, onFor = 0;
    int falls = 0, rescues = 0;
    int outFor = 0, longestOut = 0;  // frames out of the arena (fallen or on a rescue ship)
    bool wasFallen = false, wasOnShip = false;
};

class SceneryMapFiles : public ::testing::TestWithParam<SceneryMapInfo> {};

// The file as the map check reads it, and the arena it builds, probed with rays.
TEST_P(SceneryMapFiles, PassTheValidatorAndKeepEveryFighterInTheArena) {
    const SceneryMapInfo& info = GetParam();
    std::set<std::string> images;
    ASSERT_TRUE(MapValidator::ReadImageNames(std::string(TAMVIK_SOURCE_DIR) + "/assets/images.txt", images));
    for (const std::string& problem : MapValidator::CheckFile(BuiltFile(info), info.startPoint, images))
        ADD_FAILURE() << info.file << ": " << problem;

    FightStage stage(BodiesOnly{});
    FileMap map(&stage.physics, info.id, BuiltFile(info).c_str());
    ASSERT_NE(map.sceneryMap->physicsLayer, nullptr);
    EXPECT_FLOAT_EQ(map.groundWidth, map.width - info.groundWidthCut);
    const b2Vec2 s = info.startPoint;
    const float half = map.width / 2;
    b2World* world = stage.physics.world;

    // Every column of the map is caught below the fall limit, whatever lies above; from
    // the middle of the arena a fighter meets a wall on both sides and a ceiling above.
    for (float x = -half + 0.5f; x < half; x += 1) {
        Hits down;
        B2Compat::RayCast(world, &down, b2Vec2(x, s.y - FALL_LIMIT_BELOW_START), b2Vec2(x, s.y - 200));
        ASSERT_FALSE(down.hits.empty()) << "no catch floor below the fall limit at x = " << x;
    }
    for (float y : {s.y + 2, s.y + 20, s.y + 60, map.height / 2}) {
        for (float dir : {-1.0f, 1.0f}) {
            Hits side;
            B2Compat::RayCast(world, &side, b2Vec2(s.x, y), b2Vec2(dir * (half + 20), y));
            side.Sort();
            const bool wall =
                std::any_of(side.hits.begin(), side.hits.end(), [](const Hits::Hit& h) { return Solid(h.fixture); });
            EXPECT_TRUE(wall) << "no wall " << (dir < 0 ? "left" : "right") << " at y = " << y;
        }
    }
    Hits up;
    B2Compat::RayCast(world, &up, b2Vec2(s.x, s.y + 2), b2Vec2(s.x, map.height / 2 + 80));
    EXPECT_TRUE(std::any_of(up.hits.begin(), up.hits.end(), [](const Hits::Hit& h) { return Solid(h.fixture); }))
        << "no ceiling";

    // The ships' landing band stays open: no solid ground or static body crosses it (loose
    // things, a chain or a crate knocked up there, only pass through).
    const float landing = (map.groundWidth - 16) / 2;
    for (float x = -landing; x <= landing; x += 1) {
        Hits band;
        B2Compat::RayCast(world, &band, b2Vec2(x, s.y + SPAWN_BAND_HIGH), b2Vec2(x, s.y + SPAWN_BAND_LOW));
        for (const auto& h : band.hits)
            if (h.fixture->GetBody()->GetType() == b2_staticBody && Solid(h.fixture))
                ADD_FAILURE() << "solid ground in the spawn band at x = " << x;
    }

    // The ground picture reaches past the bottom edge of the lowest, widest view.
    const float viewBottom = s.y + 0.2f * WIDEST_VIEW_HEIGHT - WIDEST_VIEW_HEIGHT / 2;
    std::vector<MaskLayer*> layers = SceneLoader::LoadGameScence(BuiltFile(info).c_str());
    bool ground = false;
    for (MaskLayer* layer : layers) {
        for (MaskEntity* mask : layer->masks)
            if (layer->width == map.width && mask->imageName.size() > 7 &&
                mask->imageName.compare(mask->imageName.size() - 7, 7, "/ground") == 0) {
                ground = true;
                EXPECT_LT(mask->GetPosition().y - mask->GetHeight() / 2, viewBottom - 5);
                EXPECT_GE(mask->GetWidth(), map.width);
            }
        delete layer;
    }
    EXPECT_TRUE(ground) << "no ground picture of the map's size";

    std::string why;
    EXPECT_GE(map.GetAIPaths().size(), 3u);
    EXPECT_TRUE(Connected(map.GetAIPaths(), why)) << why;
}

// The fight of FRAMES frames, its screenshot and the arena band's contrast.
TEST_P(SceneryMapFiles, TwoBotsFightAMinuteAndTheRescueBringsBackWhoFalls) {
    const SceneryMapInfo& info = GetParam();
    MapFightStage stage(info.id);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    BattleScene& scene = *stage.scene;
    ASSERT_EQ(scene.map->mapId, info.id);
    scene.SetZoom(1.1f);  // the game's first zoom
    const std::vector<AIPath> paths = scene.GetAIPaths();
    const b2Vec2 s = scene.startPoint;

    // The game's factory makes both, as the modes do: on the left a bot of the strongest
    // kind (black, red eyes, the plain black head), on the right a player-side fighter in
    // white, driven by a bot control as in the idle fight. Each stands on the platform nearest
    // the start on its side, at the bots' top level, with the map's paths and box.
    RagdollFactory factory(&stage.physics, nullptr);
    Ragdoll* fighters[2] = {};
    BotRecord record[2];
    for (int k = 0; k < 2; ++k) {
        const int p = PlatformNear(paths, s, k == 0 ? -1.0f : 1.0f);
        ASSERT_GE(p, 0) << "no platform on the " << (k == 0 ? "left" : "right");
        const AIPath& path = paths[static_cast<size_t>(p)];
        const b2Vec2 at((path.vertices.front().x + path.vertices.back().x) / 2, path.vertices.front().y + FIGHTER / 2);
        Ragdoll* f = k == 0 ? factory.CreateEnemy(RAGDOLL_LEVEL_BOT, at, true) : factory.CreateCharacter(at);
        ASSERT_NE(f, nullptr);
        if (k == 0) {
            factory.ChangeSkin(f->GetSkin(), BOT_LEVEL);
        } else {
            f->SetControl(new RDControlAI(stage.context.get()));
            stage.Dress(f, GameColor(1, 1, 1, 1), "game_images/skin/stick/head/head3");
        }
        auto* ai = dynamic_cast<RDControlAI*>(f->GetControl());
        ASSERT_NE(ai, nullptr);
        ai->SetAILevel(ai->maxLevel);
        ai->SetAIPaths(paths);
        scene.GetAIBoxLimit(ai->boxMin, ai->boxMax);
        f->GetBone()->SetStrength(RagdollFactory::GetStrengthLevel(BOT_LEVEL));
        f->SetDyingTime(30);
        stage.ragdolls->AddRagdoll(f);
        fighters[k] = f;
        record[k].paths.insert(p);
    }
    stage.followed = fighters[0];
    const float limit = stage.Limit();

    for (int frame = 0; frame < FRAMES; ++frame) {
        stage.Frame();
        for (int k = 0; k < 2; ++k) {
            Ragdoll* f = fighters[k];
            BotRecord& r = record[k];
            const b2Vec2 p = f->GetPosition();
            ASSERT_LT(std::fabs(p.x), scene.mapWidth / 2 + 2) << "bot " << k << " went through a wall at " << frame;
            ASSERT_LT(p.y, scene.mapHeight / 2 + 40) << "bot " << k << " went through the ceiling at " << frame;
            ASSERT_GT(p.y, s.y - 120) << "bot " << k << " fell through the catch floor at " << frame;
            const bool fallen = stage.rescue->IsFallen(f), onShip = stage.ships->IsOnShip(f);
            r.falls += fallen && !r.wasFallen;
            r.rescues += onShip && !r.wasOnShip;
            r.wasFallen = fallen;
            r.wasOnShip = onShip;
            if (fallen || onShip || p.y <= limit) {
                r.longestOut = std::max(r.longestOut, ++r.outFor);
                r.onFor = 0;
                continue;
            }
            r.outFor = 0;
            // a path counts once the bot has been on it for a sixth of a second
            const int on = PathUnder(paths, p);
            r.onFor = on >= 0 && on == r.lastOn ? r.onFor + 1 : 0;
            r.lastOn = on;
            if (r.onFor >= 10) r.paths.insert(on);
        }
    }
    for (int k = 0; k < 2; ++k) {
        const BotRecord& r = record[k];
        EXPECT_LE(r.longestOut, LONGEST_OUT) << "bot " << k << " stayed out of the arena";
        EXPECT_GE(r.rescues, r.falls - (r.wasFallen ? 1 : 0)) << "bot " << k << " fell and was not fetched";
        EXPECT_GE(r.paths.size(), 2u) << "bot " << k << " stood on " << r.paths.size() << " path(s)";
    }
    std::printf("%s: %d frames, paths used %zu and %zu, falls %d and %d, rescues %d and %d, longest out %d\n",
                info.file, FRAMES, record[0].paths.size(), record[1].paths.size(), record[0].falls, record[1].falls,
                record[0].rescues, record[1].rescues, std::max(record[0].longestOut, record[1].longestOut));

    // The screenshot: the camera on the middle of the fight, kept to the map as the scene
    // keeps it.
    scene.cameraPosition = 0.5f * (fighters[0]->GetPosition() + fighters[1]->GetPosition());
    scene.TrimCameraPosition();
    scene.UpdateCurrentCamera();
    StageFilm film(stage, kW, kH, 1);
    film.Frame([&](GameGraphic* g) { scene.Draw(g); }, true, -1000);
    ASSERT_TRUE(film.Write("map_" + Lower(Name(info))));
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);

    // The arena band, from just above the deck up to the upper platforms, seen from the
    // start point without the fighters: its pixels that keep both black and white at 3 : 1.
    stage.drawFighters = false;
    scene.cameraPosition = b2Vec2(s.x, scene.cameraMinY);
    scene.TrimCameraPosition();
    scene.UpdateCurrentCamera();
    GameCamera* camera = stage.context->camera;
    const int top = std::max(0, static_cast<int>(camera->ConvertWorldToScreen(b2Vec2(0, s.y + 40)).y));
    const int bottom = std::min(kH, static_cast<int>(camera->ConvertWorldToScreen(b2Vec2(0, s.y + 6)).y));
    ASSERT_LT(bottom, top);
    double worst = 1, worstRatio = 21;  // the share, and the lower ratio at the band's median
    std::vector<double> band;
    for (int tile = 0; tile < BattleScene::BACKGROUND_COUNT; ++tile) {
        scene.RefreshBackground(tile);
        StageFilm bare(stage, kW, kH, 1);
        bare.Frame([&](GameGraphic* g) { scene.Draw(g); }, true, -1000);
        const std::vector<std::uint8_t>& px = bare.strip.Frame(0);
        int total = 0, readable = 0;
        band.clear();
        // screen rows run up, the strip's rows down
        for (int y = bottom; y < top; ++y)
            for (int x = 0; x < kW; ++x) {
                const double L = Luminance(&px[(static_cast<size_t>(kH - 1 - y) * kW + x) * 4]);
                ++total;
                readable += (L + 0.05) / 0.05 >= 3 && 1.05 / (L + 0.05) >= 3;
                band.push_back(L);
            }
        const double share = static_cast<double>(readable) / total;
        worst = std::min(worst, share);
        std::nth_element(band.begin(), band.begin() + band.size() / 2, band.end());
        const double median = band[band.size() / 2];
        worstRatio = std::min({worstRatio, (median + 0.05) / 0.05, 1.05 / (median + 0.05)});
        EXPECT_GE(share, 0.8) << "on sky tile " << tile << " the backdrop swallows the darkest or the lightest fighter";
    }
    std::printf("%s: at least %.0f %% of the arena band keeps both fighters at 3:1; at its median, %.1f:1 or more\n",
                info.file, 100 * worst, worstRatio);
}

INSTANTIATE_TEST_SUITE_P(Packaged, SceneryMapFiles, ::testing::ValuesIn(FileMap::Maps()),
                         [](const ::testing::TestParamInfo<SceneryMapInfo>& p) { return Name(p.param); });

}  // namespace
