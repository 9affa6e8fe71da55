#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDWorldPlugin.h"

class GameGraphic;
class GameSprite;
class Ragdoll;

// A small red arrow at the edge of the view for every fighter entirely outside it, turned
// towards that fighter, so the player always knows where the enemies are. Drawn in world
// coordinates with the current camera. It has the shape of a world plugin but is never
// added to the ragdoll world: the owning mode updates and draws it itself, with the list
// of fighters to watch (fighters inside the view, the followed player among them, get no
// arrow).
//
// Ownership: owns its arrow sprite; the owner deletes it (also through the plugin base).
// Main thread only.
class BotPointer : public RDWorldPlugin {
public:
    static constexpr float ARROW_SIZE = 3;
    static constexpr float MARGIN = 2;        // of the corner bands
    static constexpr float STEEPNESS = 1.2f;  // the most an arrow from a corner climbs

    BotPointer();
    ~BotPointer() override;

    using RDWorldPlugin::Draw;
    using RDWorldPlugin::Update;
    void Update() {}
    // One arrow per fighter outside the view, in list order, in a see-through red; the
    // drawing colour is kept. Null, inactive and body-less fighters are skipped.
    void Draw(GameGraphic* graphic, const std::vector<Ragdoll*>& fighters);
    // Where the arrow for a fighter centred at p stands on the edge of a view of centre c and
    // half size h, and the unit direction it points in (no steeper than the limit in the
    // corners).
    static void Aim(b2Vec2 p, b2Vec2 c, b2Vec2 h, b2Vec2& edge, b2Vec2& direction);

    GameSprite* arrow;
};
