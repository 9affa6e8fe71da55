/*
 * Moves a HUD card by tweens that write directly into its avatar's position and opacity, while the
 * tags tell DidFinishAction which stage has ended. Slot and card point at each other, and a slot
 * is emptied only while it still names this card. Hide times the exit by the fighter's remaining
 * dying time, and the end of its fade makes the card invisible.
 */
#include "game/hud/BotInfo.h"

#include "game/hud/AvatarInfo.h"
#include "game/hud/InfoSlot.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"

namespace {

ActionItemDef Tween(ActionEaseEnum ease, int power, float from, float to, float ticks, float delay = 0) {
    ActionItemDef def = ActionItemDef::PlainTween(ease, from, to, ticks);  // slow motion does not stretch the HUD
    def.power = power;
    def.delay = delay;
    return def;
}

}  // namespace

BotInfo::BotInfo(Ragdoll* ragdoll, InfoSlot* s, float size)
    : actionManager(new GameActionManager()), avatar(new AvatarInfo(ragdoll, s->position, size)), slot(s) {
    slot->card = this;
}

// The slot is read here even after its release, so it must outlive the card. The comparison
// matters because another card may have taken the slot since.
BotInfo::~BotInfo() {
    delete actionManager;  // its tweens write into the avatar
    delete avatar;
    if (slot && slot->card == this) slot->card = nullptr;
}

// The centre ends up 0.67 of the size above the upper edge: for size 6 that is 4.02, more than the
// 3 the face reaches downward.
float BotInfo::OffScreenY() const { return 0.67f * avatar->size + WORLD_HEIGHT / 2; }

void BotInfo::DropTweens() {
    actionManager->RemoveAllAction();
    showTag = hideTag = moveTag = releaseTag = 0;
}

// The tag of the vertical tween is not kept; both tweens last equally long, so showTag stands for
// the pair.
void BotInfo::Show(bool animated) {
    if (!animated) {
        avatar->opacity = 1;
        return;
    }
    avatar->opacity = 0;
    actionManager->AddAction(avatar->position.y,
                             Tween(EASE_SLOW_DOWN, 1, OffScreenY(), slot->position.y, animationTime), this);
    showTag = actionManager->AddAction(avatar->opacity, Tween(EASE_SPEED_UP, 1, 0, 1, animationTime), this);
}

// Call it while the avatar still knows its fighter, or the dying time counts as 0 and the exit
// starts at once.
void BotInfo::Hide() {
    DropTweens();
    avatar->opacity = 1;
    const float dying = avatar->ragdoll ? avatar->ragdoll->GetDyingTime() : 0;
    // With 60 ticks of dying and 15 of animation d is 44: the slot is freed and the slide starts
    // at 44, and the card is out at 59. With 10 ticks d is -6, and the slide's delay becomes 0.
    const float d = dying - animationTime - 1;
    releaseTag = actionManager->Schedule(d, this);
    const float delay = d > 0 ? d : 0;
    actionManager->AddAction(avatar->position.y,
                             Tween(EASE_SPEED_UP, 1, avatar->position.y, OffScreenY(), animationTime, delay), this);
    hideTag = actionManager->AddAction(avatar->opacity, Tween(EASE_SLOW_DOWN, 1, 1, 0, animationTime, delay), this);
}

void BotInfo::MoveToSlot(InfoSlot* to) {
    if (!visible || !to) return;
    DropTweens();
    // When a row moves up, the card behind may already have taken this slot; clearing it without
    // the check would drop that card's link.
    if (slot && slot->card == this) slot->card = nullptr;
    slot = to;
    slot->card = this;
    // The glide waits 5 ticks, so at the usual 15 it ends at tick 20. Only x is tweened.
    moveTag = actionManager->AddAction(
        avatar->position.x, Tween(EASE_SLOW_DOWN, 2, avatar->position.x, to->position.x, animationTime, 5), this);
}

void BotInfo::Update() {
    if (visible) avatar->Update();
}

void BotInfo::Draw(GameGraphic* graphic) {
    if (!visible || !graphic || !graphic->camera) return;
    graphic->camera->BackupCamera();
    graphic->camera->ResetCamera();
    avatar->Draw(graphic);
    graphic->camera->RestoreCamera();
}

void BotInfo::DidFinishAction(int tag) {
    if (tag == showTag) {
        showTag = 0;
    } else if (tag == hideTag) {
        hideTag = 0;
        visible = false;
    } else if (tag == moveTag) {
        moveTag = 0;
    } else if (tag == releaseTag) {
        releaseTag = 0;
        // Only the slot's link is cut; the card keeps its own pointer and goes on sliding out
        // while a new card can take the place.
        if (slot && slot->card == this) slot->card = nullptr;
    }
}
