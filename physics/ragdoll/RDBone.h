#pragma once
#include <array>
#include <vector>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/PhysicEventDelegate.h"
#include "physics/core/PhysicWorld.h"
#include "physics/core/RayCastLimitCallback.h"
#include "physics/core/StructContactData.h"
#include "physics/core/StructUserData.h"
#include "physics/ragdoll/HittedInfo.h"
#include "physics/ragdoll/RDBoneDef.h"
#include "physics/ragdoll/RDBoneDelegate.h"
#include "physics/ragdoll/RDSoftBody.h"
#include "physics/ragdoll/RDTypes.h"

// The physical body of one stick fighter: fifteen Box2D bodies (eleven circles, two hand
// boxes that hold items, two shoes), nine spring links, a neck joint, wrist and ankle
// joints, fourteen friction joints that stiffen the body on demand, attack sensors and an
// attack pin, and the fighter's stats. It stands on pinned feet, walks in arc steps,
// jumps, drops through platforms, strikes with any limb along a rail and keeps its balance
// with forces applied anew every tick.
//
// Ownership: the RDBone owns its fifteen bodies, its attack pin and its attack sensors
// (one in its own world, and one in another world when a slow-motion copy adds it); their
// joints die with them. It owns nothing else it points to: not its world, its delegate
// (the fighter, which owns the RDBone), the fighters it hits or the ground it stands on.
// It must be deleted while every world it has bodies in still exists.
//
// Time: every timer counts GameContext::frameFactor x the world speed of the fighter's
// own PhysicWorld per update. Main thread only; nothing here may run inside a world step
// except the contact observer, which only disables contacts.
//
// The files: RDBone.cpp builds and tears down, holds the stats, copying and stiffness;
// RDBoneMotion.cpp the update order, standing, walking, jumping, placing and the platform
// rule; RDBoneCombat.cpp attacks, hits, damage and freezing; RDBoneMuscle.cpp the balance
// and muscle tick.
//
// Fields are public: the skin, the controls, the items and the modes read (and a few
// write) them directly, as their own headers say.
class RDBone : public PhysicEventDelegate {
public:
    RDBone();
    virtual ~RDBone();
    RDBone(const RDBone&) = delete;
    RDBone& operator=(const RDBone&) = delete;

    // --- PhysicEventDelegate ---
    // The fighter's own platform rule; always false, so the world's one-way rule never
    // applies to fighter bodies.
    bool PreSolveContact(b2Body* own, b2Body* other, b2Contact* contact) override;
    // Forgets a ground fixture whose body is being destroyed.
    void BodyDestruction(b2Body* body) override;
    virtual bool IsPowerRising() { return powerRising; }

    // --- Building and teardown (RDBone.cpp) ---
    // Builds the body with its hip at hipPosition. A scale outside [MIN_SCALE, MAX_SCALE]
    // (or not finite) is brought into it; pose ratios below MIN_RATIO and angles that are
    // not finite are taken from the default pose. False, with nothing built, when the world
    // cannot take bodies now (while it steps) or the position is not finite. Builds once:
    // a later call, or one after a build that failed half way, answers false.
    bool CreateRagdollBone(PhysicWorld* world, b2Vec2 hipPosition, float scale, int group, const RDBoneDef& def);
    bool CreateRagdollBone(PhysicWorld* world, b2Vec2 hipPosition, float scale, int group);
    bool IsBuilt() const { return built; }
    // One more attack sensor, in the given world (a slow-motion copy adds one in the battle
    // world). The sensor belongs to this body and is destroyed with it.
    void AddSubAttackSensor(PhysicWorld* world);
    // A new body in the given world at (0, 0) with this one's scale, group and the default
    // pose, then CoppyAttribute(this). Owned by the caller; null when it cannot be built.
    RDBone* Clone(PhysicWorld* world);
    void CoppyAttribute(RDBone* source);
    void CopyLocation(RDBone* source);
    static void UpdateTransform(b2Body* target, b2Body* source);
    void SetDelegate(RDBoneDelegate* d) { delegate = d; }
    RDBoneDelegate* GetDelegate() const { return delegate; }
    // Room for a fight of that many fighters in the lists a strike fills (its victims, the
    // other fighters, the hits queued here), so that fighting allocates nothing once the
    // crowd is known; the ragdoll world calls it whenever its crowd grows.
    void MakeRoomForCrowd(int fighters);
    // Disabling stops all actions, then takes every body out of the simulation.
    void SetEnable(bool enable);
    bool IsEnable() const;

