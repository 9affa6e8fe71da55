#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/ActionItem.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// One toast: a white text on a rounded, translucent background that rises into view
// (10 ticks), stays, and fades out upward (15 ticks). Its tweens run on its own action
// manager in plain ticks, also while the game is paused and in slow motion. Position and
// font size are world units with the camera reset ((0, 0) is the screen centre). Owns its
// text copy, manager and sprites. Main thread only.
class ToastMessageItem : public ActionItemDelegate {
public:
    ToastMessageItem(char const* text, float fontSize, b2Vec2 const& position, float stayTicks, float delayTicks);
    ToastMessageItem(const ToastMessageItem&) = delete;
    ToastMessageItem& operator=(const ToastMessageItem&) = delete;
    ~ToastMessageItem() override;

    void DidFinishAction(int tag) override;

    // Fades in after delayTicks; ignored while a fade-in runs.
    void ShowMessage(float delayTicks);
    // Fades out from any state; ignored while a fade-out runs. At its end the toast is no
    // longer alive and its list deletes it.
    void HideToastMessage();
    void Update() {}
    void Draw(GameGraphic* graphic);

    GameActionManager* actionManager = nullptr;
    float fontSize = 0;
    b2Vec2 position = b2Vec2(0, 0);
    char* text = nullptr;
    float alpha = 0;
    int showTag = 0;
    int stayTag = 0;
    int hideTag = 0;
    bool alive = true;
    float stayTicks = 0;
    GameSprite* mask = nullptr;
    GameSprite* corner = nullptr;
    b2Vec2 textSize = b2Vec2(0, 0);  // (0, 0) until the text was drawn once

private:
    void DrawBackground(GameGraphic* graphic);
};

// The one list of toasts, in the order shown (TOAST_MESSAGE). Any code may add a toast;
// every finger lift dismisses all toasts that are in the list when it updates. Owns the
// toasts. Main thread only.
class ToastMessage {
public:
    ToastMessage() = default;
    ToastMessage(const ToastMessage&) = delete;
    ToastMessage& operator=(const ToastMessage&) = delete;
    ~ToastMessage();

    // Times in ticks of 1/60 s. With hideOthers every toast already shown starts hiding.
    void ShowMessage(char const* text, float fontSize, b2Vec2 const& position, float stayTicks, float delayTicks,
                     bool hideOthers);
    void ClearAllMessage();
    // A lift of finger 0 this frame hides every toast (the lift is not taken); toasts that
    // have faded out are deleted.
    void Update();
    // With the camera reset to the origin at zoom 1, then restored.
    void Draw(GameGraphic* graphic);

    std::vector<ToastMessageItem*> items;
};

// Created and deleted by the main screen.
extern ToastMessage* TOAST_MESSAGE;
