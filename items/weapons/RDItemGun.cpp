/*
 * Carries, swings, stabs with and fires both firearms; the sniper's constructor and its choice of
 * bullet are here too. Update drives the swing: a new punch fixes the aim, each tick of it places
 * the gun, stabs and then tests for the shot, and between punches the gun eases back to the hand.
 * The list hitBones links stab and shot: it allows one stab per fighter in a swing, lets the
 * pistol fire on a stab, and goes with the bullet as its list of fighters to pass by.
 */
#include "items/weapons/RDItemGun.h"

#include <algorithm>
#include <cmath>

#include "items/weapons/RDItemGunBullet.h"
#include "items/weapons/RDItemSniper.h"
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

constexpr float TURN_TICKS = 10;
constexpr float STAB_HURTING = 240;
constexpr float RECOIL_EASE = 0.03f;  // radians per world tick back toward the hand

// Each gun keeps a reference to its table, not a copy, so the tables must outlive the guns; as
// namespace constants they do.
const RDGunDef PISTOL = {RD_ITEM_GUN,           "game_images/rdworld/gun", 3.2f, b2Vec2(0.4f, 0.35f),
                         b2Vec2(-0.2f, -0.05f), b2Vec2(1.6f, 1),           true, "gun_shot"};
const RDGunDef RIFLE = {
    RD_ITEM_SNIPER, "game_images/rdworld/sniper", 10, b2Vec2(0.46f, 0.22f), b2Vec2(-0.075f, -0.1f), b2Vec2(4, 1), false,
    "sniper_shot"};

}  // namespace

RDItemGun::RDItemGun(PhysicWorld* w, b2Vec2 position) : RDItemGun(w, position, PISTOL) {}

RDItemSniper::RDItemSniper(PhysicWorld* w, b2Vec2 position) : RDItemGun(w, position, RIFLE) {}

RDItemGun::RDItemGun(PhysicWorld* w, b2Vec2 position, const RDGunDef& d) : RDBodyItem(w, d.type, d.image), def(d) {
    SetSpriteWidth(def.width);
    width = def.width;  // without a picture the gun still has its length
    // Turns fractions of the picture into world units: the pistol's grip of -0.2 at width 3.2 lies
    // 0.64 behind the centre. It has to follow the sizing above.
    gripOffset.Set(def.grip.x * width, def.grip.y * height);
    muzzleOffset.Set(def.muzzle.x * width, def.muzzle.y * height);
    if (!world) return;
    const float angle = GameUtility::RandomFloat(-1.7708f, -1.5708f + 0.2f);  // the muzzle points down
    LieInWorld(CorePhysicUtility::CreateRectBody(world->world, width / 2, 0.5f, position, angle, 0));
}

RDItemGunBullet* RDItemGun::MakeBullet(const b2Vec2& start, const b2Vec2& aim) {
    return new RDItemGunBullet(owner, world, start, aim);
}

RDItemGunBullet* RDItemSniper::MakeBullet(const b2Vec2& start, const b2Vec2& aim) {
    return new RDItemSniperBullet(owner, world, start, aim);
}

bool RDItemGun::QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) {
    if (!body) return false;
    // Tests a fixed box turned with the gun, not the body's own fixture, so the pick-up reach can
    // differ from the physical shape.
    return GameUtility::ChechOverlapRectangle(centre, halfSize, 0, body->GetPosition(), def.pickHalfSize,
                                              body->GetAngle());
}

// ---------------- The frame ----------------

void RDItemGun::Update(GameContext* context) {
    if (!StepLife(context)) return;  // lying, or dead
    RDBone* holder = OwnerBone();
    if (!holder || !body || !HandBox()) {  // only a hand box places and fires the gun
        attacking = false;
        return;
    }
    attacking = IsHandAttacking();
    if (!attacking) {
        hitBones.clear();
        // Back to zero, so that the next punch, with any time left, counts as new.
        lastAttackTime = 0;
        UpdateBodyTransform(context);
        return;
    }
    const float remaining = holder->GetAttackDuration();
    // Within a punch the remaining time falls, so a rise means another began without a pause: 3
    // left in the last frame and 20 now starts a new swing.
    if (remaining > lastAttackTime) {  // a new punch began
        hitBones.clear();
        readyToFire = true;
        StartAttack();
    }
    // Stored before CheckHitTarget halves the holder's time; the next frame then sees a smaller
    // value, not a new punch.
    lastAttackTime = remaining;
    UpdateAttackBodyTransform(context);
    CheckHitTarget();
    holder->DisableHitting();  // the fist does not hit while it carries a gun
    // Tested after the stabs, so a pistol can fire in the same tick as its first stab if it has
    // finished turning.
    const bool fires = holder->IsReachAttackTarget() || (def.firesOnStab && !hitBones.empty());
    if (uses > 0 && readyToFire && turnTime <= 0 && fires) {
        readyToFire = false;
        StartFire();
    }
}

