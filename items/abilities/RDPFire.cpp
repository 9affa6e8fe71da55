/*
 * Keeps one hand supplied with throwables. Each tick Update passes its gates (a body, no attack
 * under way, an empty hand box, no bot aiming with it), then either makes an item and hands it to
 * the delegate or runs the wait down. A closed gate freezes the wait and does not reset it.
 * GenItem also sets the length of the wait, so it must run before the countdown is reloaded.
 */
#include "items/abilities/RDPFire.h"

#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItemCreator.h"
#include "physics/ragdoll/RDPluginDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"

namespace {
bool IsHandBox(BodyTypeEnum part) { return part == BODY_LEFT_HAND_BOX || part == BODY_RIGHT_HAND_BOX; }

// A bot about to strike with this hand would see its item appear mid-aim.
bool BotAimsWith(RDControl* control, BodyTypeEnum hand) {
    if (!control || control->controlType != RDControl::CONTROL_TYPE_BOT) return false;
    // The bot control and its network mirror share the type; only the bot aims.
    auto* ai = dynamic_cast<RDControlAI*>(control);
    if (!ai || ai->state != AI_ATTACK) return false;
    return ai->chosenAttack == (hand == BODY_LEFT_HAND_BOX ? ATTACK_LEFT_HAND : ATTACK_RIGHT_HAND);
}
}  // namespace

RDPFire::RDPFire(PhysicWorld* physicWorld, BodyTypeEnum handBox, RDItemTypeEnum item)
    : world(physicWorld), hand(handBox), itemType(item) {
    type = RD_PLUGIN_FIRE;
}

void RDPFire::Update(GameContext* context) {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone || bone->IsAttacking()) return;
    if (!IsHandBox(hand) || delegate->GetUsingItem(hand)) return;
    if (BotAimsWith(delegate->GetControl(), hand)) return;
    if (regrowCountdown <= 0) {
        RDItem* made = GenItem(bone->GetBodyPartPosition(hand));
        if (made) delegate->TakeItem(made, hand);
        // Reloaded also when no item came, so a failed creation is retried only after the full
        // wait. At frame factor 1 and speed ratio 0.5, 300 lasts 600 ticks.
        regrowCountdown = regrowDelay;
    } else {
        regrowCountdown -= GameContext::FrameFactorOf(context) * WORLD_SPEED_RATIO;
    }
}

RDItem* RDPFire::GenItem(const b2Vec2& position) {
    regrowDelay = REGROW_TICKS;
    return itemCreator ? itemCreator->CreateRDItem(itemType, position) : nullptr;
}
