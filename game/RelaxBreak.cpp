/*
 * Chains two timers on the object's own manager: Offer schedules the bubble, and DidFinishAction
 * shows it, schedules the advert and finally asks the delegate for it.
 */
#include "game/RelaxBreak.h"

#include "game/GameProcessDelegate.h"
#include "items/worldplugins/RDWPRagdollMessage.h"
#include "shell/GameActionManager.h"

RelaxBreak::RelaxBreak(GameProcessDelegate* d) : delegate(d) { actionManager = new GameActionManager(); }

RelaxBreak::~RelaxBreak() { delete actionManager; }

float RelaxBreak::Offer(float delay, RDWPRagdollMessage* bubbles, Ragdoll* fighter) {
    if (!delegate || IsUnderWay() || !delegate->IsRelaxTime()) return 0;
    messages = bubbles;
    player = fighter;
    bubbleTag = actionManager->Schedule(delay, this);
    // With a delay of 60 the bubble is due at tick 60, the advert at 210, and the answer is 360.
    return delay + SPAWN_PAUSE;
}

void RelaxBreak::DidFinishAction(int tag) {
    if (tag == bubbleTag) {
        bubbleTag = 0;
        if (messages && player) messages->ShowRagdollMessage(player, BUBBLE_TEXT, BUBBLE_TICKS);
        advertTag = actionManager->Schedule(ADVERT_AFTER_BUBBLE, this);
    } else if (tag == advertTag) {
        advertTag = 0;
        if (delegate) delegate->ShowInterstitial();
    }
}
