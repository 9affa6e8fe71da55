#pragma once
#include <box2d/b2_math.h>

#include "shell/ActionItem.h"
#include "shell/GameButton.h"
#include "shell/GameSlider.h"

class GameActionManager;
class GameGraphic;
class GameSprite;
class MenuActionDelegate;
class MenuAvatar;
class Ragdoll;

// The battle menu of the main screen, in two layers. The battle overlay: the pause button
// at the bottom right and, while the mode offers gems, the bobbing gem button beside it.
// The pause menu (alpha above 0): the player's avatar (the character page) with its store
// badge, the start-menu, replay and settings buttons; it fades in over the blurred scene
// when the game pauses, and a tap on empty space resumes unless tapResumes is off (the
// end-of-fight menu). No touch is taken while one of the menu's own tweens runs. Every
// button reports to the main screen through MenuActionDelegate.
//
// Laid out in screen-fixed world units (camera at the origin, zoom 1) once, when built;
// drawn moved by offset (a panel at (WORLD_WIDTH, 0) is one screen to the left), touched
// only in place. Its tweens count plain ticks on its own manager, also while paused.
//
// Ownership: owns its manager, buttons, badge and avatar; the delegate is the main
// screen's. Main thread only; needs GAME_CONTEXT.
class MainActionMenu : public GameButtonDelegate, public ActionItemDelegate, public GameSliderDelegate {
public:
    static constexpr float FADE_TICKS = 30;

    explicit MainActionMenu(MenuActionDelegate* delegate);
    ~MainActionMenu() override;
    MainActionMenu(const MainActionMenu&) = delete;
    MainActionMenu& operator=(const MainActionMenu&) = delete;

    // To the offset, tweened or at once; away from (0, 0) the menu ends inactive.
    void Slide(b2Vec2 target, bool animated);
    // The pause menu fades in / out; the fade-out switches tap-to-resume on again.
    void Show();
    void Hide();
    // The pause and gem buttons fade in / out.
    void ShowPauseButton();
    void HidePauseButton();
    // The player's head into the avatar.
    void UpdateAvatar(Ragdoll* ragdoll);
    bool IsMenuShown() const { return alpha > 0; }

    void Update();
    void Draw(GameGraphic* graphic);

    void ButtonClickEventHandler(void* sender) override;
    void DidFinishAction(int tag) override;

    MenuActionDelegate* delegate = nullptr;
    GameActionManager* actionManager = nullptr;
    GameButton* settingButton = nullptr;
    GameButton* avatarButton = nullptr;
    GameButton* menuButton = nullptr;
    GameButton* pauseButton = nullptr;
    GameButton* gemButton = nullptr;
    GameButton* replayButton = nullptr;
    GameSprite* storeBadge = nullptr;
    MenuAvatar* avatar = nullptr;
    float alpha = 0;
    int showTag = 0;
    int hideTag = 0;
    int pauseButtonTag = 0;
    int slideTag = 0;
    b2Vec2 offset = b2Vec2(0, 0);
    bool tapResumes = true;
    bool active = false;
    bool gemEnabled = false;
    float bob = 0;

private:
    // The two buttons' fades, started together.
    void FadePauseButtons(float from, float to, ActionEaseEnum ease);
    bool Busy() const { return showTag || hideTag || slideTag || pauseButtonTag; }

    int gemFadeTag = 0;  // the gem button's half of the pause-button fade
};
