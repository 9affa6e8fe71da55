#pragma once
#include <vector>

#include "items/RDBodyItem.h"

class LazerBeam;

// The laser: lies like every body item and shows as a flickering glow in the hand. The
// punch of the holding hand fires it once: a beam 500 long and 2 wide from the striking
// hand along the punch, in which every fighter of another collision group is hit once
// (power + the shooter's strength at the shot, a long stun), and one standing on the
// ground is also stopped dead and frozen for 15 ticks. The beam keeps hitting newcomers
// while it fades out, 0.04 x the world speed a frame, and the item dies with it.
//
// Ownership as RDBodyItem; the beam drawing is owned. Fired, it belongs to the world,
// and it fades out the same way when the shooter has left. Main thread only.
class RDItemLazer : public RDBodyItem {
public:
    RDItemLazer(PhysicWorld* world, b2Vec2 position);
    ~RDItemLazer() override;

    // RDItem
    bool IsThrowItem() override { return true; }
    void SetOwner(Ragdoll* fighter) override { TakeIntoHand(fighter, true); }
    bool QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // The shot: the beam box from the striking part along the punch.
    void StartFire();
    void CheckHitTarget();
    bool IsFiring() const { return released; }

    static constexpr float BEAM_LENGTH = 500;
    static constexpr float BEAM_HALF_WIDTH = 1;

    LazerBeam* beam = nullptr;
    std::vector<RDBone*> hitBones;  // fighters already hit
};
