#pragma once
#include <box2d/b2_math.h>

#include "shell/ActionItem.h"

class b2Body;
class GameActionManager;
class GameContext;
class GameGraphic;
class GameSprite;
class PhysicWorld;

// One coin: a small disc (radius 1.1, drawn 2.2 x 2.2 in gold) that flies out of where a
// fighter left, lands on standing surfaces and passes through everything else. It can be
// taken once it has lain 60 world ticks; untaken, it starts to fade after 300 world ticks
// and is gone 100 frames later. A taken coin loses its body, swells to three times its
// width and fades over 20 plain ticks, then dies.
//
// Ownership: the coin owns its body, sprite and action manager (its pick-up tweens); it
// must be deleted while its PhysicWorld exists and is not stepping, and not from inside
// its own tweens (the coin plugin deletes it in its next update). Main thread only.
class RDCoin : public ActionItemDelegate {
public:
    static constexpr float SIZE = 2.2f;
    static constexpr float LIFE = 300;      // world ticks before the fade
    static constexpr float TAKEABLE = 240;  // life left from which the coin can be taken

    // A coin worth value at the position, flying off with that velocity (world units per
    // second). Without a world, or where Box2D refuses the body, it has none.
    RDCoin(PhysicWorld* world, b2Vec2 position, b2Vec2 velocity, int value);
    ~RDCoin() override;
    RDCoin(const RDCoin&) = delete;
    RDCoin& operator=(const RDCoin&) = delete;

    // Life and fading; the sprite follows the body. Nothing once dead.
    void Update(GameContext* context);
    // The box from lower to upper overlaps the coin's picture (axis-aligned, strict).
    bool HitTest(const b2Vec2& lower, const b2Vec2& upper) const;
    // Taken now: false while it is too fresh (its first 60 world ticks), already taken or
    // dead; else the body goes and the swell starts.
    bool TakeCoin();
    void Draw(GameGraphic* graphic);  // nothing once dead; the colour is kept
    void DrawCoint(GameGraphic* graphic);

    // The swell's end: the coin dies.
    void DidFinishAction(int tag) override;

    GameSprite* sprite = nullptr;  // "game_images/rdworld/coin"
    PhysicWorld* world;
    b2Body* body = nullptr;  // null once taken
    float alpha = 1;
    bool alive = true;  // the plugin deletes the coin once false
    int takeTag = 0;    // of the swell, once taken
    int value;
    float lifeTimer = LIFE;  // world ticks
    bool taken = false;
    GameActionManager* actionManager = nullptr;
};
