#pragma once
#include <vector>

#include "items/RDBodyItem.h"
#include "physics/ragdoll/AttackEffect.h"

class RDItemGunBullet;

// What sets the pistol and the sniper rifle apart.
struct RDGunDef {
    RDItemTypeEnum type;
    const char* image;
    float width;          // the sprite's draw width W; the height H keeps the picture's proportions
    b2Vec2 muzzle;        // where a bullet starts, in W and H from the body centre (gun frame)
    b2Vec2 grip;          // the hand's point, in W and H from the body centre (gun frame)
    b2Vec2 pickHalfSize;  // the box a pick-up search tests against
    bool firesOnStab;     // also fires once it has stabbed someone in this swing
    const char* shotSound;
};

// The pistol: a firearm held in a hand box. It lies like every body item; taken into a
// hand it is a static sensor placed on the hand box every tick. Each punch of its hand is
// a swing: the gun turns toward the punch over 10 ticks, keeps the fist from hitting,
// stabs every fighter its body touches once per swing (power + the holder's strength at
// the stab, each touch halving the punch's remaining time), and fires one bullet along the
// punch once turned and the punch has reached its target (the pistol also once it has
// stabbed someone). A shot spends one use; a gun without uses stays in the hand, still
// swinging and stabbing, while it fades out over 10 ticks. After a swing the gun eases
// back from the aim to the hand. Held in the left hand box it is drawn mirrored and its
// bullets leave from the mirrored muzzle.
//
// Ownership as RDBodyItem; the trail is owned. A bullet is handed to the holder's world,
// which owns it from then on; with no world to take it no bullet is made. The swing state
// is public for the network mirrors. Main thread only.
class RDItemGun : public RDBodyItem {
public:
    RDItemGun(PhysicWorld* world, b2Vec2 position);
    ~RDItemGun() override = default;

    // RDItem
    bool IsThrowItem() override { return true; }
    bool IsStabItem() override { return true; }
    void SetOwner(Ragdoll* fighter) override { TakeIntoHand(fighter, true); }
    bool QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // Own steps of Update.
    void UpdateBodyTransform(GameContext* context);
    void StartAttack();
    void UpdateAttackBodyTransform(GameContext* context);
    void CheckHitTarget();
    void StartFire();
    void DrawWeapon(GameGraphic* graphic);
    void DrawAttackEffect(GameGraphic* graphic);

    // The world point a bullet leaves from, for a swing aimed along that direction.
    b2Vec2 MuzzlePoint(const b2Vec2& aim) const;

    const RDGunDef& def;
    bool attacking = false;         // the holding hand's punch is under way
    std::vector<RDBone*> hitBones;  // fighters stabbed during the current swing
    float lastAttackTime = 0;       // the holder's remaining attack time in the last frame
    AttackEffect trail;             // after-images while swinging
    b2Vec2 aimDirection = b2Vec2(0, 0);
    float recoilAngle = 0;  // from the hand's direction to the aim, eased back to 0
    float turnRate = 0;     // radians per tick while turning toward the aim
    float turnTime = 0;     // ticks of turning left
    b2Vec2 gripOffset = b2Vec2(0, 0);
    b2Vec2 muzzleOffset = b2Vec2(0, 0);
    bool readyToFire = false;  // set at each new swing, cleared by the shot

protected:
    RDItemGun(PhysicWorld* world, b2Vec2 position, const RDGunDef& def);
    // A new bullet of this gun's kind, not yet in any world.
    virtual RDItemGunBullet* MakeBullet(const b2Vec2& start, const b2Vec2& aim);

private:
    // The grip offset and the half turn of the hand holding the gun.
    b2Vec2 HandGrip() const;
    void PlaceAt(float angle, const b2Vec2& grip);
};
