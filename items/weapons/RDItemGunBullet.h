#pragma once
#include <vector>

#include "items/RDBodyItem.h"

// The pistol's bullet: a sensor box 10 long and 2 wide that reaches 9 ahead of the bullet
// and flies 3 units a world tick along its line for 50 world ticks, fading over the last
// 10, with the muzzle flash left where the shot was fired. Among the fighter bodies it
// touches (never the shooter's group, never those the gun stabbed in the same swing) it
// locks onto the one nearest the muzzle and hits that fighter once, with power + the
// shooter's strength at the shot, when it crosses that body's point on its line; there it
// stops and dies. A bullet that locks onto nobody just vanishes.
//
// Ownership as RDBodyItem: made by a gun, owned by the ragdoll world from the shot on;
// the owner is the shooter until it leaves the world. A bullet is never picked up. Its
// lists only compare fighters, never reach them. Main thread only.
class RDItemGunBullet : public RDBodyItem {
public:
    RDItemGunBullet(Ragdoll* shooter, PhysicWorld* world, b2Vec2 start, b2Vec2 direction);
    ~RDItemGunBullet() override;  // the flash too

    // RDItem
    bool IsThrowItem() override { return true; }
    bool IsStabItem() override { return true; }
    bool IsUsable() override { return false; }
    // Forgets the shooter; a bullet locked onto the leaving fighter dies at once.
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    virtual void CheckHitTarget();
    virtual void DoDamage();
    bool IsHitTarget() const { return target != nullptr; }
    float HitDamage() const { return power + shooterStrength; }

    static constexpr float LIFE = 50;
    static constexpr float SPEED = 3;  // world units per world tick

    b2Vec2 startPosition;
    b2Vec2 direction;
    b2Vec2 hitPoint = b2Vec2(0, 0);  // the target body's point on the flight line
    float life = LIFE;
    RDBone* target = nullptr;
    b2Body* targetBody = nullptr;
    std::vector<RDBone*> excludedBones;  // stabbed by the gun in the shot's swing
    GameSprite* flashSprite = nullptr;   // owned muzzle flash
    float flashTime = 15;
    float shooterStrength = 0;

protected:
    struct Look {
        RDItemTypeEnum type;
        float width, height;  // the bullet's draw size; height 0 keeps the picture's proportions
        float flashWidth;
    };
    RDItemGunBullet(Ragdoll* shooter, PhysicWorld* world, b2Vec2 start, b2Vec2 direction, const Look& look);

    // Moves the body along the line by one frame's flight.
    void Fly(GameContext* context);
    // Life, flash and fading of one frame.
    void Age(GameContext* context);
    bool Touches(RDBone* bone, const std::vector<RDBone*>& list) const;

private:
    void Build(Ragdoll* shooter, const Look& look);
};

// The sniper rifle's bullet: it flies like the pistol's but through everyone on its line,
// hitting each fighter once (hurting time 300, a push of 150 along the flight) as it
// passes the point where it first touched that fighter.
class RDItemSniperBullet : public RDItemGunBullet {
public:
    RDItemSniperBullet(Ragdoll* shooter, PhysicWorld* world, b2Vec2 start, b2Vec2 direction);

    // RDItem: forgets the shooter; a leaving fighter's waiting hit goes with it.
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    void Update(GameContext* context) override;

    void CheckHitTarget() override;
    void DoDamage() override;

    std::vector<RDBone*> doneBones;  // fighters already hit
    // Touched fighters waiting for the bullet to pass their point, three parallel lists.
    std::vector<RDBone*> pendingBones;
    std::vector<b2Body*> pendingBodies;
    std::vector<b2Vec2> pendingPoints;
};
