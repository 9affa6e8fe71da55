#pragma once
#include "items/thrown/RDItemBomb.h"

// The frozen bomb (type 9): its cyan burst and flash hit every fighter of another collision
// group that comes within 25 units of it until it is gone, once each, with no push and the
// victim's own hurting time, then freeze it for 300 ticks. Also the base of the blast bomb,
// which shares the flash and the reach.
class RDItemBombFrozen : public RDItemBomb {
public:
    static constexpr float REACH = 25;

    // Lying at the position: a ball of radius 1.
    RDItemBombFrozen(PhysicWorld* physicWorld, b2Vec2 position);
    ~RDItemBombFrozen() override;

    float GetGravityOffset(float d) override { return 0.004f * d * d; }

    float flash = 1;                    // 1 until the burst, then down to 0
    GameSprite* flashSprite = nullptr;  // owned, "game_images/rdworld/smack"

protected:
    RDItemBombFrozen(PhysicWorld* physicWorld, b2Vec2 position, RDItemTypeEnum itemType, const char* image,
                     RDExploreEffect* ownBurst);

    void CheckHitTarget() override;
    // What reaching the fighter does.
    virtual void HitInReach(Ragdoll* ragdoll, RDBone* bone, b2Vec2 direction);
    float FadeAfterBurst(float f, float w) const override { return f * (0.1f + 0.1f * w); }
    void StepBurst(GameContext* context) override;
    void DrawBomb(GameGraphic* graphic) override;
    void DrawFlash(GameGraphic* graphic, const GameColor& colour);

    std::vector<Ragdoll*> ragdollScratch;
};
