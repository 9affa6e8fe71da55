#pragma once
#include <string>

#include "shell/ActionItem.h"

class GameActionManager;
class GameGraphic;
class GameSprite;
class Ragdoll;

// One speech bubble: a line of text over a fighter's head with a small grey speech line
// beside it, fully visible for its time, then fading out over 10 ticks. A new message
// replaces the text and starts the time again. Its own action manager counts plain ticks,
// so the fade stands still while the game is paused.
//
// Ownership: owned by RDWPRagdollMessage; owns its action manager and sprite; the fighter
// is the world's and the plugin deletes the bubble before the fighter goes. Main thread
// only.
class MessageItem : public ActionItemDelegate {
public:
    // Shows the text (any length; null is an empty line) for that many ticks.
    MessageItem(Ragdoll* ragdoll, const char* text, float ticks);
    ~MessageItem() override;
    MessageItem(const MessageItem&) = delete;
    MessageItem& operator=(const MessageItem&) = delete;

    // A new text at full opacity for that many ticks; a running fade is cancelled.
    void UpdateMessage(const char* text, float ticks);
    // Opaque now, fading from 1 to 0 over 10 ticks after the given ticks.
    void ShowMessage(float ticks);
    // The fade is over: the bubble is finished.
    void DidFinishAction(int tag) override;
    // The line and the text over the fighter's head, in grey at the bubble's alpha.
    void Draw(GameGraphic* graphic);

    static constexpr float FADE_TICKS = 10;
    static constexpr float LINE_HEIGHT = 3;  // world units; the width follows the picture

    GameActionManager* actionManager = nullptr;  // owned
    Ragdoll* ragdoll = nullptr;                  // not owned
    int fadeTag = 0;                             // 0 when no fade runs
    std::string text;
    float alpha = 1;
    GameSprite* lineSprite = nullptr;  // owned
    bool showing = true;
};