// ---------------- Placing ----------------

b2Vec2 RDItemGun::HandGrip() const {
    return GetHoldingBox() == BODY_LEFT_HAND_BOX ? b2Vec2(gripOffset.x, -gripOffset.y) : gripOffset;
}

void RDItemGun::PlaceAt(float angle, const b2Vec2& grip) {
    b2Body* hand = HandBox();
    if (!hand || !body) return;
    // Solves for the centre that brings the grip point onto the hand: at angle 0 a grip 0.64
    // behind the centre puts the centre 0.64 ahead of the hand.
    B2Compat::SetTransform(body, hand->GetPosition() - GameUtility::RotateVector(grip, angle), angle);
}

void RDItemGun::UpdateBodyTransform(GameContext* context) {
    const float ease = RECOIL_EASE * WORLD_SPEED_RATIO * GameContext::FrameFactorOf(context);
    // Clamped at 0 from either side, so the gun can't swing past the hand: with an ease of 0.03,
    // an angle of 0.05 goes to 0.02 and then to 0.
    recoilAngle = recoilAngle > 0 ? std::max(0.0f, recoilAngle - ease) : std::min(0.0f, recoilAngle + ease);
    PlaceAt(HandAngle() + recoilAngle, HandGrip());
}

void RDItemGun::StartAttack() {
    aimDirection = OwnerBone()->GetAttackDirect();
    const float turn = GameUtility::AngleBetweenTwoVector(GameUtility::RotToVec(GetBodyAngle()), aimDirection);
    // The signed turn is spread evenly: 1.5 radians give 0.15 a tick.
    turnRate = turn / TURN_TICKS;
    turnTime = TURN_TICKS;
}

void RDItemGun::UpdateAttackBodyTransform(GameContext* context) {
    const float step = OwnerTick(context);
    // Used as it stands once the turn is over, which removes any error left by uneven steps.
    float angle = GameUtility::VecToRot(aimDirection);
    if (turnTime > 0) {
        turnTime -= step;
        angle = GetBodyAngle() + turnRate * step;
    }
    PlaceAt(angle, HandGrip());
    // After the swing the gun eases back from the aim to the hand.
    recoilAngle = GameUtility::AngleBetweenTwoVector(GameUtility::RotToVec(HandAngle()), aimDirection);
}

// ---------------- Stab and shot ----------------

void RDItemGun::CheckHitTarget() {
    RDBone* holder = OwnerBone();
    ForEachTouchedFighter([this, holder](RDBone* victim, b2Body* touched) {
        // Comes before the check for an earlier stab, so lasting contact goes on shortening the
        // punch although it hurts once.
        holder->SetAttackDuration(0.5f * holder->GetAttackDuration());  // a landed punch ends sooner
        if (std::find(hitBones.begin(), hitBones.end(), victim) != hitBones.end()) return;
        victim->BeAttacked(touched, power + holder->GetStrength(), STAB_HURTING, holder->GetAttackDirect(), HIT_ITEM,
                           static_cast<RDItem*>(this));
        hitBones.push_back(victim);
    });
}

b2Vec2 RDItemGun::MuzzlePoint(const b2Vec2& aim) const {
    // A mirrored gun has its barrel on the other side of its axis, so the muzzle's sideways offset
    // changes sign.
    const b2Vec2 muzzle = GetFlip() == FLIP_Y ? b2Vec2(muzzleOffset.x, -muzzleOffset.y) : muzzleOffset;
    const b2Vec2 centre = body ? body->GetPosition() : b2Vec2(0, 0);
    return centre + GameUtility::RotateVector(muzzle, GameUtility::VecToRot(aim));
}

void RDItemGun::StartFire() {
    // Spent before the test for a world, so a shot that no world can take still costs a use.
    uses -= 1;
    if (!owner || !owner->GetDelegate()) return;  // no world would take the bullet
    RDItemGunBullet* bullet = MakeBullet(MuzzlePoint(aimDirection), aimDirection);
    bullet->SetDelegate(delegate);
    bullet->power = power;
    // A fighter already stabbed in this swing isn't hit again by its bullet.
    bullet->excludedBones = hitBones;
    owner->ReturnItemToWorld(bullet);
    Play(def.shotSound);
}

// ---------------- Drawing ----------------

void RDItemGun::Draw(GameGraphic* graphic) {
    if (!alive || !graphic || !body) return;
    graphic->BackupColor();
    DrawWeapon(graphic);
    DrawAttackEffect(graphic);
    graphic->RestoreColor();
}

void RDItemGun::DrawWeapon(GameGraphic* graphic) { DrawSprite(graphic, GameColor(0, 0, 0, alpha)); }

void RDItemGun::DrawAttackEffect(GameGraphic* graphic) {
    // After-images are added during a swing, but the trail is drawn every frame so that those left
    // can still show afterwards.
    if (attacking) trail.Add(sprite, GameColor(0, 0, 0, 0.5f));
    trail.Draw(graphic);
}
