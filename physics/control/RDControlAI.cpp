/*
 * Runs a bot fighter as a state machine: each update picks or keeps a target, lets Preprocess
 * choose between tracking, attacking, using a skill and fetching an item, and then carries out the
 * chosen state. Timers set on state changes pace these actions, and the level sets their lengths.
 * Walking is left to the path graph, whose steps Carry turns into orders to the fighter. Drawing
 * shows the aiming line and the warning mark from the same aim data.
 */
#include "physics/control/RDControlAI.h"

#include <algorithm>
#include <cmath>

#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControlDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

GameSprite* MakeSprite(GameContext* context, const char* name, float height) {
    // Without a context or image manager the sprite is still created, with a null image, so the
    // members are never null.
    GameImage* image = context && context->imageManager ? context->imageManager->GetImageByName(name) : nullptr;
    auto* sprite = new GameSprite(image);
    if (sprite->baseHeight > 0) sprite->SetScale(height / sprite->baseHeight);
    return sprite;
}

// The limb is one of the fighter's bodies now (a body swapped since the aim began is not).
bool OwnLimb(RDBone* bone, b2Body* limb) { return bone && limb && bone->GetTypeOfBody(limb) != BODY_NONE; }

}  // namespace

RDControlAI::RDControlAI(GameContext* ctx) : context(ctx) {
    // Other bots read this type in Preprocess and do not start an attack on a flying fighter that
    // is itself a bot.
    controlType = CONTROL_TYPE_BOT;
    aimSprite = MakeSprite(ctx, "game_images/aiming_direct", 1.5f);
    aimLightSprite = MakeSprite(ctx, "game_images/aiming_direct_light", 1.5f);
    warningSprite = MakeSprite(ctx, "game_images/rdworld/fire_warning", warningStart);
    UpdateAISpeed(0);
}

RDControlAI::~RDControlAI() {
    delete aimSprite;
    delete aimLightSprite;
    delete warningSprite;
}

// ---------------- Set-up ----------------

void RDControlAI::SetDelegate(RDControlDelegate* d) {
    RDControl::SetDelegate(d);
    CreateAIMap();
}

void RDControlAI::SetAIPaths(const std::vector<AIPath>& paths) {
    pathGraph.SetAIPaths(paths);
    CreateAIMap();
}

// Called by both setters, because fighter and paths may arrive in either order; the links are
// built once both are there.
void RDControlAI::CreateAIMap() {
    if (!delegate || !delegate->GetBone()) return;
    pathGraph.CreateAIMap(delegate->GetBone()->GetHeight());
}

void RDControlAI::SetAILevel(int low, int high) { SetUnlimitLevel(std::min(low, maxLevel), std::min(high, maxLevel)); }

void RDControlAI::SetUnlimitLevel(int low, int high) {
    if (low > high) std::swap(low, high);
    levelLow = low;
    levelHigh = high;
    // The sum is taken in long long so that two large levels cannot overflow; levels 3 and 6 give
    // 4.
    UpdateAISpeed(static_cast<int>((static_cast<long long>(low) + high) / 2));
}

void RDControlAI::SetColor(float r, float g, float b, float a) { aimColor = GameColor(r, g, b, a); }

void RDControlAI::UpdateAISpeed(int value) {
    level = std::max(0, value);
    // x runs from 1 at level 0 to 0 at maxLevel and turns negative above it, which is why the aim
    // delays and the skill interval have lower limits. Halfway, the attack interval is 115 and the
    // skill interval 360.
    const float x = (static_cast<float>(maxLevel) - static_cast<float>(level)) / static_cast<float>(maxLevel);
    attackInterval = 30 + 170 * x;
    trackDelay = 50 + 100 * x;
    meleeAimDelay = std::max(15.0f, 30 + 40 * x);
    shotAimDelay = std::max(30.0f, 60 + 40 * x);
    itemAimDelay = std::max(30.0f, 45 + 55 * x);
    skillInterval = std::max(30.0f, 120 + 480 * x);
}

// ---------------- Events ----------------

void RDControlAI::GoodbyeRagdoll(Ragdoll* ragdoll) {
    if (ragdoll == target) target = nullptr;
}

void RDControlAI::Reset() { ChangeState(AI_IDLE); }

void RDControlAI::RagdollBeHitted() { ChangeState(AI_IDLE); }