    // --- Stats (RDBone.cpp) ---
    void SetHealthMax(float x);  // health and maximum = the whole number nearest x
    void SetHealth(float x);     // nearest whole number within [0, max]; 0 stops all actions
    void SetEnergyMax(float x);  // energy and maximum = x
    void SetEnergy(float x);
    void SetManaMax(float x);  // mana unchanged
    void SetMana(float x);
    void SetStrength(float x) { strength = x; }
    void SetEnergyRate(float x) { energyRate = x; }
    void SetHurtingTimeBase(float x) { hurtingTimeBase = x; }
    void SetHurtingTimeRate(float x);  // rate = 1 / x, 1e9 for 0 (the stun then ends at once)
    void SetPowerRising(bool on) { powerRising = on; }
    void SetAttackStucking(bool on) { attackStucking = on; }
    void StopHurting() { hurtingTime = 0; }

    float GetHealth() const { return health; }
    float GetHealthMax() const { return healthMax; }
    float GetEnergy() const { return energy; }
    float GetEnergyMax() const { return energyMax; }
    float GetMana() const { return mana; }
    float GetManaMax() const { return manaMax; }
    float GetStrength() const { return strength; }
    float GetHurtingTime() const { return hurtingTime; }
    float GetHurtingTimeBase() const { return hurtingTimeBase; }
    float GetHurtingTimeRate() const { return hurtingRate; }
    bool IsAttackStucking() const { return attackStucking; }
    float GetScale() const { return scale; }
    int GetPhysicGroup() const { return group; }
    PhysicWorld* GetWorld() const { return world; }
    float GetHeight() const { return height; }
    float GetFixPointHalfSize() const { return handBoxHalfSize; }
    float GetBodyLength() const { return lengths[1]; }
    float GetUpperArmLength() const { return lengths[2]; }
    float GetLowerArmLength() const { return lengths[3]; }
    float GetUpperLegLength() const { return lengths[4]; }
    float GetLowerLegLength() const { return lengths[5]; }
    std::vector<b2Body*> GetSensorAttackBodies() const { return attackSensors; }

    // --- Parts (RDBone.cpp; GetBody, GetBodyPartPosition and GetPosition inline below
    // the class: the skin and the strikes ask for parts many times a frame, mostly by a
    // constant type, which then folds to the field) ---
    b2Body* GetBody(BodyTypeEnum type) const;             // null for 0 and above 15
    BodyTypeEnum GetTypeOfBody(b2Body* body) const;       // BODY_NONE for any other body
    b2Vec2 GetBodyPartPosition(BodyTypeEnum type) const;  // (0, 0) without a part
    b2Vec2 GetPosition() const;                           // the hip

    // --- Stiffness and springs (RDBone.cpp) ---
    void SetFictionForce(float force, float torque);
    void StopFixBody() { SetFictionForce(14, 8); }
    void StartFixBody() { SetFictionForce(500, 8); }
    void SetDampingForFeetHandHead();
    // Frequencies above MAX_SPRING_HZ are taken as it. Measured on a fighter of scale 2:
    // its links stay finite up to 1e18 Hz and turn NaN at 1e19 (the stiffness, mass x
    // (2 pi hz)^2, overflows a float), and from about 1000 Hz on a link already steps as a
    // rigid one, so the clamp changes nothing a player sees at any mass.
    static constexpr float MAX_SPRING_HZ = 1000;
    void SetSoftBodySpringHez(float hz);
    void UpdateBodySpringHez() { SetSoftBodySpringHez(springHz); }

