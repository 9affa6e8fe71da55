/*
 * A touch button drawn with a two-frame sprite and an optional label. Update reads the first
 * finger and turns it into down, hold, up and click events for the delegate. The field pressed
 * remembers that the touch began on this button, while state says whether the finger is over it
 * now; Release clears both. Disabling or hiding the button ends a hold without a click. Buttons
 * share the input, and the one that takes a touch hides it from those updated later.
 */
#include "shell/GameButton.h"

#include <vector>

#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameInput.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"

GameButton::GameButton(GameImage* image, GameButtonDelegate* d) {
    text[0] = '\0';
    // The same picture fills both frames, so the frame change on a click does not show.
    InitWithImage(image, image);
    InitVariable();
    delegate = d;
}

GameButton::GameButton(GameImage* off, GameImage* on, GameButtonDelegate* d) {
    text[0] = '\0';
    InitWithImage(off, on);
    InitVariable();
    delegate = d;
}

GameButton::~GameButton() { delete sprite; }

void GameButton::InitWithImage(GameImage* off, GameImage* on) {
    sprite = new GameSprite(std::vector<GameImage*>{off, on});
}

void GameButton::InitVariable() {
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
    enabled = true;
    pressed = false;
    state = 0;
    activeState = false;
    textBaseSize = 0;
    textOffset.Set(0, 0);
    // An alpha of -1 marks a label without a colour of its own; Draw then keeps the colour set for
    // the sprite.
    textColor = GameColor(-1, -1, -1, -1);
    opacity = 1;
    touchMargin = 0;
}

void GameButton::SetPosition(b2Vec2 p) { sprite->position = p; }
b2Vec2 GameButton::GetPosition() const { return sprite->position; }
void GameButton::SetWidth(float w) { sprite->width = w; }
float GameButton::GetWidth() const { return sprite->width; }
void GameButton::SetHeight(float h) { sprite->height = h; }
float GameButton::GetHeight() const { return sprite->height; }
void GameButton::SetScale(float f) { sprite->SetScale(f); }
b2Vec2 GameButton::GetScale() const { return sprite->GetScale(); }

void GameButton::SetEnable(bool enable) {
    enabled = enable;
    if (!enabled) Release();
}

void GameButton::SetActiveState(bool active) {
    activeState = active;
    sprite->Update(active ? 1 : 0);
}

void GameButton::Release() {
    pressed = false;
    state = 0;
}

bool GameButton::CheckPoint(b2Vec2 const& p) const {
    // The sprite's own test on a box grown by the margin; the sprite keeps its exact size.
    const float w = sprite->width, h = sprite->height;
    // The margin counts on both sides: a width of 40 with a margin of 5 is tested as 50.
    sprite->width = w + 2 * touchMargin;
    sprite->height = h + 2 * touchMargin;
    const bool hit = sprite->CheckPoint(p);
    sprite->width = w;
    sprite->height = h;
    return hit;
}

void GameButton::Update() { Update(GAME_CONTEXT ? GAME_CONTEXT->input : nullptr); }

void GameButton::Update(GameInput* input) {
    if (!(opacity > 0)) {  // hidden: no input, and a hold ends here
        Release();
        return;
    }
    if (ProcessInput(input) && delegate) delegate->ButtonEventHandler(this, BUTTON_EVENT_HOLD);
}

bool GameButton::ProcessInput(GameInput* input) {
    if (!input) return false;
    Finger& finger = input->fingers[0];
    const b2Vec2 at = finger.worldPosition;
    if (!enabled) Release();
    if (finger.state == TOUCH_DOWN) {
        if (!enabled || !CheckPoint(at)) {
            Release();  // a new touch elsewhere: an old hold is over
            return false;
        }
        state = BUTTON_EVENT_HOLD;
        pressed = true;
        // Buttons updated after this one no longer see a new touch, so overlapping buttons do not
        // both react.
        finger.state = TOUCH_NONE;  // the touch is taken
        if (soundManager) soundManager->PlaySound("button");
        if (delegate) delegate->ButtonEventHandler(this, BUTTON_EVENT_DOWN);
        // The state is read again because the handler may have disabled the button, which ends the
        // hold at once. The handler must not delete the button, as this line still uses it.
        return state == BUTTON_EVENT_HOLD;
    }
    if (finger.state == TOUCH_UP) {
        // Worked out before Release clears pressed. Lifting the finger outside the button, or
        // after a touch that began elsewhere, gives no click.
        const bool click = pressed && CheckPoint(at);
        Release();
        if (!click) return false;
        // The frame and activeState flip before the events go out, so a handler sees the new state
        // and can still override it with SetActiveState.
        sprite->Update(sprite->frameIndex == 0 ? 1 : 0);
        activeState = !activeState;
        if (delegate) {
            GameButtonDelegate* d = delegate;
            d->ButtonEventHandler(this, BUTTON_EVENT_UP);
            d->ButtonClickEventHandler(this);  // last: the owner may delete the button here
        }
        return false;
    }
    // Sliding off pauses the hold and sliding back resumes it, because pressed stays set until the
    // finger is lifted or the button is released.
    if (pressed && finger.IsTouchMove()) state = CheckPoint(at) ? BUTTON_EVENT_HOLD : 0;
    return state == BUTTON_EVENT_HOLD;
}

void GameButton::Draw(GameGraphic* graphic) {
    if (!graphic || !(opacity > 0)) return;
    graphic->BackupColor();
    const GameColor c = graphic->color;
    const bool dim = !enabled || state == BUTTON_EVENT_HOLD;
    // The button's opacity multiplies the alpha already set on the graphic: at opacity 1 and alpha
    // 0.5, a held or disabled button is drawn at 0.15.
    graphic->SetColor(c.r, c.g, c.b, (dim ? opacity * 0.3f : opacity) * c.a);
    sprite->Draw(graphic);
    if (text[0] != '\0') {
        if (fontName) graphic->SetFont(fontName, fontSize);
        if (textColor.a != -1) {
            // A label with its own colour fades further than the sprite, to 0.05 instead of 0.3.
            const float a = (dim ? opacity * 0.05f : opacity) * c.a * textColor.a;
            graphic->SetColor(textColor.r, textColor.g, textColor.b, a);
        }
        const b2Vec2 at = sprite->position + textOffset;
        if (textBaseSize > 0)
            graphic->DrawString(text, at, sprite->angle, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER, textBaseSize, textBold,
                                textOutline);
        else
            graphic->DrawString(text, at, sprite->angle, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER, textBold, textOutline,
                                false);
        // A label button sized 0 takes its size from its label.
        if (sprite->width == 0) sprite->width = graphic->GetLatestTextWidth();
        // The height comes from the font size, not from a measurement. Once set it is no longer 0,
        // so a later change of font leaves it as it is.
        if (sprite->height == 0) sprite->height = fontSize;
    }
    graphic->RestoreColor();
}
