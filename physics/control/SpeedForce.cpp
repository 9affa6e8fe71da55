/*
 * Moves a fighter between two bodies in two worlds and eases the second world's speed through a
 * tagged action. SetWorld makes the copy, EnterSpeedForce and OutSpeedForce exchange the bodies
 * through SwapIn and SwapOut, and the action manager reports each new speed to ActionStateChange.
 * The fighter's raw pointer may dangle, so its life token is tested before it is used. The flag
 * inside tells which of the two bodies is left to free here.
 */
#include "physics/control/SpeedForce.h"

#include <vector>

#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/Setting.h"

namespace {

// The game speed of the settings; 1 without a settings record.
float SettingGameSpeed() {
    const Setting* setting = GAME_CONTEXT ? dynamic_cast<const Setting*>(GAME_CONTEXT->setting) : nullptr;
    // A speed of zero or less also falls back to 1.
    return setting && setting->gameSpeed > 0 ? setting->gameSpeed : 1.0f;
}

}  // namespace

SpeedForce::SpeedForce(PhysicWorld* w, Ragdoll* r)
    : actionManager(new GameActionManager()), ragdoll(r), ownBone(r ? r->GetBone() : nullptr) {
    if (r) ragdollLife = r->LifeToken();
    SetWorld(w);
}

SpeedForce::~SpeedForce() {
    delete actionManager;
    // A deleted fighter must be dropped before SwapOut would call through its pointer. The copy
    // then goes before the world that holds its bodies.
    ForgetDeletedFighter();
    if (ragdoll && inside) SwapOut();
    DeleteClone();
    delete world;
}

bool SpeedForce::FighterAlive() const { return ragdoll && !ragdollLife.expired(); }

void SpeedForce::ForgetDeletedFighter() {
    if (!ragdoll || !ragdollLife.expired()) return;
    if (inside) {
        // The fighter took the copy with it; its own body was ours to keep.
        delete ownBone;
        cloneBone = nullptr;
    }
    ownBone = nullptr;
    ragdoll = nullptr;
    inside = false;
}

bool SpeedForce::IsInSpeedForce() const { return FighterAlive() && cloneBone && ragdoll->GetBone() == cloneBone; }

void SpeedForce::SetWorld(PhysicWorld* w) {
    if (w && w == world) return;
    ForgetDeletedFighter();
    // Read before SwapOut and DeleteClone change the answer; the end of the method needs it to put
    // the fighter back.
    const bool wasInside = IsInSpeedForce();
    const float speed = world ? world->GetWorldSpeed() : 1.0f;
    if (wasInside) SwapOut();
    DeleteClone();
    delete world;
    world = w;
    if (!world || !ragdoll) return;
    if (RDBone* own = ragdoll->GetBone()) {
        ownBone = own;
        cloneBone = own->Clone(world);
        if (cloneBone) cloneBone->AddSubAttackSensor(own->GetWorld());
    }
    if (wasInside && cloneBone) {
        SwapIn();
        world->SetWorldSpeed(speed);
    }
}

void SpeedForce::EnterSpeedForce() {
    ForgetDeletedFighter();
    if (!FighterAlive() || !cloneBone || !world || IsInSpeedForce() || !ragdoll->GetBone()) return;
    SwapIn();
    const PhysicWorld* battle = ownBone->GetWorld();
    const float from = battle ? battle->GetWorldSpeed() : 1.0f;
    world->SetWorldSpeed(from);
    // A tween left from an earlier stay would otherwise run on beside the new one.
    if (speedTag) actionManager->RemoveActionWithTag(speedTag);
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = from;
    def.to = SettingGameSpeed();
    def.duration = SPEED_TWEEN_TICKS;
    def.worldSpeed = false;
    speedTag = actionManager->InterpolateValue(def, this);
}

void SpeedForce::OutSpeedForce() {
    ForgetDeletedFighter();
    if (!IsInSpeedForce()) return;
    SwapOut();
}

void SpeedForce::Update() {
    ForgetDeletedFighter();
    if (IsInSpeedForce()) world->Update();
}

void SpeedForce::ActionStateChange(int tag, float value) {
    // Tag 0 stands for no tween, so it must not match an idle speedTag.
    if (tag == speedTag && tag != 0 && world) world->SetWorldSpeed(value);
}

void SpeedForce::DidFinishAction(int tag) {
    if (tag == speedTag) speedTag = 0;
}

void SpeedForce::SwapIn() {
    RDBone* own = ragdoll->GetBone();
    ownBone = own;
    // Taken from the own body before its actions are stopped and it is switched off.
    const bool hurting = own->IsHurting();
    cloneBone->StopAllAction();
    own->StopAllAction();
    cloneBone->CoppyAttribute(own);
    own->SetEnable(false);
    ragdoll->SwitchBone(cloneBone);
    inside = true;
    // The stun starts afresh at 30 ticks, whatever was left of it.
    if (hurting)
        cloneBone->BeAttacked(cloneBone->GetBody(BODY_HEAD), 0, STUN_AFTER_SWAP, b2Vec2(0, 0), HIT_PUSH, nullptr);
}

void SpeedForce::SwapOut() {
    ownBone->StopHurting();
    ownBone->CoppyAttribute(cloneBone);
    ownBone->SetEnable(true);
    ragdoll->SwitchBone(ownBone);
    // The copy waits in its world, no longer stepped; nothing of it stays armed.
    cloneBone->StopAllAction();
    inside = false;
}

void SpeedForce::DeleteClone() {
    if (!cloneBone) return;
    // Once the fighter is forgotten there is no ragdoll through which to find the others.
    if (ragdoll) {
        for (RDBone* other : ragdoll->FindOtherRagdollBone()) other->ForgetHitSource(cloneBone);
    }
    delete cloneBone;
    cloneBone = nullptr;
}
