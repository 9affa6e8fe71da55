#pragma once
#include <array>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"

class GameGraphic;
class GameSprite;
class Ragdoll;

// One drop of blood: it leaves the wound upwards, falls under its own gravity, points
// along its flight and fades. A plain record.
struct StructBlood {
    float life = 0;  // alive while above 0; also its opacity
    b2Vec2 position{0, 0};
    b2Vec2 velocity{0, 0};  // world units per tick
    float angle = 0;        // radians
    float scale = 0;
};

// A wound that drips: while its time runs (world ticks) it lets a drop go from one part of
// a fighter every 5 to 10 ticks, at most six in the air; once the time is over or the
// fighter has left, the drops in the air fall on and the bleeding ends when the last one
// has faded. Idle when new: no fighter, no time, no drops.
//
// Ownership: the sprite is the caller's, lent to every bleeding; the fighter is the
// world's, forgotten when it leaves (ForgetRagdoll). Nothing is allocated after
// construction. Main thread only.
class RDBleedingEffect {
public:
    static constexpr int DROPS = 6;

    explicit RDBleedingEffect(GameSprite* sprite);

    // Ends the bleeding under way at once (its drops vanish), then bleeds from that part for
    // that many world ticks. A part the fighter has no body for bleeds from its hip.
    void StartBleeding(Ragdoll* ragdoll, BodyTypeEnum bodyType, float time);
    // Idle: no fighter, no time, every drop gone.
    void EndBleeding();
    // The fighter leaves: no more drops, those in the air fall on.
    void ForgetRagdoll() { ragdoll = nullptr; }
    // One tick of world time; nothing while idle.
    void Update();
    // The live drops in green at their opacity; nothing while idle. The colour is kept.
    void Draw(GameGraphic* graphic);

    Ragdoll* ragdoll = nullptr;  // not owned
    BodyTypeEnum bodyType = BODY_NONE;
    float timeLeft = 0;   // world ticks
    float dropTimer = 0;  // world ticks to the next drop
    std::array<StructBlood, DROPS> drops{};
    GameSprite* sprite;  // not owned
    bool active = false;

private:
    void StartDrop();
};
