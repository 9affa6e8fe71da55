#pragma once
#include <box2d/b2_math.h>

#include "shell/GameColor.h"

class GameGraphic;
class GameImage;
class GameInput;
class GameSoundManager;
class GameSprite;

enum {
    BUTTON_EVENT_DOWN = 1,  // the touch went down on the button
    BUTTON_EVENT_UP = 2,    // the touch lifted on the button it went down on (just before the click)
    BUTTON_EVENT_HOLD = 3,  // every frame the button is held under the finger, from the touch-down on
};

// What a button tells its owner. Both do nothing by default.
class GameButtonDelegate {
public:
    virtual ~GameButtonDelegate() = default;
    virtual void ButtonClickEventHandler(void* sender) {}
    virtual void ButtonEventHandler(void* sender, int event) {}
};

// An image button with an optional text label, optionally a two-state toggle (a click
// shows the other frame and flips activeState). It reads finger 0 when its owner updates
// it and takes the touch-down it accepts (the finger's state is cleared), so widgets and
// controls read later in the frame never see it. Drawn by the owner in world units.
//
// Owns its sprite; the images belong to the image manager, the delegate to the owner. The
// delegate may delete the button from its click handler: the click is the last thing an
// update does. A hold ends when the button is hidden (opacity 0) or disabled, and when it
// sees a touch-down it does not take, so an old hold never turns a later lift into a
// click. Main thread only.
class GameButton {
public:
    // A plain button: the one image is both frames.
    GameButton(GameImage* image, GameButtonDelegate* delegate);
    // A toggle button: frame 0 off, frame 1 on.
    GameButton(GameImage* off, GameImage* on, GameButtonDelegate* delegate);
    GameButton(const GameButton&) = delete;
    GameButton& operator=(const GameButton&) = delete;
    ~GameButton();

    // Centre, size (world units), scale (of the image size) and angle of the sprite.
    void SetPosition(b2Vec2 position);
    b2Vec2 GetPosition() const;
    void SetWidth(float width);
    float GetWidth() const;
    void SetHeight(float height);
    float GetHeight() const;
    void SetScale(float factor);
    b2Vec2 GetScale() const;

    // Disabling drops a hold.
    void SetEnable(bool enable);
    // The toggle state and its frame (1 for true), without events.
    void SetActiveState(bool active);

    void Update(GameInput* input);
    void Update();  // with the context's input
    void Draw(GameGraphic* graphic);
    // The sprite's rotated box, grown by touchMargin on every side.
    bool CheckPoint(b2Vec2 const& p) const;

    GameSoundManager* soundManager = nullptr;  // not owned
    GameButtonDelegate* delegate = nullptr;
    bool enabled = true;
    GameSprite* sprite = nullptr;
    bool pressed = false;
    int state = 0;  // BUTTON_EVENT_HOLD while held under the finger
    bool activeState = false;
    char text[256] = {0};
    const char* fontName = "Chalkduster.ttf";  // file under "GameData/Font/"
    float fontSize = 4;                        // world units
    float textBaseSize = 0;                    // above 0: the label is rendered at this base size
    bool textBold = false;
    bool textOutline = false;
    b2Vec2 textOffset = b2Vec2(0, 0);
    GameColor textColor = GameColor(-1, -1, -1, -1);  // alpha -1: the button's own colour
    float opacity = 1;                                // 0 hides the button and stops its input
    float touchMargin = 0;

private:
    void InitWithImage(GameImage* off, GameImage* on);
    void InitVariable();
    // One frame of finger 0; true when the hold event is due.
    bool ProcessInput(GameInput* input);
    void Release();
};
