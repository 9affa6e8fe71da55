/*
 * Turns one number, scroll, into the place, size and opacity of each card, and changes it by
 * dragging, snapping or direct selection. Update feeds finger 0 to the touch methods; a lift ends
 * in DoSelect, whose tween reports back through ActionStateChange. Whatever changes scroll must
 * call UpdatePosition afterwards, since hit tests and drawing use the sprites it sets.
 */
#include "game/menus/CardCarousel.h"

#include <algorithm>
#include <cmath>

#include "game/menus/MenuPanel.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameInput.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"

CardCarousel::CardCarousel(const Layout& l) : layout(l) {
    actionManager = new GameActionManager();
    // Lets the snap finish while the game is paused.
    actionManager->runsWhilePaused = true;
}

CardCarousel::~CardCarousel() { delete actionManager; }

float CardCarousel::CardX(int index) const { return scroll + layout.spacing * static_cast<float>(index); }

void CardCarousel::UpdatePosition() {
    const int n = CardCount();
    for (int i = 0; i < n; ++i) {
        GameSprite* sprite = CardSprite(i);
        if (!sprite) continue;
        const float x = CardX(i);
        const float d = std::fabs(x);
        const float width =
            d < layout.spacing ? layout.centreWidth - layout.shrink * d / layout.spacing : layout.edgeWidth;
        const float aspect = sprite->baseWidth > 0 ? sprite->baseHeight / sprite->baseWidth : 1;
        sprite->width = width;
        sprite->height = width * aspect;
        sprite->position = b2Vec2(x, layout.rowY);
        sprite->alpha = std::max(0.0f, 1 - d / layout.fadeDistance);
    }
}

int CardCarousel::NearestCentre() const {
    int best = -1;
    float bestDistance = 0;
    const int n = CardCount();
    for (int i = 0; i < n; ++i) {
        const float d = std::fabs(CardX(i));
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int CardCarousel::CardAt(b2Vec2 point) const {
    const int n = CardCount();
    for (int i = 0; i < n; ++i)
        if (CardContains(i, point)) return i;
    return -1;
}

void CardCarousel::SelectValue(int value, bool animated) {
    for (int i = CardCount() - 1; i >= 0; --i) {
        if (CardValue(i) == value) {
            SelectIndex(i, animated);
            return;
        }
    }
    if (selected < 0) SelectIndex(0, animated);
}

int CardCarousel::SelectedValue(int none) const {
    if (CardCount() == 0) return none;
    return CardValue(selected >= 0 ? selected : 0);
}

int CardCarousel::ValueAt(b2Vec2 point) const {
    const int i = CardAt(point);
    return i >= 0 ? CardValue(i) : -1;
}

void CardCarousel::StopSnap() { MenuPanel::StopTween(actionManager, snapTag); }

void CardCarousel::DoSelect() {
    StopSnap();
    if (selected < 0 || selected >= CardCount()) return;
    // The tween runs from the card's present x to 0 and its deltas are added to scroll. With
    // spacing 22 and scroll 0, card 2 starts at 44, the deltas sum to -44, and CardX(2) ends at 0.
    ActionItemDef def = ActionItemDef::PlainTween(EASE_SLOW_DOWN, CardX(selected), 0, SNAP_TICKS);
    def.power = 2;
    snapTag = actionManager->InterpolateValue(def, this);
}

void CardCarousel::SelectIndex(int index, bool animated) {
    if (index < 0 || index >= CardCount()) return;
    selected = index;
    if (animated) {
        DoSelect();
        return;
    }
    StopSnap();
    // Makes CardX(index) exactly 0, the centre.
    scroll = -layout.spacing * static_cast<float>(index);
    UpdatePosition();
}

void CardCarousel::ActionStateChange(int tag, float value, float delta) {
    // Ignores any action other than the current snap, which would otherwise shift the row.
    if (tag != snapTag) return;
    scroll += delta;
    UpdatePosition();
}

void CardCarousel::DidFinishAction(int tag) {
    if (tag == snapTag) snapTag = 0;
}

void CardCarousel::Update() {
    Finger& finger = GAME_CONTEXT->input->fingers[0];
    const b2Vec2 at = finger.worldPosition;
    if (finger.state == TOUCH_DOWN)
        TouchDown(at);
    else if (finger.state == TOUCH_UP)
        TouchUp();
    else if (touchActive)
        TouchHeld(at);
    // Clearing the state hides the touch from later readers of this finger and sends the next
    // Update to TouchHeld instead of starting the touch again. A touch-down off the row is left
    // for others.
    if (touchActive && finger.state == TOUCH_DOWN) finger.state = TOUCH_NONE;  // taken
}

void CardCarousel::TouchDown(b2Vec2 at) {
    pressed = -1;
    dragging = touchActive = false;
    if (CardCount() == 0) return;
    const GameSprite* first = CardSprite(0);
    const float halfHeight = first ? first->height / 2 : 0;
    if (std::fabs(at.y - layout.rowY) > halfHeight) return;  // above or below the row
    touchActive = true;
    lastTouch = at;
    pressed = CardAt(at);
    // Stopped here so that the tween does not go on moving the row under the finger.
    StopSnap();
    if (pressed < 0) {
        dragging = true;
    } else if (pressed != selected && GAME_CONTEXT->soundManager) {
        GAME_CONTEXT->soundManager->PlaySound("button");
    }
}

void CardCarousel::TouchHeld(b2Vec2 at) {
    // (touches reach the world through screen points: a hair of slack for the round trip)
    if (std::fabs(at.x - lastTouch.x) > DRAG_DISTANCE + 1e-3f) dragging = true;
    // Returning before lastTouch is updated keeps it at the touch-down point, so slow movement
    // still adds up to the threshold. Down at 10, a move to 12 does nothing; at 14 the drag starts
    // and the row jumps the full 4 to catch up.
    if (!dragging) return;
    scroll += at.x - lastTouch.x;
    UpdatePosition();
    pressed = NearestCentre();
    lastTouch = at;
}

void CardCarousel::TouchUp() {
    if (!touchActive) return;  // the touch began elsewhere
    // AskToSelect is called only for a card other than the chosen one. If it refuses, selected
    // stays and DoSelect brings the old card back to the centre.
    if (pressed >= 0 && pressed != selected && AskToSelect(pressed)) selected = pressed;
    DoSelect();
    pressed = -1;
    dragging = touchActive = false;
}

void CardCarousel::Draw(GameGraphic* graphic) {
    const int n = CardCount();
    for (int i = 0; i < n; ++i) DrawCard(graphic, i);
}