// The switch cleans up after the state being left, so every exit, including a hit or death,
// restarts the right timers and stops a walk. A caller that wants another timer value must set it
// after this call.
void RDControlAI::ChangeState(AIStateEnum next) {
    switch (state) {
        case AI_ATTACK:
            chosenAttack = ATTACK_NONE;
            attackTimer = attackInterval;
            hopDecided = false;
            break;
        case AI_USING_SKILL:
            chosenAttack = ATTACK_NONE;
            attackTimer = attackInterval;
            skillTimer = skillInterval;
            shooting = itemSwing = false;
            break;
        case AI_PICK_UP_ITEM:
            chosenAttack = ATTACK_NONE;
            attackTimer = attackInterval;
            skillTimer = skillInterval;
            if (delegate) delegate->StopMoving();
            break;
        case AI_TRACKING:
            if (delegate) delegate->StopMoving();
            break;
        default:
            break;
    }
    state = next;
    if (next == AI_TRACKING) trackTimer = trackDelay;
}

// ---------------- Per frame ----------------

void RDControlAI::Update(GameContext* ctx) {
    // Kept because Draw receives no context and needs its frame factor.
    if (ctx) context = ctx;
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone) return;
    worldSpeed = bone->GetWorld() ? bone->GetWorld()->GetWorldSpeed() : 1;
    AI();
    if (levelLow != levelHigh) {
        // Counts updates rather than ticks, so world speed does not affect how often the level is
        // redrawn.
        levelTimer -= 1;
        if (levelTimer <= 0) {
            levelTimer = GameUtility::RandomFloat(180, 300);
            UpdateAISpeed(GameUtility::RandomInt(levelLow, levelHigh));
        }
    }
}

void RDControlAI::AI() {
    RDBone* bone = delegate->GetBone();
    if (bone->GetHealth() <= 0) {
        if (state != AI_NONE) ChangeState(AI_NONE);
    } else if (state == AI_NONE) {
        ChangeState(AI_IDLE);
    }
    if (state == AI_NONE) return;

    // The bot makes no decisions while it attacks or is hurt, but the timers at the end run on.
    if (!bone->IsAttacking() && !bone->IsHurting()) {
        // Comes before the switch because it refreshes the points and distance and may change the
        // state, which is then acted on in the same frame.
        Preprocess();
        switch (state) {
            case AI_TRACKING:
                Tracking();
                break;
            case AI_ATTACK:
                Attack();
                break;
            case AI_USING_SKILL:
                UsingSkill();
                break;
            case AI_PICK_UP_ITEM:
                PickUpItem();
                break;
            default:
                break;
        }
    }
    // With the target cleared, the next Preprocess chooses a new one.
    if (target && (bone->IsHurting() || !target->IsAlive() || !target->IsControlling())) target = nullptr;

    const float tick = worldSpeed * GameContext::FrameFactorOf(context);
    attackTimer -= tick;
    skillTimer -= tick;
    trackTimer -= tick;
    aimTimer -= tick;
}

void RDControlAI::ChooseTarget() {
    std::vector<Ragdoll*>& candidates = candidateScratch;
    delegate->FillTargetRagdolls(candidates);
    if (candidates.empty()) return;
    if (candidates.size() == 1) {
        target = candidates[0];
        return;
    }
    Ragdoll* nearest = nullptr;
    float best = 0;
    for (Ragdoll* r : candidates) {
        const float d = (r->GetPosition() - ownPoint).Length();
        if (!nearest || d < best) {
            nearest = r;
            best = d;
        }
    }
    // When even the nearest is far off, any candidate will do. With an attack distance of 40, a
    // nearest fighter at 50 is kept, while one at 70 leads to a random pick.
    if (best > 1.5f * GetAttackDistance())
        nearest = candidates[GameUtility::RandomInt(0, static_cast<int>(candidates.size()) - 1)];
    target = nearest;
}

