#pragma once
#include <utility>
#include <vector>

#include "items/thrown/RDItemThrown.h"

class RDExploreEffect;

// The plain bomb (type 8), and the base of the frozen and blast bombs: thrown with the punch
// of its hand at 60 units a second, it flies as a sensor and bursts at its first touch
// with anything but a drop-through platform. There it stops as a static sensor circle of
// radius 1 while its burst plays and its sprite fades. The plain bomb hits every fighter
// body that touches that circle while the orange burst lasts, once per fighter, for its
// power plus the thrower's strength at the throw, pushing it along the bomb's last movement
// (no push when it did not move). Its thrower's group never touches it.
//
// Ownership as RDBodyItem; the burst is owned. Main thread only.
class RDItemBomb : public RDItemThrown {
public:
    // Lying at the position: a ball of radius 1.
    RDItemBomb(PhysicWorld* physicWorld, b2Vec2 position);
    ~RDItemBomb() override;

    float GetGravityOffset(float d) override { return 0.0085f * d * d; }
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    RDExploreEffect* burst = nullptr;  // owned; null for the blast bomb
    float size;                        // sprite width and height
    std::vector<RDBone*> hitBones;     // hit by this bomb, each once
    bool exploded = false;
    b2Vec2 lastPosition = b2Vec2(0, 0);  // the body's position before this frame's update

protected:
    RDItemBomb(PhysicWorld* physicWorld, b2Vec2 position, RDItemTypeEnum itemType, const char* image, float drawSize,
               RDExploreEffect* ownBurst);

    // Every frame once thrown: the first touch bursts the bomb, then the victims are hit.
    virtual void CheckHitTarget();
    // The burst at the first touch: effect, sound, word, and the body stops as a static sensor.
    virtual void Explode();
    // After the burst, each frame: the sprite's fade, then the effects; false once dead.
    virtual float FadeAfterBurst(float f, float w) const { return f * (0.05f + 0.15f * w); }
    virtual void StepBurst(GameContext* context);
    virtual void DrawBomb(GameGraphic* graphic);

    const char* burstSound = nullptr;
    std::vector<std::pair<RDBone*, b2Body*>> victims;  // scratch: gathered, then hit
};
