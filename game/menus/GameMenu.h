#pragma once
#include <box2d/b2_math.h>

#include "game/menus/GameMapMenu.h"
#include "game/menus/GameModeMenu.h"
#include "shell/ActionItem.h"
#include "shell/GameButton.h"

class GameActionManager;
class GameGraphic;
class GameSprite;
class MenuActionDelegate;
class MenuAvatar;
class Ragdoll;

// The start menu over the blurred idle fight: the mode carousel, the map carousel (a card
// chosen there changes the battle map behind the menu at once), the play button (saves the
// chosen card and map, then starts the card's mode), the settings button and the player's
// avatar, which opens the character page. Everything goes to the main screen through
// MenuActionDelegate; the main screen decides when the menu slides, hides and shows.
//
// Laid out in screen-fixed world units (camera at the origin, zoom 1); drawn moved by
// offset, touched only in place, while visible and while none of its own tweens runs.
// Tweens count plain ticks on its own manager, also while paused.
//
// Ownership: owns its manager, carousels, buttons, badge and avatar; the delegate is the
// main screen's. Main thread only; needs GAME_CONTEXT and its settings record.
class GameMenu : public GameButtonDelegate,
                 public ActionItemDelegate,
                 public GameMapMenuDelegate,
                 public GameModeMenuDelegate {
public:
    static constexpr float FADE_TICKS = 30;

    // The carousels start on the saved map and card (the first card for a saved value that
    // names none).
    explicit GameMenu(MenuActionDelegate* delegate);
    ~GameMenu() override;
    GameMenu(const GameMenu&) = delete;
    GameMenu& operator=(const GameMenu&) = delete;

    void Update();
    void Draw(GameGraphic* graphic);
    // To the offset, tweened (fading in towards (0, 0), out away from it) or at once; away
    // from (0, 0) the menu ends hidden.
    void Slide(b2Vec2 target, bool animated);
    void Hide(bool animated);
    void Show(bool animated);
    // The player's head into the avatar.
    void UpdateAvatar(Ragdoll* ragdoll);

    void ButtonClickEventHandler(void* sender) override;
    bool DidSelectMode(GamePlayMode mode) override;
    bool DidSelectMap(SceneMapEnum map) override;
    void DidFinishAction(int tag) override;

    MenuActionDelegate* delegate = nullptr;
    GameActionManager* actionManager = nullptr;
    int slideTag = 0;
    b2Vec2 offset = b2Vec2(0, 0);
    bool visible = true;
    GameMapMenu* mapMenu = nullptr;
    GameModeMenu* modeMenu = nullptr;
    GameButton* avatarButton = nullptr;
    GameButton* playButton = nullptr;
    GameButton* settingButton = nullptr;
    GameSprite* storeBadge = nullptr;
    MenuAvatar* avatar = nullptr;
    float alpha = 1;
    int hideTag = 0;
    int showTag = 0;

private:
    void Fade(float from, float to, int& tag);
    void StopTweens();
    int slideAlphaTag = 0;  // the offset's half of a slide
};