void RDControlAI::Preprocess() {
    RDBone* bone = delegate->GetBone();
    ownPoint = delegate->GetPosition();
    if (!target) ChooseTarget();
    if (!target || !target->IsControlling()) {
        ChangeState(AI_IDLE);
        return;
    }
    RDBone* targetBone = target->GetBone();
    // A target hurt for longer than its base time puts the next skill off: with 90 left and a
    // skill timer of 20, the timer becomes 150.
    if (targetBone->GetHurtingTime() > targetBone->hurtingTimeBase + 1)
        skillTimer = std::max(skillTimer, targetBone->GetHurtingTime() + 60);
    targetPoint = target->GetPosition();
    distance = (targetPoint - ownPoint).Length();
    auto inBox = [this](const b2Vec2& p) {
        return p.x >= boxMin.x && p.x <= boxMax.x && p.y >= boxMin.y && p.y <= boxMax.y;
    };
    if (!inBox(ownPoint) || !inBox(targetPoint) || distance > engageDistance) {
        ChangeState(AI_IDLE);
        return;
    }
    // Stuck in the air: a 45-degree jump toward the target.
    if (state != AI_IDLE && bone->IsStuck()) {
        const float dx = targetPoint.x - ownPoint.x;
        b2Vec2 v(dx, std::fabs(dx));
        // A target at the same x gives a zero vector without a direction, so the jump goes
        // straight up.
        if (v.Normalize() == 0) v.Set(0, 1);
        delegate->Jump(JUMP_UP, 60.0f * v);
    }
    const float height = GetHeight();
    // With height 10, a target 6 or more below counts as far below. The negated test also treats a
    // height that is not a number that way.
    const bool farBelow = !(targetPoint.y > ownPoint.y - 0.6f * height);
    if (state == AI_IDLE || state == AI_TRACKING) {
        // The order sets the priority: a skill first, then an attack, then an item. A target in
        // attack distance that may not be attacked leaves the state as it is, without a look at
        // items.
        if (skillTimer <= 0 && (CanFire(distance) || CanSlash(distance))) {
            ChangeState(AI_USING_SKILL);
        } else if (distance <= GetAttackDistance()) {
            RDControl* targetControl = target->GetControl();
            const bool flyingBot =
                targetControl && targetControl->controlType == CONTROL_TYPE_BOT && targetBone->IsFlying();
            if (!farBelow && !flyingBot) ChangeState(AI_ATTACK);
        } else if (delegate->CanPickupItem() && CanPickItem(delegate->GetNearestItem(ownPoint), 1)) {
            ChangeState(AI_PICK_UP_ITEM);
            attackTimer = 30;
        }
        if (state == AI_IDLE) ChangeState(AI_TRACKING);
    }
    if (state == AI_ATTACK || itemSwing) {
        const int n = itemSwing ? 5 : 10;
        const float window = itemSwing ? 40.0f : 30.0f;
        // Attacks begin within the attack distance but are given up only beyond 1.2 times it, so a
        // bot at the limit does not flip between states. With 50, it enters at 50 and leaves above
        // 60.
        const float reach = 1.2f * GetAttackDistance();
        if (chosenAttack == ATTACK_NONE) {
            if (distance > reach) {
                ChangeState(AI_TRACKING);
                // Must follow ChangeState, which sets the longer or shorter trackDelay.
                trackTimer = 30;
            }
        } else if (!hopDecided && aimTimer < window) {
            // Set before the roll, so that each attack rolls once and not in every frame of the
            // window.
            hopDecided = true;
            if (GameUtility::RandomInt(1, n) == 1) {
                aimTimer = 30;
                // Mostly upward, leaning half the way to the aim point: with an attack distance of
                // 40 and an aim point 30 to the right, the direction is (15, 40) before it is
                // normalised.
                b2Vec2 dir = b2Vec2(0, GetAttackDistance()) + 0.5f * (aimPoint - ownPoint);
                dir.Normalize();
                delegate->Jump(JUMP_UP, 60.0f * dir);
            }
        }
    }
}

void RDControlAI::Tracking() {
    if (trackTimer > 0) return;
    if (!pathGraph.paths.empty())
        GotoTargetAdvance(targetPoint, GetAttackDistance());
    else
        GotoTarget(targetPoint, GetAttackDistance());
}

// ---------------- Walking ----------------

namespace {

// Carries out one step of the path following through the fighter.
bool Carry(RDControlDelegate* fighter, const AIPathStep& step) {
    // A step without a kind gives no order, so an earlier walk is not stopped here; ChangeState
    // does that on leaving the tracking state.
    switch (step.kind) {
        case AIPathStep::AI_STEP_MOVE:
            fighter->Move(step.dx);
            break;
        case AIPathStep::AI_STEP_JUMP:
            fighter->Jump(JUMP_UP, step.velocity);
            break;
        case AIPathStep::AI_STEP_JUMP_DOWN:
            fighter->JumpDown();
            break;
        default:
            break;
    }
    return step.arrived;
}

}  // namespace

