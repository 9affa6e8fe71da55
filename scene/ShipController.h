#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"

class b2Body;
class BattleScene;
class GameGraphic;
class Ragdoll;
class SpaceShip;

// The delivery ships of the battle stage: every new fighter is brought in from above the
// map by a ship that sets down near the spot the game mode chose, and a fighter that fell
// out of the arena is carried back by a rescue ship that starts where it fell. A fighter
// on a ship has its control off until it jumps; a hit on it or its removal lets it go.
//
// Ownership: the controller owns its ships (in creation order) and deletes a ship once it
// has flown off. The scene and the fighters are not owned; the main screen forwards every
// hit and every removal of a fighter here before the fighter is deleted, so no ship keeps
// a fighter that is gone. Main thread only, outside a world step.
class ShipController {
public:
    explicit ShipController(BattleScene* scene);
    ~ShipController();  // deletes every ship, last first
    ShipController(const ShipController&) = delete;
    ShipController& operator=(const ShipController&) = delete;

    // A ship brings the fighter (already in the world) down near target's x after delay
    // world ticks, from just above the map. Null is ignored; a fighter already on a ship
    // is not given a second one.
    void AddShip(Ragdoll* ragdoll, b2Vec2 target, float delay);
    // A rescue ship from where the fighter is now; null and a fighter on a ship are ignored.
    void AddReviveShip(Ragdoll* ragdoll, float delay);
    bool IsOnShip(Ragdoll* ragdoll) const;
    // The ship carrying the fighter makes it jump off now; nothing without one.
    void JumpOutShip(Ragdoll* ragdoll);
    // Both release the fighter from its ship with its control on.
    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source);
    void GoodbyeRagdoll(Ragdoll* ragdoll);
    void OutShip(Ragdoll* ragdoll);
    SpaceShip* GetShip(Ragdoll* ragdoll) const;

    // The ships, last first; a ship that has flown off is deleted.
    void Update();
    // In list order, over the map and the fighters.
    void DrawShips(GameGraphic* graphic);

    // Where ships start (200 wide) and land (60 wide) around x0, each slid to stay within
    // the map (the deck less 8 on each side for landing) and clipped where it cannot.
    void GetSpawRange(float x0, float& lo, float& hi) const;
    void GetTargetRange(float x0, float& lo, float& hi) const;
    // Up to ten random points over [lo, hi], 10 to 30 above the start point: the first one
    // at least 15 from every other ship's landing point, else the tenth.
    b2Vec2 FindBestLandingLocation(float lo, float hi) const;

    static constexpr float SPAWN_HALF_WIDTH = 100;
    static constexpr float LANDING_HALF_WIDTH = 30;
    static constexpr float LANDING_SPACING = 15;
    static constexpr int LANDING_TRIES = 10;

    BattleScene* scene;
    std::vector<SpaceShip*> ships;
};