    // --- Motion (RDBoneMotion.cpp) ---
    // The whole per-frame update, called once per frame by the fighter.
    void Update();
    void Move(float dx);     // walk until the hip has passed hip.x + dx
    void StopMoving();       // a walking fighter with a pinned foot keeps 0.4 of its speed
    void ForceStopMoving();  // ends the walk and gives the foot pins their standing strength
    void EndMoving();        // removes the step joint, forgets the drop-through fixtures
    void StopStanding();     // removes both foot pins
    bool IsMoving() const { return moving != 0; }
    bool IsFlying() const { return !leftFootPin && !rightFootPin; }
    bool IsTouchingGround() const;
    bool IsIdle() const { return idle; }
    bool IsStuck() const;
    int GetStandingState() const { return standingState; }
    void StandUp();
    void LayDown();
    void CheckIdle();
    void EndIdle();
    void Jump(JumpTypeEnum type, const b2Vec2& velocity);
    void ForceJump(JumpTypeEnum type, const b2Vec2& velocity);
    // Whether a drop through the platform underfoot is possible now; when it is, the
    // platforms to drop through are remembered.
    bool CanJumpDown();
    void AttackJump(const b2Vec2& point, float speed);
    void DoAttackJump();
    // Moves all fifteen bodies (angles and speeds kept); nothing moves when one would leave
    // B2Compat's reach.
    void SetPosition(const b2Vec2& hip);
    void Teleport(const b2Vec2& hip);           // SetPosition, then StopAllVelocity
    void SetRagdollPose(const RDBoneDef& def);  // re-poses around the hip with own lengths
    void SetLinearVelocity(const b2Vec2& velocity);
    void StopAllVelocity();
    void StopAllVelocity(float factor);
    void GetBound(b2Vec2& lower, b2Vec2& upper) const;      // over the eleven circles' centres
    void GetFullBound(b2Vec2& lower, b2Vec2& upper) const;  // grown by the circle radius
    void DisableAllAction();
    void StopAllAction() { DisableAllAction(); }

    // --- Combat (RDBoneCombat.cpp) ---
    // False when dead, or when notWhileAttacking and an attack is under way.
    bool Attack(AttackTypeEnum type, const b2Vec2& target, float power, bool notWhileAttacking);
    // Starts an attack. Refused (false, nothing changes) for a type outside 1..9, while
    // stunned, without the energy it costs, or for a target or power that is not finite.
    bool Attack(AttackTypeEnum type, const b2Vec2& target, float power);
    void AttackUpdate();
    void StopActtackTrigger();
    void ForceStopAttack();
    void StopAttacking() { ForceStopAttack(); }
    bool DisableHitting();
    bool DisableAttackDamage();
    bool IsAttacking() const { return attackBody != nullptr; }
    AttackTypeEnum GetAttackType() const { return attackType; }
    b2Body* GetAttackBody() const { return attackBody; }
    b2Body* GetAttackBody(AttackTypeEnum type) const;  // null outside 1..9
    const b2Vec2& GetAttackTarget() const { return attackTarget; }
    const b2Vec2& GetAttackDirect() const { return attackDirection; }
    float GetAttackDuration() const { return attackTime; }
    // The remaining attack time; items and plugins shorten a strike that landed with it.
    void SetAttackDuration(float ticks) { attackTime = ticks; }
    bool IsReachAttackTarget() const { return attackBody && attackTime <= 0; }
    bool IsAttackJump() const { return attackJump; }
    // Places the attack sensors on the striking part. Box2D 2.4 makes the contacts of a
    // moved sensor at the start of the next step (2.3 a step later), so a strike may
    // register one frame earlier than the game was tuned with.
    void UpdateAttackSensorPosition();
    // Damage of a limb strike whose part has travelled the given share of the reach (its
    // distance from the start / twice the height): half the strength at the start, all of
    // it from one share on, and never below 1 while the strength is above 1e-5.
    static float StrikeDamage(float travelled, float strength);

