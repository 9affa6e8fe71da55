#pragma once
#include <vector>

#include "physics/ragdoll/RDWorldPlugin.h"

class GameSprite;

// One dizzy fighter and how long its stars still show.
struct DizzyItem {
    Ragdoll* ragdoll = nullptr;  // not owned
    float time = 0;              // ticks
};

// Three stars circling over the head of a fighter a hammer has stunned (world plugin 3).
// The stars follow the stun: a record starts at the fighter's hurting time, is cut short
// when the stun ends early, is reset by the next hammer hit and goes with its fighter; the
// last 10 ticks show no stars. The circle is an ellipse seen from a little above.
//
// Ownership: the plugin owns its sprite and records; the fighters are the world's and a
// record leaves when its fighter dies or leaves. Main thread only.
class RDWPDizzyEffect : public RDWorldPlugin {
public:
    RDWPDizzyEffect();
    ~RDWPDizzyEffect() override;

    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    void Update(GameContext* context) override;
    // Also counts the records down, once per drawn frame.
    void Draw(GameGraphic* graphic) override;

    GameSprite* sprite = nullptr;  // drawn 1.5 x 1.5
    float spinAngle = 0;
    float spinSpeed;   // 10 degrees a tick
    float flattening;  // sin 12 degrees: the vertical squeeze of the circle
    std::vector<DizzyItem> items;
};
