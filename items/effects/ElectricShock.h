#pragma once
#include <array>
#include <vector>

#include <box2d/b2_math.h>

#include "items/effects/BodyWatch.h"
#include "shell/GameColor.h"

class b2Body;
class GameGraphic;
class GameSprite;
class Ragdoll;

// Lightning crackling over a fighter stunned by a lightning item: two chains of bolts, each
// through three of seven body parts picked anew every 30 ticks, jittering every frame, and
// a flicker (in every cycle of 1 to 15 ticks only the ticks below 7 show), while the
// fighter is drawn shaken. It ends once the fighter is no longer hurting.
//
// Ownership: the shock owns its sprite; the fighter (and its bodies) are the world's, and
// the zap plugin deletes the shock before its fighter leaves. The body order is shuffled in
// place: nothing is allocated after construction. Main thread only.
class ElectricShock {
public:
    static constexpr int BODIES = 7;

    explicit ElectricShock(Ragdoll* ragdoll);
    ~ElectricShock();
    ElectricShock(const ElectricShock&) = delete;
    ElectricShock& operator=(const ElectricShock&) = delete;

    // The seven parts of the fighter's current body, head to feet, in a shuffled order.
    void InitLightning();
    // Plain ticks: inactive once the fighter stops hurting; else the order is shuffled
    // every 30 ticks. A fighter that changed bodies (the speed force of slow motion) takes
    // the lightning along to its new one.
    void Update();
    // The flicker, then the aura and the fighter's shiver for its next drawing. Nothing
    // while inactive. The colour is kept.
    void Draw(GameGraphic* graphic);
    // Both chains of bolts, in white at 0.8 x the shock's alpha.
    void DrawAura(GameGraphic* graphic);
    // A bolt from one point to another: the sprite laid along it in pieces of at most 6
    // units (at least one).
    static void DrawLightning(GameGraphic* graphic, GameSprite* sprite, const b2Vec2& from, const b2Vec2& to);

    Ragdoll* ragdoll;                         // not owned
    GameSprite* sprite = nullptr;             // "game_images/rdworld/lightning_aura", drawn 5 high
    GameColor color{0.45f, 0.68f, 0.77f, 1};  // only the alpha is used
    std::array<b2Body*, BODIES> bodies{};     // head, hands, chest, hip, feet; not owned
    BodyWatch bodyWatch;                      // the fighter's body they belong to
    std::vector<int> order;                   // indexes into bodies
    float shuffleTimer = 0;
    float flickerTimer = 0;
    bool active = true;

private:
    // Back onto the fighter's current body when it changed; false without one.
    bool FollowBody();
    void DrawChain(GameGraphic* graphic, int first, const b2Vec2& jitter);
};