    // The one entry for damage: applies a hit now. Body and source may be null.
    void BeAttacked(b2Body* body, float damage, float hurtingTime, const b2Vec2& direction, HitType type, void* source);
    // Queues a hit, applied at the end of this body's next update (newest first).
    void WillBeAttacked(b2Body* body, float damage, float hurtingTime, const b2Vec2& direction, HitType type,
                        void* source);
    // Takes the damage rounded to the nearest whole number and capped by the remaining
    // health (damage that is negative or NaN counts as 0); answers what was taken.
    float TakeDamage(float damage);
    // A leaving source: queued hits keep their damage but no longer name it.
    void ForgetHitSource(const void* source);
    const std::vector<HittedInfo>& GetHitQueue() const { return hitQueue; }
    // Every body gets impulse x clamp(1 - distance to point / height, 0, 1) at its centre.
    void ApplyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point);
    bool IsHurting() const { return frozenTime > 0 || hurtingTime > 0; }
    void TakeFrozen(float ticks) { StartFrozen(ticks); }
    void StartFrozen(float ticks);
    void StopFrozen();
    bool IsFrozen() const { return frozenTime > 0; }

    // --- Balance and muscles (RDBoneMuscle.cpp) ---
    void Step();
    void GravityBalance();

    static constexpr float MIN_SCALE = 0.1f;
    static constexpr float MAX_SCALE = 50.0f;
    static constexpr float MIN_RATIO = 0.05f;

    // ---------------- Stats ----------------
    RDBoneDelegate* delegate = nullptr;
    float strength = 100;
    float health = 0;
    float energy = 0;
    float energyRate = 0.4f;
    float mana = 0;
    float healthMax = 0;
    float energyMax = 0;
    float manaMax = 0;
    float attackCost = 10;

    // ---------------- Bodies and build data ----------------
    b2Body* chest = nullptr;
    b2Body* hip = nullptr;
    b2Body* leftHand = nullptr;
    b2Body* rightHand = nullptr;
    b2Body* leftFoot = nullptr;
    b2Body* rightFoot = nullptr;
    b2Body* leftElbow = nullptr;
    b2Body* rightElbow = nullptr;
    b2Body* leftKnee = nullptr;
    b2Body* rightKnee = nullptr;
    b2Body* head = nullptr;
    b2Body* leftHandBox = nullptr;
    b2Body* rightHandBox = nullptr;
    b2Body* leftShoe = nullptr;
    b2Body* rightShoe = nullptr;
    std::vector<b2Body*> bodies;  // the fifteen, in the order above
    // chest-hip, chest-left elbow, left elbow-left hand, chest-right elbow, right
    // elbow-right hand, hip-left knee, left knee-left foot, hip-right knee, right knee-right foot
    std::array<RDSoftBody, 9> softBodies;
    std::array<b2Vec2, 15> layout{};  // laid-out positions, storage order
    // neck, torso, upper arm, lower arm, upper leg, lower leg, hand-box offset, shoe offset
    std::array<float, 8> lengths{};
    b2RevoluteJoint* leftShoeJoint = nullptr;
    b2RevoluteJoint* rightShoeJoint = nullptr;
    b2RevoluteJoint* leftWristJoint = nullptr;
    b2RevoluteJoint* rightWristJoint = nullptr;
    float punchBoxAngle = 0;
    PhysicWorld* world = nullptr;
    b2World* box2dWorld = nullptr;
    b2Body* anchorBody = nullptr;
    bool passThrough = false;  // while set, every contact of the fighter's bodies is disabled
    int group = -1;
    float height = 0;
    float scale = 1;
    float scaleSquared = 1;
    float handBoxHalfSize = 0.45f;  // x scale: circle radius, hand box half-width
    float density = 1.0f;
    StructUserData userData;

    // ---------------- Stun ----------------
    float hurtingTimeBase = 20;
    float hurtingRate = 1;
    float hurtingTime = 0;

    // ---------------- Muscles and balance ----------------
    b2Vec2 spineOffset{0, 0};
    b2Vec2 leftHandOffset{0, 0};
    b2Vec2 rightHandOffset{0, 0};
    b2Vec2 headOffset{0, 0};
    float swayFactor = 0;
    float armPeriod = 60;
    float armTimer = 0;
    float muscleStiffness = 150;  // x scale
    float muscleDamping = 20;     // x scale
    int bobDirection = 1;
    int bobCounter = 0;
    bool bobArms = true;
    float normalSpringHz = 30;  // / scale
    float springDamping = 5;
    float attackSpringHz = 20;  // / scale
    float springHz = 30;        // the frequency the limb links have now

    // ---------------- Feet and walking ----------------
    float footMaxForce = 1000;  // x scale²
    float footSlack = 0.2f;     // x scale
    float footHz = 20;
    b2DistanceJoint* feetLink = nullptr;
    b2MouseJoint* leftFootPin = nullptr;
    b2MouseJoint* rightFootPin = nullptr;
    b2Fixture* leftGround = nullptr;
    b2Fixture* rightGround = nullptr;
    float plantMaxForce = 5000;  // x scale²
    float plantHz = 50;
    b2MouseJoint* stepJoint = nullptr;
    b2Vec2 stepCentre{0, 0};
    int moving = 0;  // 0 standing, 1 walking left, 2 walking right
    float moveTargetX = 0;
    float idlePeriod = 60;
    float idleTimer = 60;
    b2Vec2 idlePoint{0, 0};
    bool idle = false;
    bool attackJump = false;
    b2Vec2 attackJumpPoint{0, 0};
    float jumpSpeed = 0;
    b2Fixture* dropLeftGround = nullptr;
    b2Fixture* dropRightGround = nullptr;
    float standBlockTime = 0;
    bool jumped = false;
    int standingState = 0;  // 0 standing, 1 lying down
    // chest-head, hip-chest, chest-left elbow, chest-right elbow, left elbow-left hand,
    // right elbow-right hand, hip-left knee, hip-right knee, left knee-left foot, right
    // knee-right foot (the limb joints); left hand-box, right hand-box, left foot-shoe,
    // right foot-shoe (the box joints)
    std::array<b2FrictionJoint*, 14> frictionJoints{};

    // ---------------- Attack ----------------
    float attackImpulse = 3500;  // x scale²
    b2Vec2 attackDirection{0, 0};
    float attackAngle = 0;  // of attackDirection, set with it: the sensors turn to it every tick
    std::vector<b2Body*> attackSensors;
    float attackReach = 0;
    bool hittingDisabled = false;
    bool damageDisabled = false;
    bool attackStucking = true;
    b2Vec2 attackForce{0, 0};
    float attackDuration = 0;
    float attackTime = 0;
    float recoveryPeriod = 10;
    float recoveryTime = 0;
    std::vector<RDBone*> victims;
    std::vector<b2Body*> touchedBodies;
    std::vector<HittedInfo> hitQueue;
    b2Body* attackBody = nullptr;
    b2PrismaticJoint* attackSlide = nullptr;
    b2Body* attackPin = nullptr;
    b2RevoluteJoint* attackPinJoint = nullptr;
    b2Vec2 attackTarget{0, 0};
    b2Vec2 attackOrigin{0, 0};
    b2Vec2 attackEnd{0, 0};
    b2Vec2 attackStart{0, 0};
    AttackTypeEnum attackType = ATTACK_NONE;
    int attackCount = 0;
    b2RevoluteJoint* lockedJoint = nullptr;
    float stuckTime = 0;
    b2Vec2 stuckPoint{0, 0};
    bool powerRising = false;
    float frozenTime = 0;

