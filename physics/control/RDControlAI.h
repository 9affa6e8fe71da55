#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/control/AIPathGraph.h"
#include "physics/ragdoll/RDControl.h"
#include "physics/ragdoll/RDTypes.h"
#include "shell/GameColor.h"

class GameContext;
class GameGraphic;
class GameSprite;
class Ragdoll;
class RDItem;
class b2Body;

// What a bot is doing.
enum AIStateEnum : int {
    AI_NONE = 0,          // its fighter is dead
    AI_IDLE = 1,          // nothing this frame; the next decision moves it on
    AI_TRACKING = 2,      // walks toward the target
    AI_ATTACK = 3,        // chooses a limb, waits the aim delay, strikes
    AI_USING_SKILL = 4,   // uses a held item or its skill: aims, waits, strikes or shoots
    AI_PICK_UP_ITEM = 5,  // walks to the nearest weapon and grabs it
};

// The computer opponent's control. Every frame it takes one decision for its fighter
// against one target fighter, through the fighter's RDControlDelegate: track, strike with
// a chosen limb after an aim delay (sometimes hopping at the target first), use a held
// item or the skill, or pick up a weapon; on maps with walk paths it follows a route of
// paths. Its level (0..maxLevel, higher is quicker) sets every delay. It draws an aiming
// line and a shooting warning so the player can read what comes.
//
// Ownership: the fighter owns its control. The control owns its three sprites and its
// copy of the walk paths; it owns neither its fighter, nor its target, nor any item.
// Timers count ticks: frame factor x the world speed of the fighter's physics world,
// except levelTimer (frames). Main thread only.
//
// The files: RDControlAI.cpp holds levels, state changes, the decision step and drawing;
// RDControlAIAttack.cpp the attack, item and pick-up handlers and their helpers.
class RDControlAI : public RDControl {
public:
    explicit RDControlAI(GameContext* context);
    ~RDControlAI() override;
    RDControlAI(const RDControlAI&) = delete;
    RDControlAI& operator=(const RDControlAI&) = delete;

    // --- RDControl ---
    void SetDelegate(RDControlDelegate* delegate) override;  // then builds the link graph
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;          // forgets the target leaving
    void Reset() override;
    void RagdollBeHitted() override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // --- Set-up ---
    // Copies the walk paths (forgetting any built graph and route) and builds the links.
    void SetAIPaths(const std::vector<AIPath>& paths);
    void SetAILevel(int both) { SetAILevel(both, both); }
    // Both clamped to at most maxLevel; a range given high to low is taken low to high.
    void SetAILevel(int low, int high);
    void SetUnlimitLevel(int both) { SetUnlimitLevel(both, both); }
    void SetUnlimitLevel(int low, int high);
    void SetAimingAttack(bool on) { aimingAttack = on; }
    void SetColor(float r, float g, float b, float a);
    // Level below 0 becomes 0; the delays of the level table follow from it.
    void UpdateAISpeed(int level);
    void ChangeState(AIStateEnum next);
    AIStateEnum GetState() const { return state; }
    Ragdoll* GetTarget() const { return target; }
    int GetLevel() const { return level; }

    // --- Path following (the walk toward a point) ---
    void CreateAIMap();
    bool CheckAILinkExist(int from, int to) const { return pathGraph.CheckAILinkExist(from, to); }
    bool GotoTargetAdvance(const b2Vec2& point, float range);
    bool GotoTarget(const b2Vec2& point, float range);
    bool MoveToTarget(const b2Vec2& point, float tolerance);
    const AIPathGraph& GetPathGraph() const { return pathGraph; }

    // --- Helpers ---
    float GetAttackDistance();
    float GetHeight();
    bool CanFire(float distance);
    bool CanSlash(float distance);
    bool CanSlash(float distance, RDItem* item);
    bool CanPickItem(RDItem* item, float heights);
    static bool IsUsingMelee(RDItem* item);
    AttackTypeEnum OptimizeAttack(const b2Vec2& point);
    bool AttackPartAvailable(BodyTypeEnum part);
    b2Body* GetAttackBody();

    // ---------------- Fields (the bot-aim mirror reads several) ----------------
    GameColor aimColor;
    float attackInterval = 0;
    float attackTimer = 0;
    b2Vec2 targetPoint = b2Vec2(0, 0);
    AIStateEnum state = AI_IDLE;
    float engageDistance = 1e9f;
    b2Vec2 ownPoint = b2Vec2(0, 0);
    float trackDelay = 0;
    float trackTimer = 0;
    float worldSpeed = 1;
    b2Vec2 aimPoint = b2Vec2(0, 0);
    float meleeAimDelay = 0;
    float aimTimer = 0;
    float shotAimDelay = 0;
    float itemAimDelay = 0;
    AttackTypeEnum chosenAttack = ATTACK_NONE;
    GameSprite* aimSprite = nullptr;
    GameSprite* aimLightSprite = nullptr;
    float aimLightIndex = 0;
    float aimAlpha = 0;
    b2Body* attackBody = nullptr;  // the own limb of the chosen attack; null until one is chosen
    Ragdoll* target = nullptr;
    float skillTimer = 0;
    float skillInterval = 0;
    int level = 0;
    int levelHigh = 0;
    int levelLow = 0;
    float levelTimer = 0;
    bool hopDecided = false;
    bool aimingAttack = true;
    b2Vec2 boxMin = b2Vec2(-1e9f, -1e9f);
    b2Vec2 boxMax = b2Vec2(1e9f, 1e9f);
    bool shooting = false;
    bool itemSwing = false;
    float warningStart = 33;
    float warningEnd = 5.5f;
    GameSprite* warningSprite = nullptr;
    int maxLevel = 100;

private:
    void AI();
    void Preprocess();
    void ChooseTarget();
    void Tracking();
    void Attack();
    void UsingSkill();
    void PickUpItem();
    // The aim point on the target body: its bounds' centre when the attack body is inside
    // them, else off the centre as each handler says.
    bool TargetBounds(b2Vec2& lower, b2Vec2& upper) const;
    bool Inside(b2Body* body, const b2Vec2& lower, const b2Vec2& upper) const;
    void DrawAimingLine(GameGraphic* graphic, float frameFactor);
    void DrawWarning(GameGraphic* graphic, float frameFactor);

    AIPathGraph pathGraph;  // the path data: paths, mapBuilt, route and both path indices
    GameContext* context = nullptr;
    float distance = 0;                      // to the target this frame
    std::vector<Ragdoll*> candidateScratch;  // the target choice's list, reused
};
