/*
 * Keeps two places apart once the spell is let loose: the body stands at the target, where hits
 * are found, while position stays with the hand, where the bolt begins. Before that both follow
 * the hand. SetOwner has to note which hand box holds the item, since Hand can find the body only
 * through that note and the owner.
 */
#include "items/abilities/RDItemLightning.h"

#include "items/effects/LightningFireAura.h"
#include "items/effects/LightningItemAura.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"

RDItemLightning::RDItemLightning(PhysicWorld* w, b2Vec2 at)
    : RDItemSpell(w, RD_ITEM_LIGHTNING, at, true), itemAura(new LightningItemAura(at)), position(at) {}

RDItemLightning::~RDItemLightning() {
    StopFire();
    delete itemAura;
    delete fireAura;
}

void RDItemLightning::SetOwner(Ragdoll* fighter) {
    RDItemSpell::SetOwner(fighter);
    hand = fighter ? fighter->GetRDPartHoldingItem(this) : BODY_NONE;
}

b2Body* RDItemLightning::Hand() const {
    if (!owner || (hand != BODY_LEFT_HAND_BOX && hand != BODY_RIGHT_HAND_BOX)) return nullptr;
    return owner->GetBody(hand);
}

void RDItemLightning::Update(GameContext* context) {
    if (!alive) return;
    if (owner) {
        alpha = 1;
    } else if (!StepLying(context)) {
        return;
    }
    b2Body* held = Hand();
    if (!released && owner) {
        if (held) position = held->GetPosition();
        if (held && body) B2Compat::SetTransform(body, position, body->GetAngle());
        // The strike needs a point and not a direction, so this class does these steps itself and
        // does not use StepToRelease. A true IsReleaseDue also means that the owner's bone exists.
        if (IsReleaseDue()) StartFire(OwnerBone()->GetAttackTarget());
    } else if (released) {
        CheckHitTarget();
        fireTime -= GameContext::FrameFactorOf(context) * WORLD_SPEED_RATIO;
        if (fireTime <= 0) {
            StopFire();
            alive = false;
        }
        position = held ? held->GetPosition() : (body ? body->GetPosition() : position);
    } else if (body) {
        position = body->GetPosition();  // lying
    }
    // StartFire swaps the auras, so the bolt is already updated in the update that strikes.
    if (fireAura) {
        fireAura->Update(position);
    } else if (itemAura) {
        itemAura->Update(position);
    }
}

void RDItemLightning::StartFire(b2Vec2 point) {
    if (released || !body) return;
    ReleaseToWorld();
    firing = true;
    skipCheck = true;
    fireTime = fireDuration;
    target = point;
    delete itemAura;
    itemAura = nullptr;
    // Uses position, which still is the place at the hand, as the start of the bolt; only the body
    // jumps to the target.
    fireAura = new LightningFireAura(position, target);
    SetRadius(strikeRadius);
    B2Compat::SetTransform(body, target, 0);
    Play("throw_lightning");
    Word(SOUND_TEXT_LIGHTNING, target);
}

void RDItemLightning::CheckHitTarget() {
    // SetTransform does not work out which shapes touch, a world step does. Right after the jump
    // the contacts may still be those at the hand, so one check is dropped.
    if (skipCheck) {
        skipCheck = false;
        return;
    }
    ForEachTouchedFighter([this](RDBone* victim, b2Body* touched) {
        // With power 30 and strength 40 the first hit deals 70 and the later ones 0. Those still
        // carry the stun time, and the zero direction means no side to be pushed to.
        float damage = 0;
        if (!HasHit(victim)) {
            damage = power + throwStrength;
            hitBones.push_back(victim);
        }
        victim->BeAttacked(touched, damage, HURTING, b2Vec2(0, 0), HIT_ITEM, static_cast<RDItem*>(this));
    });
}

void RDItemLightning::StopFire() {
    firing = false;
    hitBones.clear();
}

void RDItemLightning::Draw(GameGraphic* graphic) {
    if (!alive || !graphic) return;
    graphic->BackupColor();
    if (released && fireAura) {
        // Fades from 1 at the strike to 0.1 at the end: with 35 of 70 ticks left it is 0.55.
        graphic->SetColor(1, 1, 1, 0.9f * fireTime / fireDuration + 0.1f);
        fireAura->Draw(graphic);
    } else if (itemAura) {
        graphic->SetColor(1, 1, 1, 0.8f * alpha);
        itemAura->Draw(graphic);
    }
    graphic->RestoreColor();
}