private:
    // Time of one update: frame factor x the own world's speed.
    float WorldSpeed() const;
    float Tick() const;

    // Building. SafePose: segment ratios in [MIN_RATIO, 10], offsets in [0, 10] and finite
    // angles; anything else takes the default pose's value. LayOut writes the laid-out
    // positions from the hip, the body's lengths and the pose's angles.
    static RDBoneDef SafePose(const RDBoneDef& def);
    void LayOut(b2Vec2 hipPosition, const RDBoneDef& def);
    bool CreateBodies(int group);
    void CreateJoints();
    void InitStepPosition();
    void DestroyAll();

    // Motion
    void StandingUpdate();
    void MovingUpdate();
    b2Fixture* FindAnchorBody(b2Body* foot) const;
    bool CheckStandingBreaking(b2Body* foot);
    void PinFoot(b2Body* foot, b2Fixture* ground);
    void RemovePin(b2MouseJoint*& pin);
    void LimitDistanceLeftFeetAndRightFeet();
    void UnLimitDistanceLeftFeetAndRightFeet();
    void DoJump(JumpTypeEnum type, b2Vec2 velocity);
    void DoLying();
    bool IsUnderEdgePath(b2Fixture* edge, b2Vec2 worldPoint);

    // Combat
    void DoAttack();
    void AttackOtherBody();
    void FindAttackedBody(std::vector<StructContactData>& list, b2Body* sensor);
    bool StillHaveOtherTarget();
    void ShortenStrike();
    b2Body* PartnerOf(b2Body* part) const;
    void TurnPunchBox();
    void ApplyHitQueue();

    // Balance and muscles: the steps of Step, in its order.
    void MuscleSpring(b2Body* a, b2Vec2 localA, b2Body* b, b2Vec2 localB, float k);  // pulls a point of a to one of b
    void StiffenJoints();
    void RetargetArms();
    void LungeIntoStrike();
    void GuardAgainstOwnPunch();
    void HangLegsInTheAir();
    void TakeCatchingStep();
    void PullMuscles();
    void DrawFeetTogether();
    void RecoverLimbSprings();
    void RegainEnergy();
    void UnstickWhenIdle();

    bool built = false;
    bool frozen = false;                            // between StartFrozen and StopFrozen, however the freeze ends
    RayCastLimitCallback groundRay;                 // reused by every ground test
    std::vector<StructContactData> contactScratch;  // the strike contacts of one tick
    std::vector<HittedInfo> applyingHits;           // the queue while it is applied
    std::vector<b2Vec2> pathScratch;                // an edge path of the platform rule
    std::vector<RDBone*> otherBones;                // the other fighters, asked during a strike
};

