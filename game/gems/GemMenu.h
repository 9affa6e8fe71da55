#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "game/GemInfo.h"
#include "game/gems/GemItemDelegate.h"
#include "shell/ActionItem.h"

class GameActionManager;
class GameGraphic;
class GameSprite;
class GemItem;
class MenuActionDelegate;

// The gem menu over the paused, blurred fight: the gems the running mode offers now, as a
// diagonal row of cards from the upper left to the lower right, with the coin bar. A card
// is paid with coins (the record is saved), is free, or asks the main screen for a
// rewarded video; a paid or free card is used at once. A tap beside the cards closes the
// menu and resumes the game; the coin bar's free-coin button works here too.
//
// Laid out in screen-fixed world units; drawn moved by offset (a panel at (WORLD_WIDTH, 0)
// is one screen to the left); touched only while none of its own tweens runs. Its tweens
// count plain ticks on its own manager, also while paused.
//
// Ownership: owns its manager, mask and one card per gem kind; the shown list points into
// those. The delegate (the main screen) and COIN_BAG are not owned. Main thread only;
// needs GAME_CONTEXT.
class GemMenu : public GemItemDelegate, public ActionItemDelegate {
public:
    static constexpr float FADE_TICKS = 30;
    static constexpr float CARD_WIDTH = 10.5f;  // of a card's icon

    explicit GemMenu(MenuActionDelegate* delegate);
    ~GemMenu() override;
    GemMenu(const GemMenu&) = delete;
    GemMenu& operator=(const GemMenu&) = delete;

    // The cards of the offers in their order, with their prices; a kind without a card is
    // skipped.
    void SetGems(const std::vector<GemInfo>& gems);
    // Visible and fading in; Hide fades out and ends invisible.
    void Show();
    void Hide();
    // To the offset, tweened or at once; away from (0, 0) the menu ends invisible.
    void Slide(b2Vec2 target, bool animated);
    void Update();
    void Draw(GameGraphic* graphic);

    void DidSelectGem(GemItem* item) override;
    void DidFinishAction(int tag) override;

    MenuActionDelegate* delegate;
    GameActionManager* actionManager;
    GameSprite* mask;
    std::vector<GemItem*> allGems;    // one per kind, owned
    std::vector<GemItem*> shownGems;  // the offers now
    float alpha = 0;
    int showTag = 0;
    int hideTag = 0;
    int slideTag = 0;
    b2Vec2 offset = b2Vec2(0, 0);
    bool visible = false;

private:
    void StopTween(int& tag);
    bool Busy() const { return showTag || hideTag || slideTag; }
};
