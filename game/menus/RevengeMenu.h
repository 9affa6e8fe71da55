#pragma once
#include <box2d/b2_math.h>

#include "shell/ActionItem.h"
#include "shell/GameButton.h"

class GameActionManager;
class GameGraphic;
class GameSprite;
class MenuActionDelegate;

// The revenge offer after the player's death: a give-up button, a revenge button (a
// rewarded video brings the player back) and, under it, one life icon per life left.
// Fades in and out in 30 plain ticks on its own manager (also while paused) and takes no
// touch while a fade runs. Screen-fixed (camera at the origin, zoom 1); it does not slide.
//
// Ownership: owns its manager, buttons and icon; the delegate is the main screen's. Main
// thread only; needs GAME_CONTEXT.
class RevengeMenu : public GameButtonDelegate, public ActionItemDelegate {
public:
    static constexpr float FADE_TICKS = 30;
    static constexpr float LIFE_ICON_WIDTH = 3;
    static constexpr float LIFE_SPACING = 4;  // between two icons' centres

    explicit RevengeMenu(MenuActionDelegate* delegate);
    ~RevengeMenu() override;
    RevengeMenu(const RevengeMenu&) = delete;
    RevengeMenu& operator=(const RevengeMenu&) = delete;

    // Fades in showing lives icons (none for 0 or fewer).
    void Show(int lives);
    void Hide();
    bool IsShown() const { return visible; }
    // The centre of life icon i (from 0) of the row shown now.
    b2Vec2 LifeIconCentre(int i) const;

    void Update();
    void Draw(GameGraphic* graphic);

    void ButtonClickEventHandler(void* sender) override;
    void DidFinishAction(int tag) override;

    MenuActionDelegate* delegate = nullptr;
    GameActionManager* actionManager = nullptr;
    GameButton* giveUpButton = nullptr;
    GameButton* revengeButton = nullptr;
    GameSprite* lifeIcon = nullptr;
    float buttonSize = 10;
    float alpha = 0;
    int showTag = 0;
    int hideTag = 0;
    int lifeCount = 0;
    bool visible = false;

private:
    void DrawLifeCount(GameGraphic* graphic);
    void Fade(float from, float to, int& tag);
};
