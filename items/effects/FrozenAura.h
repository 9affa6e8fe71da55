#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "items/effects/BodyWatch.h"
#include "items/effects/FrozenParticle.h"

class GameGraphic;
class GameSoundManager;
class GameSprite;
class Ragdoll;

// The ice crust of a fighter hit by a frozen bomb: 17 shards over its head, torso and
// limbs that fade in (full 20 ticks after the hit at world speed 1) and follow the body
// while it is frozen, then shatter with the sound "ice_broken" (at the next hit, when the
// freeze ends by itself, or when the fighter leaves), fly apart and fade out in 20 ticks.
//
// Ownership: the crust owns its sprite and shards; the fighter is the world's and is
// forgotten at the shatter, which the frozen plugin makes happen before the fighter
// leaves. Nothing is allocated after DoFrozen. Main thread only.
class FrozenAura {
public:
    static constexpr int PIECES = 17;

    explicit FrozenAura(Ragdoll* ragdoll);
    ~FrozenAura();
    FrozenAura(const FrozenAura&) = delete;
    FrozenAura& operator=(const FrozenAura&) = delete;

    // Builds the shards over the fighter's body (none without a body).
    void DoFrozen();
    // The shatter, once: the fighter is forgotten and every shard flies off along push
    // plus a random unit vector.
    void StopFrozen(const b2Vec2& push);
    // One tick of world time; nothing once inactive. A fighter that changed bodies (the
    // speed force of slow motion) leaves the crust behind: it shatters without a push.
    void Update();
    // The shards in white at 0.6 x the crust's alpha; nothing once inactive. The colour
    // is kept.
    void Draw(GameGraphic* graphic);
    bool IsActive() const { return active; }

    Ragdoll* ragdoll;              // not owned; null once shattered
    BodyWatch bodyWatch;           // the fighter's body the shards sit on
    GameSprite* sprite = nullptr;  // "game_images/rdworld/ice"
    std::vector<FrozenParticle> pieces;
    float alpha = 0;
    bool shattered = false;
    bool active = true;
    GameSoundManager* soundManager = nullptr;  // the game context's
};
