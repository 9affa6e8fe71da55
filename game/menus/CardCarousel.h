#pragma once
#include <box2d/b2_math.h>

#include "shell/ActionItem.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// The row of cards both carousels of the start menu share: the layout (cards spread along
// a row, widest and most opaque at the centre), finger 0's touch machine and the snap of
// the chosen card to the centre.
//
// Touches, in the start menu's coordinates (camera at the origin, zoom 1): a touch-down
// within half a card's height of the row is taken (the finger's state is cleared) and
// marks the card under it; while the finger is held, a move of more than DRAG_DISTANCE
// from where it went down turns the touch into a drag, the row follows the finger and the
// card nearest the centre is marked; a touch-down on no card drags at once. On the lift the
// marked card, when it is not the chosen one, is offered to the owner (AskToSelect), and
// the chosen card snaps to the centre in SNAP_TICKS plain ticks (the snap neither slows
// with the world nor stops at speed 0). A touch-down stops a running snap.
//
// Cards are indices 0 .. CardCount() - 1 into the subclass's list; selected and pressed
// are -1 for none. Ownership: owns its manager; the cards are the subclass's. Main thread
// only.
class CardCarousel : public ActionItemDelegate {
public:
    static constexpr float DRAG_DISTANCE = 3;
    static constexpr float SNAP_TICKS = 30;

    struct Layout {
        float spacing;       // between two cards' centres
        float rowY;          // the row's y
        float centreWidth;   // the width of the card at the centre
        float shrink;        // the width lost over one spacing from the centre
        float edgeWidth;     // the width beyond one spacing
        float fadeDistance;  // the distance from the centre at which a card is transparent
    };

    explicit CardCarousel(const Layout& layout);
    ~CardCarousel() override;
    CardCarousel(const CardCarousel&) = delete;
    CardCarousel& operator=(const CardCarousel&) = delete;

    // Finger 0; the caller has reset the camera.
    void Update();
    // The cards in the current colour, each at its own opacity.
    void Draw(GameGraphic* graphic);
    // Places and sizes the cards from scroll.
    void UpdatePosition();
    // Snaps the chosen card to the centre (a running snap is stopped first).
    void DoSelect();
    // Chooses card index (ignored for none or out of range): snapped, or centred at once.
    void SelectIndex(int index, bool animated);
    // The card nearest the centre (the first on a tie); -1 without cards.
    int NearestCentre() const;
    // The first card that holds the point and is not fully transparent; -1 for none.
    int CardAt(b2Vec2 point) const;
    // A card's x on the row.
    float CardX(int index) const;
    // Chooses the card of that value, searching from the last card. A value without a card
    // changes nothing, unless no card is chosen yet: then the first card is (a corrupt or
    // retired saved value).
    void SelectValue(int value, bool animated);
    // The chosen card's value (the first card's when none is; none without cards).
    int SelectedValue(int none) const;
    // The value of the card holding the point; -1 for none.
    int ValueAt(b2Vec2 point) const;

    void ActionStateChange(int tag, float value, float delta) override;
    void DidFinishAction(int tag) override;

    GameActionManager* actionManager = nullptr;
    Layout layout;
    float scroll = 0;
    int snapTag = 0;
    b2Vec2 lastTouch = b2Vec2(0, 0);
    bool dragging = false;
    bool touchActive = false;
    int selected = -1;
    int pressed = -1;

protected:
    virtual int CardCount() const = 0;
    // What the card stands for (its map, its mode).
    virtual int CardValue(int index) const = 0;
    virtual GameSprite* CardSprite(int index) const = 0;
    // Whether the card holds the point (false while it is fully transparent).
    virtual bool CardContains(int index, b2Vec2 point) const = 0;
    // The owner's answer to choosing this card.
    virtual bool AskToSelect(int index) = 0;
    // Draws one card (its sprite's alpha x the current colour's).
    virtual void DrawCard(GameGraphic* graphic, int index) = 0;

private:
    void TouchDown(b2Vec2 at);
    void TouchHeld(b2Vec2 at);
    void TouchUp();
    void StopSnap();
};
