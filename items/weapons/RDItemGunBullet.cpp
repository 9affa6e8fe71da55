/*
 * Flies the pistol and sniper bullets and deals their hits. Each bullet is a sensor moved by hand
 * along a fixed direction; its box reaches ahead, so a fighter is noted first and hurt when the
 * bullet passes the fighter's point on the flight line. The pistol bullet locks onto one target
 * and ends there, while the sniper bullet keeps lists of pending and finished fighters and flies
 * on through them. Both age towards a fade, and both must drop a fighter that leaves the world
 * before its pointer goes stale.
 */
#include "items/weapons/RDItemGunBullet.h"

#include <algorithm>
#include <cmath>

#include "items/effects/AuraDrawing.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr float PISTOL_HURTING = 240;
constexpr float PISTOL_PUSH = 100;
constexpr float RIFLE_HURTING = 300;
constexpr float RIFLE_PUSH = 150;
constexpr float FADE_TICKS = 10;
}  // namespace

RDItemGunBullet::RDItemGunBullet(Ragdoll* shooter, PhysicWorld* w, b2Vec2 start, b2Vec2 dir)
    : RDItemGunBullet(shooter, w, start, dir, Look{RD_ITEM_GUN_BULLET, 1.2f, 0, 5}) {}

RDItemSniperBullet::RDItemSniperBullet(Ragdoll* shooter, PhysicWorld* w, b2Vec2 start, b2Vec2 dir)
    : RDItemGunBullet(shooter, w, start, dir, Look{RD_ITEM_SNIPER_BULLET, 2, 0.4f, 7}) {}

RDItemGunBullet::RDItemGunBullet(Ragdoll* shooter, PhysicWorld* w, b2Vec2 start, b2Vec2 dir, const Look& look)
    : RDBodyItem(w, look.type, "game_images/rdworld/bullet"), startPosition(start), direction(dir) {
    Build(shooter, look);
}

RDItemGunBullet::~RDItemGunBullet() { delete flashSprite; }

void RDItemGunBullet::Build(Ragdoll* shooter, const Look& look) {
    if (!B2Compat::IsFinite(startPosition)) startPosition.SetZero();
    // Normalize returns the old length, so a zero direction falls back to pointing right; the
    // flight and the hit tests need a unit vector.
    if (!B2Compat::IsFinite(direction) || direction.Normalize() <= 0) direction.Set(1, 0);
    owner = shooter;
    RDBone* bone = OwnerBone();
    // Read once at the shot, so the bullet keeps this figure if the shooter's strength changes in
    // flight.
    shooterStrength = bone ? bone->GetStrength() : 0;
    SetSpriteWidth(look.width);
    // A height of 0 keeps the picture's proportions; the sniper's look forces 2 by 0.4 instead.
    if (look.height > 0) {
        sprite->width = width = look.width;
        sprite->height = height = look.height;
    }
    const float angle = GameUtility::VecToRot(direction);
    flashSprite = AuraDrawing::MakeSprite("game_images/rdworld/gun_fire");
    if (flashSprite->baseWidth > 0) flashSprite->SetScale(look.flashWidth / flashSprite->baseWidth);
    // Leaves a gap of 0.5 between the start and the flash: the pistol's, 5 wide, is centred 3
    // ahead and spans 0.5 to 5.5. It is placed once and stays at the muzzle while the bullet
    // flies.
    flashSprite->Update(startPosition + (0.5f + 0.5f * look.flashWidth) * direction, angle);
    if (!world) return;
    // 10 long and 2 wide, reaching 9 ahead of the bullet and 1 behind.
    const std::vector<b2Vec2> box = {b2Vec2(-1, 1), b2Vec2(-1, -1), b2Vec2(9, -1), b2Vec2(9, 1)};
    body = CorePhysicUtility::CreatePolygonBody(world->world, box, startPosition, angle, 0);
    TakeIntoHand(shooter, true);  // a static sensor of the shooter's group
}

bool RDItemGunBullet::Touches(RDBone* bone, const std::vector<RDBone*>& list) const {
    return std::find(list.begin(), list.end(), bone) != list.end();
}

void RDItemGunBullet::GoodbyeRagdoll(Ragdoll* ragdoll) {
    RDItem::GoodbyeRagdoll(ragdoll);
    RDBone* bone = ragdoll ? ragdoll->GetBone() : nullptr;
    // Matters while a target is locked but not yet hurt; the bullet dies with its target instead
    // of looking for another.
    if (bone && target == bone) {
        alive = false;
        target = nullptr;
        targetBody = nullptr;
    }
}

// ---------------- Flight ----------------

void RDItemGunBullet::Fly(GameContext* context) {
    if (!body) return;
    const b2Vec2 next =
        body->GetPosition() + (GameContext::FrameFactorOf(context) * SPEED * WORLD_SPEED_RATIO) * direction;
    B2Compat::SetTransform(body, next, body->GetAngle());
}

void RDItemGunBullet::Age(GameContext* context) {
    const float f = GameContext::FrameFactorOf(context);
    life -= f * WORLD_SPEED_RATIO;
    // The flash follows slow motion only in part: at a world speed of 0.2 it still ages at 0.76 of
    // the normal rate, while the bullet's life runs at 0.2.
    flashTime -= f * (0.7f + 0.3f * WORLD_SPEED_RATIO);
    // Opaque until the last 10 ticks, then linear: 4 ticks left give 0.4.
    if (life < FADE_TICKS) alpha = std::max(0.0f, life / FADE_TICKS);
}

