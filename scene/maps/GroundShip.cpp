#include "scene/maps/GroundShip.h"

#include "scene/entities/SceneEntity.h"
#include "shell/GameGlobals.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"

namespace {

constexpr float HULL_WIDTH = 100;
constexpr float HULL_ANCHOR_Y = 0.43f;

// The deck's edge on the hull picture, in pixels from its top-left corner.
constexpr float DECK_PIXELS[][2] = {{8, 15},   {114, 8},  {161, 19}, {317, 14}, {405, 29}, {479, 29},
                                    {566, 12}, {641, 12}, {773, 23}, {981, 10}, {989, 12}};

// The platforms: left end, right end, relative to the start point.
constexpr float PLATFORMS[][3] = {{-60, -30, 15}, {30, 60, 15}, {-20, 20, 25}};

struct Decoration {
    const char* image;
    float x, y, w, h;  // relative to the start point; draw size
};
constexpr Decoration DECORATIONS[] = {
    {"game_images/map/ground_ship/pad1", 0, 25, 44, 6},     {"game_images/map/ground_ship/feet2", 0, 10.5f, 10, 27},
    {"game_images/map/ground_ship/pad2", -45, 15, 32, 5},   {"game_images/map/ground_ship/feet1", -45, 7.5f, 7, 16},
    {"game_images/map/ground_ship/pad3", 45, 15.2f, 32, 5}, {"game_images/map/ground_ship/feet3", 45, 7, 12, 15},
};

AIPath FlatPath(b2Vec2 from, b2Vec2 to) {
    AIPath p;
    p.vertices = {from, to};
    return p;
}

}  // namespace

GroundShip::GroundShip(PhysicWorld* world)
    : ShipMap(world, MAP_GROUND_SHIP, 200, 140, 120, b2Vec2(0, -30), "game_images/map/ground_ship/ship") {
    hull->anchor = b2Vec2(0, HULL_ANCHOR_Y);
    hull->width = HULL_WIDTH;
    const b2Vec2 s = startPoint;

    std::vector<Geometry> deck = {Edges(GEOMETRY_ONE_WAY_EDGES, DeckPoints())};
    for (const auto& p : PLATFORMS)
        deck.push_back(Edges(GEOMETRY_DROP_EDGES, {s + b2Vec2(p[0], p[2]), s + b2Vec2(p[1], p[2])}));
    groundBody = BuildBody(deck);
    bounderBody = BuildBody(BounderGeometry(width, height));

    aiPaths.push_back(FlatPath(s + b2Vec2(-49, 0), s + b2Vec2(49, 0)));
    for (const auto& p : PLATFORMS) aiPaths.push_back(FlatPath(s + b2Vec2(p[0], p[2]), s + b2Vec2(p[1], p[2])));

    for (const Decoration& d : DECORATIONS) {
        GameSprite* sprite = NewSceneSprite(d.image);
        sprite->position = s + b2Vec2(d.x, d.y);
        sprite->width = d.w;
        sprite->height = d.h;
        decorations.push_back(sprite);
    }
    startPoint = b2Vec2(-6.5f, -32);
}

GroundShip::~GroundShip() {
    for (GameSprite* d : decorations) delete d;
}

std::vector<b2Vec2> GroundShip::DeckPoints() const {
    // The hull stands at (0, -30) while the deck is built; a pixel row becomes the edge
    // half a unit below it.
    const b2Vec2 s(0, -30);
    const GameImage* image = hull->CurrentImage();
    const float k = image && image->pixelWidth > 0 ? HULL_WIDTH / static_cast<float>(image->pixelWidth) : WORLD_RATIO;
    const float h = hull->height;
    std::vector<b2Vec2> points;
    for (const auto& p : DECK_PIXELS)
        points.push_back(s + b2Vec2(p[0] * k - HULL_WIDTH / 2, -0.5f - (p[1] * k - (h / 2 - HULL_ANCHOR_Y * h))));
    return points;
}

void GroundShip::Draw(GameGraphic* graphic) {
    // Pairs of pillar and platform: feet2 with pad1, feet1 with pad2, feet3 with pad3.
    for (size_t pair = 0; pair + 1 < decorations.size(); pair += 2) {
        decorations[pair + 1]->Draw(graphic);
        decorations[pair]->Draw(graphic);
    }
    DrawFadedBackground(graphic, lift);
    hull->Draw(graphic);
}
