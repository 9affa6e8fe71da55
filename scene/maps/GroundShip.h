#pragma once
#include <vector>

#include "physics/control/AIPath.h"
#include "scene/maps/ShipMap.h"

// Map 1: a wavy deck of earth on a steel hull, its edge traced from the hull picture,
// with three drop-through platforms standing on pillars above it, and the bots' four
// walk paths: the deck and the three platforms. The deck is built around (0, -30); the
// start point is then moved to (-6.5, -32), into the deck's dip.
class GroundShip : public ShipMap {
public:
    explicit GroundShip(PhysicWorld* world);
    ~GroundShip() override;

    std::vector<AIPath> GetAIPaths() override { return aiPaths; }
    // Each pillar, then its platform; the faded backdrop; the hull.
    void Draw(GameGraphic* graphic) override;

    // The deck edge's world points, from the hull picture's pixel points.
    std::vector<b2Vec2> DeckPoints() const;

    std::vector<AIPath> aiPaths;
    std::vector<GameSprite*> decorations;  // owned: pad1, feet2, pad2, feet1, pad3, feet3
};