void RDItemGunBullet::Update(GameContext* context) {
    if (!alive) return;
    if (life <= 0 || !body) {
        alive = false;
        return;
    }
    // The first tick with a touch settles the target; later touches can't replace it.
    if (!target) CheckHitTarget();
    const b2Vec2 next =
        body->GetPosition() + (GameContext::FrameFactorOf(context) * SPEED * WORLD_SPEED_RATIO) * direction;
    // A positive dot product means beyond the point: with the target's point at x = 12 and a
    // flight to the right, a step to 11 moves on and a step to 13 hits. Testing the next position
    // keeps a fast bullet from skipping the point.
    if (target && b2Dot(next - hitPoint, direction) > 0) {  // this step would pass the target's point
        // Age then brings alpha to 0, so the bullet is no longer seen, and the next Update marks
        // it dead.
        life = 0;
        DoDamage();
    } else {
        B2Compat::SetTransform(body, next, body->GetAngle());
    }
    Age(context);
}

void RDItemGunBullet::CheckHitTarget() {
    float nearest = 0;
    ForEachTouchedFighter([this, &nearest](RDBone* bone, b2Body* touched) {
        if (Touches(bone, excludedBones)) return;
        // Measured from where the shot began, not from the bullet, so the fighter nearest the
        // muzzle is chosen; squares are enough to compare.
        const float distance = (touched->GetPosition() - startPosition).LengthSquared();
        if (targetBody && !(distance < nearest)) return;  // the first of equals wins
        nearest = distance;
        target = bone;
        targetBody = touched;
    });
    // Entered without a target, so the point is set once. Projecting onto the flight line drops
    // the sideways offset: flying right at y = 5, a body at (7, 6) gives (7, 5).
    if (target)
        hitPoint = GameUtility::ProjectPointToNormalLine(targetBody->GetPosition(), body->GetPosition(), direction);
}

void RDItemGunBullet::DoDamage() {
    // The pistol bullet's hit needs a locked target; the impulse acts at the bullet's last
    // position, as the final step isn't made.
    if (!target || !body) return;
    target->BeAttacked(targetBody, HitDamage(), PISTOL_HURTING, direction, HIT_ITEM, static_cast<RDItem*>(this));
    target->ApplyLinearImpulse(PISTOL_PUSH * direction, body->GetPosition());
}

// ---------------- The sniper bullet ----------------

void RDItemSniperBullet::GoodbyeRagdoll(Ragdoll* ragdoll) {
    RDItem::GoodbyeRagdoll(ragdoll);  // NOLINT(bugprone-parent-virtual-call): no target lock to drop, it holds none
    RDBone* bone = ragdoll ? ragdoll->GetBone() : nullptr;
    if (!bone) return;
    auto it = std::find(pendingBones.begin(), pendingBones.end(), bone);
    if (it == pendingBones.end()) return;
    // The three pending lists run in parallel, so one index must be erased from each; it is taken
    // before the erase makes the iterator invalid.
    const auto i = it - pendingBones.begin();
    pendingBones.erase(it);
    pendingBodies.erase(pendingBodies.begin() + i);
    pendingPoints.erase(pendingPoints.begin() + i);
}

void RDItemSniperBullet::Update(GameContext* context) {
    if (!alive) return;
    if (life <= 0 || !body) {
        alive = false;
        return;
    }
    // Touches are noted before the move and points tested after it, so a fighter noted now can be
    // hurt in the same tick if the step carries the bullet past.
    CheckHitTarget();
    Fly(context);
    DoDamage();
    Age(context);
}

void RDItemSniperBullet::CheckHitTarget() {
    ForEachTouchedFighter([this](RDBone* bone, b2Body* touched) {
        // Fighters that are waiting or already hit are skipped, so one with several touched bodies
        // is hurt once per bullet, through the first body reported.
        if (Touches(bone, excludedBones) || Touches(bone, pendingBones) || Touches(bone, doneBones)) return;
        pendingBones.push_back(bone);
        pendingBodies.push_back(touched);
        pendingPoints.push_back(
            GameUtility::ProjectPointToNormalLine(touched->GetPosition(), body->GetPosition(), direction));
    });
}

void RDItemSniperBullet::DoDamage() {
    if (!body) return;
    const b2Vec2 at = body->GetPosition();
    // Runs backwards because entries are erased on the way; the indices still to visit stay valid.
    for (int i = static_cast<int>(pendingBones.size()) - 1; i >= 0; --i) {
        const auto k = static_cast<size_t>(i);
        if (!(b2Dot(at - pendingPoints[k], direction) > 0)) continue;
        RDBone* bone = pendingBones[k];
        bone->BeAttacked(pendingBodies[k], HitDamage(), RIFLE_HURTING, direction, HIT_ITEM, static_cast<RDItem*>(this));
        bone->ApplyLinearImpulse(RIFLE_PUSH * direction, at);
        pendingBones.erase(pendingBones.begin() + i);
        pendingBodies.erase(pendingBodies.begin() + i);
        pendingPoints.erase(pendingPoints.begin() + i);
        // Moving the fighter here is what stops the sensor, which may still overlap it, from
        // noting it again.
        doneBones.push_back(bone);
    }
}

// ---------------- Drawing ----------------

void RDItemGunBullet::Draw(GameGraphic* graphic) {
    if (!alive || !graphic || !body) return;
    graphic->BackupColor();
    graphic->SetColor(0, 0, 0, 0.8f * alpha);
    sprite->width = width;
    sprite->height = height;
    sprite->Update(body->GetPosition(), body->GetAngle());
    sprite->Draw(graphic);
    if (flashTime > 0) {
        // The flash holds full strength until 10 ticks are left and then fades; the bullet's own
        // alpha scales it too, so 5 ticks left at alpha 0.5 give 0.25.
        graphic->SetColor(1, 1, 1, std::min(1.0f, flashTime / FADE_TICKS) * alpha);
        flashSprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