bool RDControlAI::GotoTargetAdvance(const b2Vec2& point, float range) {
    return Carry(delegate, pathGraph.GotoTargetAdvance(point, ownPoint, range, GetHeight()));
}

bool RDControlAI::GotoTarget(const b2Vec2& point, float range) {
    return Carry(delegate, AIPathGraph::GotoTarget(point, ownPoint, range));
}

bool RDControlAI::MoveToTarget(const b2Vec2& point, float tolerance) {
    return Carry(delegate, AIPathGraph::MoveToTarget(point, ownPoint, tolerance));
}

// ---------------- Drawing ----------------

void RDControlAI::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    const float frameFactor = GameContext::FrameFactorOf(context);
    graphic->BackupColor();
    if (aimAlpha > 0) DrawAimingLine(graphic, frameFactor);
    if (shooting || itemSwing) DrawWarning(graphic, frameFactor);
    graphic->RestoreColor();
}

void RDControlAI::DrawAimingLine(GameGraphic* graphic, float frameFactor) {
    // The line fades once no attack is chosen, from 1 in about 20 frames at normal speed. The
    // lower limit of 1 keeps slow motion from stretching the fade.
    if (chosenAttack == ATTACK_NONE) aimAlpha -= frameFactor * 0.05f * std::max(1.0f, worldSpeed);
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    // Has to come before attackBody is used, since the limb may have been replaced after the aim
    // began.
    if (!OwnLimb(bone, attackBody)) return;  // nothing aimed yet
    graphic->SetColor(aimColor.r, aimColor.g, aimColor.b, std::max(0.0f, 0.4f * aimAlpha * aimColor.a));
    const b2Vec2 from = attackBody->GetPosition();
    // During the attack the line shows the direction really taken; before it, the line points at
    // the aim point.
    b2Vec2 direction = bone && bone->IsAttacking() ? bone->GetAttackDirect() : aimPoint - from;
    const float length = direction.Normalize();
    const bool unit = length >= b2_epsilon;  // Normalize leaves a shorter vector as it was
    // The turned draw takes the direction itself: only the plain one needs its angle.
    const float angle = unit ? 0.0f : GameUtility::VecToRot(direction);
    const float step = aimSprite->width;
    // One sprite for each full sprite width, held between 4 and 7: a length of 9 with width 1.5
    // gives 6, a length of 3 gives 4.
    int count = step > 0 ? static_cast<int>(length / step) : 0;
    if (count <= 3) count = 4;
    if (count > 7) count = 7;
    const int light = static_cast<int>(aimLightIndex);
    PolygonDrawing::SpriteRun run(graphic);
    for (int i = 0; i < count; ++i) {
        GameSprite* sprite = i == light ? aimLightSprite : aimSprite;
        sprite->Update(from + (0.5f + static_cast<float>(i)) * step * direction, angle);
        // Turned straight to the direction, as the skin's sticks are.
        if (unit)
            run.DrawTurned(sprite, direction);
        else
            run.Draw(sprite);
    }
    // The light moves on one sprite every four frames at frame factor 1, then starts again at the
    // limb.
    aimLightIndex += 0.25f * frameFactor;
    if (aimLightIndex > static_cast<float>(count)) aimLightIndex = 0;
}

void RDControlAI::DrawWarning(GameGraphic* graphic, float frameFactor) {
    float t = 1;
    const float size = warningSprite->width;
    if (size > warningEnd) {
        // The mark gets stronger as it shrinks: 0 at warningStart, 0.5 halfway, 1 at warningEnd.
        t = 1 - (size - warningEnd) / (warningStart - warningEnd);
        const float shrunk = std::max(warningEnd, size - 1.5f * frameFactor);
        warningSprite->width = warningSprite->height = shrunk;
    }
    const b2Vec2 centre = warningSprite->position;
    if (OwnLimb(delegate ? delegate->GetBone() : nullptr, attackBody)) {
        b2Vec2 toward = attackBody->GetPosition() - centre;
        toward.Normalize();
        // Puts the sprite on the limb's side of the mark and turns it half round, back toward the
        // centre. The aiming line places this shared sprite anew before each draw, so moving it
        // here does not disturb it.
        aimSprite->Update(centre + warningSprite->width * toward, GameUtility::VecToRot(toward) + 3.1416f);
        graphic->SetColor(1, 0, 0, 0.8f * t);
        aimSprite->Draw(graphic);
    }
    graphic->SetColor(1, 0, 0, 0.5f * t);
    warningSprite->Draw(graphic);
}
