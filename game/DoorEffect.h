#pragma once
#include "shell/ActionItem.h"

class DoorEffectDelegate;
class GameActionManager;
class GameGraphic;
class GameSprite;

// The door over the whole screen with the logo on it, as the loading screen left it,
// fading out when the main screen opens (30 plain ticks, easing in). It is drawn screen-
// fixed, on top of everything, only while the fade runs.
//
// Ownership: owns its action manager and both sprites with their pictures (loaded from
// their files, not from the image registry; a missing picture is left out). The delegate
// is the owner's. Main thread only, after GameContext::InitContext.
class DoorEffect : public ActionItemDelegate {
public:
    static constexpr float OPEN_TICKS = 30;
    static constexpr float LOGO_WIDTH = 30;

    explicit DoorEffect(DoorEffectDelegate* delegate);
    ~DoorEffect() override;  // a running fade ends without a callback
    DoorEffect(const DoorEffect&) = delete;
    DoorEffect& operator=(const DoorEffect&) = delete;

    // Shows the door at full opacity and fades it out; a fade already running starts over.
    void DoOpenScreenEffect();
    void Update() {}
    void Draw(GameGraphic* graphic);
    void DidFinishAction(int tag) override;

    GameSprite* logo = nullptr;  // owned, or null without its picture
    GameSprite* door = nullptr;  // owned, or null without its picture
    GameActionManager* actionManager;
    DoorEffectDelegate* delegate;
    float alpha = 0;  // of door and logo
    bool opening = false;
    int fadeTag = 0;
};
