#pragma once
#include "shell/ActionItem.h"

class AvatarInfo;
class GameActionManager;
class GameGraphic;
class InfoSlot;
class Ragdoll;

// One card of the battle HUD: a fighter's face and health that slides in from above when
// the fighter arrives, steps along its row when a card before it leaves, and slides out
// and fades when its fighter leaves. Its tweens count plain ticks on its own manager,
// which stands still while the game is paused (cards then neither move nor fade, but
// still draw). Drawn in screen-fixed coordinates.
//
// Ownership: the card owns its manager and avatar; the slot belongs to the row's
// displayer, which deletes the card (in its update, once the card is no longer visible, or
// with itself). The card holds its slot from creation until its release timer after Hide
// fires, or until it moves to another slot. Main thread only.
class BotInfo : public ActionItemDelegate {
public:
    static constexpr float ANIMATION_TICKS = 15;

    // Takes the slot (its card becomes this one) and builds the avatar at the slot's
    // position; the card is visible and not yet sliding in.
    BotInfo(Ragdoll* ragdoll, InfoSlot* slot, float size);
    ~BotInfo() override;
    BotInfo(const BotInfo&) = delete;
    BotInfo& operator=(const BotInfo&) = delete;

    // Animated: slides down from just above the screen to the slot while fading in.
    void Show(bool animated);
    // Every tween dropped; the slot is released and the card slides up and fades out so
    // that it has left the screen a tick before its fighter is removed.
    void Hide();
    // Only while visible: gives up the old slot, takes the new one and glides to it.
    void MoveToSlot(InfoSlot* slot);
    // A show, hide or move tween runs.
    bool IsAnimation() const { return showTag != 0 || hideTag != 0 || moveTag != 0; }
    void Update();
    // Only while visible, with the camera reset.
    void Draw(GameGraphic* graphic);
    void DidFinishAction(int tag) override;

    GameActionManager* actionManager;
    AvatarInfo* avatar;
    bool visible = true;
    int showTag = 0;
    int hideTag = 0;
    int moveTag = 0;
    int releaseTag = 0;
    float animationTime = ANIMATION_TICKS;
    InfoSlot* slot;

private:
    // The avatar's y just above the top of the screen.
    float OffScreenY() const;
    void DropTweens();
};