inline b2Body* RDBone::GetBody(BodyTypeEnum type) const {
    switch (type) {
        case BODY_HEAD:
            return head;
        case BODY_CHEST:
            return chest;
        case BODY_HIP:
            return hip;
        case BODY_LEFT_HAND:
            return leftHand;
        case BODY_RIGHT_HAND:
            return rightHand;
        case BODY_LEFT_ELBOW:
            return leftElbow;
        case BODY_RIGHT_ELBOW:
            return rightElbow;
        case BODY_LEFT_FOOT:
            return leftFoot;
        case BODY_RIGHT_FOOT:
            return rightFoot;
        case BODY_LEFT_KNEE:
            return leftKnee;
        case BODY_RIGHT_KNEE:
            return rightKnee;
        case BODY_LEFT_HAND_BOX:
            return leftHandBox;
        case BODY_RIGHT_HAND_BOX:
            return rightHandBox;
        case BODY_LEFT_SHOE:
            return leftShoe;
        case BODY_RIGHT_SHOE:
            return rightShoe;
        default:
            return nullptr;
    }
}

inline b2Vec2 RDBone::GetBodyPartPosition(BodyTypeEnum type) const {
    b2Body* b = GetBody(type);
    return b ? b->GetPosition() : b2Vec2(0, 0);
}

inline b2Vec2 RDBone::GetPosition() const { return hip ? hip->GetPosition() : b2Vec2(0, 0); }

// The small questions every tick asks, inline.
inline bool RDBone::IsEnable() const { return B2Compat::IsEnabled(head); }

inline float RDBone::Tick() const { return PhysicWorld::WorldTickOf(world, GAME_CONTEXT); }

inline float RDBone::WorldSpeed() const { return world ? world->GetWorldSpeed() : 1.0f; }
